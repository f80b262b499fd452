#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace purchase_orders {

// The header of a purchase order (tbInvPOHeader). RecordNumber 0 is a new order.
struct PurchaseOrderHeader {
    int RecordNumber = 0;
    QString PONumber;
    QString SupplierID;
    QDateTime OrderDate;
    QString LocationID;
    QString Requisitioner;  // employee code
    QString RIVNumber;
    QDateTime RIVDate;
    double TotalCost = 0;
    QString Remarks;
    int TermsID = 0;
    QDateTime CancelDate;
    QString Footer;
    bool isVat = false;
    bool isAccredited = false;
    bool isDelivered = false;
    int ProcurementID = 0;
    int CurrencyID = 0;  // 0: the home currency
    double Discount = 0;  // whole percent
    bool isEP = false;    // emergency purchase
    QString InvoiceNumber;
    QString OrderStatus = QStringLiteral("U");  // kept by the database, read back only
};

// One item line (tbInvPODetails). Quantity, QuantityRecv and BackOrder count the item's own
// unit, the one its stock and a receiving line count (Packing pieces each); UnitCost is the cost
// of one such unit.
struct PurchaseOrderLine {
    QString ItemID;
    double Quantity = 0;
    double Packing = 0;
    double DownTime = 0;  // delivery time in months
    double MinStock = 0;
    double AvgCons = 0;
    double OnHand = 0;
    QDateTime StartDate;  // consumption period
    QDateTime EndDate;
    double UnitCost = 0;
    double TotalCost = 0;
    bool MinimumOrAverage = false;  // the quantity came from the minimum-stock computation
    double Free = 0;
    QString RIVNumber;
    int UnitOfMeasureID = 0;
    int RIVRecordNumber = 0;    // the requisition the line came from (0: none)
    int RIVSequenceNumber = 0;  // and its line there (0: none)
    QString RIVItemID;          // the item that the requisition line asked for
    double Discount = 0;  // percent
    double NetAmount = 0;
    QString WithVAT;  // "Y": VAT inclusive

    // Read back only: given and kept by the database.
    int SequenceNumber = 0;
    double QuantityRecv = 0;
    double BackOrder = 0;
    QString OrderStatus;
};

// One free item of an order (tbInvPOFree).
struct FreeGood {
    QString ItemID;
    double Quantity = 0;
    double TotalCost = 0;
};

struct PurchaseOrder {
    PurchaseOrderHeader header;
    std::vector<PurchaseOrderLine> lines;
    std::vector<FreeGood> freeGoods;
};

}  // namespace purchase_orders
