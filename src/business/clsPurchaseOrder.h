#pragma once

#include "business/Record.h"
#include "database/documents/DocumentHeader.h"

#include <QDateTime>

namespace business {

struct PurchaseOrderFields {
    int RecordNumber = 0;
    QString Requisitioner;  // employee code
    QDateTime RIVDate;
    QString RIVNumber;
    QString Notes;
    inv::Decimal TotalAmount;  // money
    QString OrderStatus = QStringLiteral("U");  // 'U', 'P' or 'B'
    QDateTime CancellationDate;
    QDateTime PODate;
    QString PONumber;
    QString Invoice;
    QString supplierID;
    int termsID = 0;
    QString locationID;  // the location the header was loaded for
    qint64 FirstSaveStamp = 0;  // of the order's first save
};

// The header of one purchase order, loaded by number and location (sp_Inv_SearchPOHeader).
// Read only.
class clsPurchaseOrder : public Record<PurchaseOrderFields> {
public:
    clsPurchaseOrder();

    BUSINESS_PROPERTY(int, RecordNumber)
    BUSINESS_PROPERTY(QString, Requisitioner)
    BUSINESS_PROPERTY(QDateTime, RIVDate)
    BUSINESS_PROPERTY(QString, RIVNumber)
    BUSINESS_PROPERTY(QString, Notes)
    BUSINESS_PROPERTY(inv::Decimal, TotalAmount)
    BUSINESS_PROPERTY(QString, OrderStatus)
    BUSINESS_PROPERTY(QDateTime, CancellationDate)
    BUSINESS_PROPERTY(QDateTime, PODate)
    BUSINESS_PROPERTY(QString, PONumber)
    BUSINESS_PROPERTY(QString, Invoice)
    // The order loaded, by its first save too: no other order that takes its record number.
    database::DocumentKey Document() const { return {fields_.RecordNumber, fields_.FirstSaveStamp}; }

    // Reads on the signed-on user's connection. The order already loaded for the same location
    // reads nothing; an empty number gives false.
    bool LoadPurchaseOrder(const QString& PONumber, const QString& LocationID);

protected:
    const ColumnMap<PurchaseOrderFields>& columnMap() const override;
};

}  // namespace business
