/*
 * Wraps the pricing and stock procedures for callers that pass doubles and text. The selling price
 * reads the location's flag, hands the figures to domain::sellingPriceOf as Decimals and returns a
 * double. Text dates of the average consumption go through dateArgument into the QDate overload.
 * The source quantity picks one of three procedures, and the status checks report whether a
 * matching header row is still open.
 */
#include "database/procedures/PricingQueries.h"

#include "database/procedures/DateArgument.h"
#include "database/procedures/ShellProcedures.h"
#include "domain/SellingPrice.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"

namespace database {

using inv::Decimal;

bool IsPirvanPriceLocation(db::Connection& connection, const QString& locationId) {
    // An empty location is answered false without a query.
    if (locationId.isEmpty())
        return false;
    // A location without a row, or with the flag unset, is also false.
    const auto rs = connection.open(QStringLiteral("SELECT isPirvanPrice FROM tbInvLocation WHERE LocationID = ?"),
                                    {locationId});
    return !rs.isEmpty() && rs.flag(QStringLiteral("isPirvanPrice"));
}

// The packing is ignored, and each call runs one query for the location's flag.
double ComputeSellingPrice(db::Connection& connection, double cost, qint16 /*packing*/, double markupPercent,
                           double roundingStep, bool addVAT, const QString& locationId, double vatPercent) {
    const bool supplyPriceFormula = IsPirvanPriceLocation(connection, locationId);
    return domain::sellingPriceOf(Decimal::fromDouble(cost), Decimal::fromDouble(markupPercent),
                                  Decimal::fromDouble(roundingStep), addVAT, Decimal::fromDouble(vatPercent),
                                  supplyPriceFormula)
        .toDouble();
}

namespace {


// True unless a row of the header table matching the condition is still open.
bool noOpenDocument(db::Connection& connection, const QString& table, const QString& condition,
                    const db::Params& params) {
    // A header whose Status is null or blank counts as open. LIMIT 1 stops at the first such row,
    // so a null scalar means none is open.
    const QVariant found = connection.scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND COALESCE(Status, '') = '' LIMIT 1").arg(table, condition),
        params);
    return found.isNull();
}

}  // namespace

Decimal GetAverageConsumption(db::Connection& connection, const QString& itemId, const QString& locationId,
                              const QString& startDate, const QString& endDate, const QString& summaryCode) {
    const QString procedure = QStringLiteral("sp_Inv_AverageConsumptionPerMonth");
    // dateArgument throws inv::Error for text that is not a date. Empty text becomes an invalid
    // QDate and is passed on unchanged.
    return GetAverageConsumption(connection, itemId, locationId, dateArgument(startDate, procedure),
                                 dateArgument(endDate, procedure), summaryCode);
}

Decimal GetAverageConsumption(db::Connection& connection, const QString& itemId, const QString& locationId,
                              QDate startDate, QDate endDate, const QString& summaryCode) {
    // When the procedure returns nothing, a default-constructed Decimal is returned instead.
    return sp_Inv_AverageConsumptionPerMonth(connection, itemId, locationId, summaryCode, startDate, endDate)
        .value_or(Decimal());
}

inv::Decimal GetSourceQuantity(db::Connection& connection, const QString& itemId, const QString& documentNumber,
                               const QString& locationId, const QString& summaryCode, qint16 source,
                               qint32 sequenceNumber, bool byOrderLine) {
    // A source of 1 reads the purchased quantity. Any other source reads the ordered quantity: for
    // the whole document, or for one order line by sequenceNumber when byOrderLine is set.
    const inv::Decimal quantity =
        source == 1 ? sp_Inv_GetFromStockItemPurchased(connection, itemId, documentNumber, locationId, summaryCode)
        : !byOrderLine
            ? sp_Inv_GetFromStockItemPOed(connection, itemId, documentNumber, locationId, summaryCode)
            : sp_Inv_GetFromStockItemPOed_Multiple(connection, itemId, documentNumber, locationId, summaryCode,
                                                   sequenceNumber);
    // Rounds to two places, half away from zero: 2.345 gives 2.35, and -2.345 gives -2.35.
    return quantity.roundedHalfAwayFromZero(2);
}

bool CheckRRStatus(db::Connection& connection, const QString& documentNumber, const QString& supplierId,
                   qint16 transactionType) {
    // A document without a number is never blocked.
    if (documentNumber.isEmpty())
        return true;
    // The transaction type is bound as an int to PU_ID, next to the supplier and document number.
    return noOpenDocument(connection, QStringLiteral("tbInvRRHeader"),
                          QStringLiteral("SupplierID = ? AND TransNum = ? AND PU_ID = ?"),
                          {supplierId, documentNumber, int(transactionType)});
}

bool CheckWithdrawStatus(db::Connection& connection, const QString& documentNumber) {
    // As with the receiving report, an empty number is true without a query.
    if (documentNumber.isEmpty())
        return true;
    return noOpenDocument(connection, QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("TransNum = ?"),
                          {documentNumber});
}

}  // namespace database
