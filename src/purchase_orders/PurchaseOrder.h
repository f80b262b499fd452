#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace purchase_orders {

// The header of a purchase order (tbInvPOHeader). RecordNumber 0 is a new order.
struct PurchaseOrderHeader {
    qint64 RecordNumber = 0;
    QString PONumber;
    QString SupplierID;
    QDateTime OrderDate;
    QString LocationID;
    QString Requisitioner;  // employee code
    QString RIVNumber;
    QDateTime RIVDate;
    inv::Decimal TotalCost;
    QString Remarks;
    int TermsID = 0;
    QDateTime CancelDate;
    QString Footer;
    bool isVat = false;
    bool isAccredited = false;
    bool isDelivered = false;
    int ProcurementID = 0;
    int CurrencyID = 0;  // 0: the home currency
    int Discount = 0;    // whole percent
    bool isEP = false;   // emergency purchase
    QString InvoiceNumber;
    QString OrderStatus = QStringLiteral("U");  // kept by the database, read back only
};

// One item line (tbInvPODetails). Quantity, QuantityRecv and BackOrder count the item's own
// unit, the one its stock and a receiving line count (Packing pieces each); UnitCost is the cost
// of one such unit.
struct PurchaseOrderLine {
    QString ItemID;
    inv::Decimal Quantity;
    inv::Decimal Packing;
    inv::Decimal DownTime;  // delivery time in months
    inv::Decimal MinStock;
    inv::Decimal AvgCons;
    inv::Decimal OnHand;
    QDateTime StartDate;  // consumption period
    QDateTime EndDate;
    inv::Decimal UnitCost;
    inv::Decimal TotalCost;
    bool MinimumOrAverage = false;  // the quantity came from the minimum-stock computation
    inv::Decimal Free;
    QString RIVNumber;
    qint64 UnitOfMeasureID = 0;
    qint64 RIVRecordNumber = 0;    // the requisition the line came from (0: none)
    qint64 RIVSequenceNumber = 0;  // and its line there (0: none)
    // The requisition's first save stamp when the order took the line (not stored: the save
    // checks that the requisition is still that one); none where the line was read from the order.
    std::optional<qint64> RIVFirstSaveStamp;
    QString RIVItemID;             // the item that the requisition line asked for
    inv::Decimal RIVQuantity;      // what the requisition line asked for when the order took it
                                   // (not stored: the save checks that it was not lowered since)
    inv::Decimal Discount;  // percent
    inv::Decimal NetAmount;
    QString WithVAT;  // "Y": VAT inclusive

    // Read back only: given and kept by the database.
    qint64 SequenceNumber = 0;
    inv::Decimal QuantityRecv;
    inv::Decimal BackOrder;
    QString OrderStatus;
};

// One free item of an order (tbInvPOFree).
struct FreeGood {
    QString ItemID;
    inv::Decimal Quantity;
    inv::Decimal TotalCost;
};

struct PurchaseOrder {
    PurchaseOrderHeader header;
    std::vector<PurchaseOrderLine> lines;
    std::vector<FreeGood> freeGoods;
    database::SaveStamp saveStamp{};  // its save stamp when it was read or last saved here
};

}  // namespace purchase_orders
