/*
 * Answers two kinds of question about inventory documents: how much of an item a given document
 * already took, read through one of three stored procedures, and whether a receiving report or
 * withdrawal with a given number is still unposted. Both status checks share one helper that looks
 * in a header table for a matching row whose Status is null or empty. An empty document number
 * skips the query and counts as not blocked.
 */
#include "shell/pricing/DocumentChecks.h"

#include "platform/core/Decimal.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

namespace shell {

// The stored procedure depends on source and on the global client name. Only the _Multiple variant
// receives sequenceNumber as a fifth argument, so the other two calls ignore it.
double GetSourceQuantity(const QString& itemId, const QString& documentNumber,
                         const QString& locationId, const QString& summaryCode, qint16 source,
                         qint32 sequenceNumber) {
    db::Recordset rs;
    if (source == 1) {
        rs = SQLConnection().call(QStringLiteral("sp_Inv_GetFromStockItemPurchased"),
                                  {itemId, documentNumber, locationId, summaryCode});
    } else if (gClientName != QLatin1String("TAZP")) {
        rs = SQLConnection().call(QStringLiteral("sp_Inv_GetFromStockItemPOed"),
                                  {itemId, documentNumber, locationId, summaryCode});
    } else {
        rs = SQLConnection().call(QStringLiteral("sp_Inv_GetFromStockItemPOed_Multiple"),
                                  {itemId, documentNumber, locationId, summaryCode, sequenceNumber});
    }
    // No row means nothing was taken on that document, which is reported as 0 rather than as an
    // error.
    if (rs.isEmpty())
        return 0;
    return inv::roundShownQuantity(rs.number(QStringLiteral("Quantity")));
}

namespace {

// True unless a row of the header table matching the condition is still open.
bool noOpenDocument(const QString& table, const QString& condition, const db::Params& params) {
    // COALESCE turns a null Status into an empty one, so both count as open. LIMIT 1 stops at the
    // first match, so the result is either 1 or a null variant.
    const QVariant found = SQLConnection().scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND COALESCE(Status, '') = '' LIMIT 1")
            .arg(table, condition),
        params);
    return found.isNull();
}

}  // namespace

bool CheckRRStatus(const QString& documentNumber, const QString& supplierId,
                   qint16 transactionType) {
    if (documentNumber.isEmpty())
        return true;
    // Supplier, number and transaction type must all match, so the same number under another
    // supplier or type does not block.
    return noOpenDocument(QStringLiteral("tbInvRRHeader"),
                          QStringLiteral("SupplierID = ? AND TransNum = ? AND PU_ID = ?"),
                          {supplierId, documentNumber, int(transactionType)});
}

bool CheckWithdrawStatus(const QString& documentNumber) {
    if (documentNumber.isEmpty())
        return true;
    return noOpenDocument(QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("TransNum = ?"),
                          {documentNumber});
}

}  // namespace shell
