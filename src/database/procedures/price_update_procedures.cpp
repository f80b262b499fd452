/*
 * Computes proposed selling prices, lists them for review, then logs and applies the accepted
 * ones. proposedPricesSql builds the proposals for stock rows whose in- or out-patient price
 * status is 'N'. computedPricesUpsert stores them in tbInvComputedPrice, either location by
 * location (sp_Inv_ComputeSellingPrice) or only for rows listed in tbInvUpdatePrice
 * (recomputeMarkedPrices). loadSellingPriceReview reads the stored proposals for one patient type.
 * recordPriceChanges must run before applyPriceChanges: it logs only rows whose price still
 * differs from the proposal, and after applying them none would differ.
 */
#include "database/procedures/PriceUpdateProcedures.h"

#include "database/procedures/SellingPriceSql.h"
#include "platform/db/Connection.h"

#include <QDateTime>

namespace database {

namespace {

// Any type other than In selects the out-patient column name.
const char* column(PatientType type, const char* in, const char* out) { return type == PatientType::In ? in : out; }

// Writes the proposals of the marked rows that meet rowCondition (proposedPricesSql), in key
// order, so that two workstations computing at once take the rows one after the other.
QString computedPricesUpsert(const QString& rowCondition) {
    // WHERE true keeps the parser from reading ON CONFLICT as the ON clause of a join in an upsert
    // fed by a SELECT. The DO UPDATE's own WHERE rewrites a row only when a proposal really
    // changed; IS DISTINCT FROM treats two nulls as equal.
    return QStringLiteral(
               "INSERT INTO tbInvComputedPrice (LocationID, ItemID, NewPriceIn, NewPriceOut) "
               "SELECT LocationID, ItemID, NewPriceIn, NewPriceOut FROM (%1) P WHERE true ORDER BY LocationID, ItemID "
               "ON CONFLICT (LocationID, ItemID) DO UPDATE SET NewPriceIn = excluded.NewPriceIn, "
               "NewPriceOut = excluded.NewPriceOut "
               "WHERE tbInvComputedPrice.NewPriceIn IS DISTINCT FROM excluded.NewPriceIn "
               "OR tbInvComputedPrice.NewPriceOut IS DISTINCT FROM excluded.NewPriceOut")
        .arg(proposedPricesSql(rowCondition));
}

}  // namespace

QString proposedPricesSql(const QString& rowCondition) {
    // Bound parameters come in this order: the list-cost flag (1 forces list cost), the VAT
    // percent, then any in rowCondition. Cost is the list cost when the location uses the supply
    // formula (isPirvanPrice), when the flag is 1, or when average cost is zero or null; otherwise
    // it is the average cost. rowCondition is spliced in as text and must use the aliases i, m and
    // l.
    const QString source = QStringLiteral(
        "SELECT i.LocationID, i.ItemID, "
        "CASE WHEN COALESCE(l.isPirvanPrice, 0) = 1 OR ? = 1 OR COALESCE(m.AverageCost, 0) = 0 "
        "THEN COALESCE(m.ListCost, 0) ELSE m.AverageCost END AS Cost, "
        "COALESCE(i.WithVAT, 0) AS AddVAT, COALESCE(l.isPirvanPrice, 0) AS Supply, "
        "CAST(? AS NUMERIC) AS VatPercent, COALESCE(i.Markup_In, 0) AS MarkupIn, "
        "COALESCE(i.Markup_Out, 0) AS MarkupOut "
        "FROM tbInvent i INNER JOIN tbInvMaster m ON m.ItemID = i.ItemID "
        "INNER JOIN tbInvLocation l ON l.LocationID = i.LocationID "
        "WHERE (i.PriceStatusIn = 'N' OR i.PriceStatusOut = 'N') AND %1")
                               .arg(rowCondition);
    // NewPriceIn and NewPriceOut are the column names computedPricesUpsert reads back from this
    // query.
    return sellingPricesSql(source, {QStringLiteral("LocationID"), QStringLiteral("ItemID")},
                            {{QStringLiteral("MarkupIn"), QStringLiteral("NewPriceIn")},
                             {QStringLiteral("MarkupOut"), QStringLiteral("NewPriceOut")}});
}

void sp_Inv_ComputeSellingPrice(db::Connection& connection, const SellingPriceBasis& basis,
                                const std::function<void()>& afterEachStep) {
    // The statement is built once and reused for each location, bound as flag, VAT percent,
    // location.
    const QString upsert = computedPricesUpsert(QStringLiteral("i.LocationID = ?"));
    const db::Recordset locations =
        connection.open(QStringLiteral("SELECT LocationID FROM tbInvLocation ORDER BY LocationID"));
    // Each location is written by its own statement, and afterEachStep runs after each one. With
    // no locations, nothing is written and the callback never runs.
    for (int row = 0; row < locations.recordCount(); ++row) {
        connection.execute(upsert, {basis.fromListCost, QVariant::fromValue(basis.vatPercent), locations.valueAt(row, 0)});
        if (afterEachStep)
            afterEachStep();
    }
}

// Covers every item listed in tbInvUpdatePrice whatever its UpdateType, still only where a price
// status is 'N'. It binds just the flag and the VAT percent.
void recomputeMarkedPrices(db::Connection& connection, const SellingPriceBasis& basis) {
    connection.execute(computedPricesUpsert(QStringLiteral(
                           "EXISTS (SELECT 1 FROM tbInvUpdatePrice w WHERE w.LocationID = i.LocationID "
                           "AND w.ItemID = i.ItemID)")),
                       {basis.fromListCost, QVariant::fromValue(basis.vatPercent)});
}

std::vector<PriceReviewRow> loadSellingPriceReview(db::Connection& connection, PatientType type,
                                                   const inv::Decimal& vatPercent) {
    const QString markup = QLatin1String(column(type, "i.Markup_In", "i.Markup_Out"));
    // A row has no markup when its location does not use the supply formula and this type's markup
    // is zero or null.
    const QString noMarkup = QStringLiteral("(COALESCE(l.isPirvanPrice, 0) = 0 AND COALESCE(%1, 0) = 0)").arg(markup);
    const QString excluded = QStringLiteral("COALESCE(l.ExcludePriceUpdate, 0) = 1");
    // %1 is the markup, %2 no-markup, %3 excluded, %4 the proposal, %5 the current price and %6
    // the status column. UpdateMark is 'N' for excluded or no-markup rows, 'Y' when the proposal
    // beats the current price (null counts as 0), and 'D' otherwise. For example, old 10 and new
    // 12 give 'Y'; new 9 gives 'D'. Exclusion is '1' for both causes, '2' for excluded only, '3'
    // for no markup only, '0' for neither.
    const QString sql =
        QStringLiteral(
            "SELECT CASE WHEN %3 OR %2 THEN 'N' WHEN p.%4 > COALESCE(i.%5, 0) THEN 'Y' ELSE 'D' END AS UpdateMark, "
            "i.ItemID, m.ItemName, m.ItemDesc, m.ListCost, m.Packing, m.AverageCost, %1 AS Markup, "
            "i.%5 AS OldPrice, p.%4 AS NewPrice, i.SellingPriceOut, l.Location AS LocationName, i.LocationID, "
            "CASE WHEN %3 AND %2 THEN '1' WHEN %3 THEN '2' WHEN %2 THEN '3' ELSE '0' END AS Exclusion, "
            "CASE WHEN COALESCE(i.WithVAT, 0) = 1 THEN CAST(? AS NUMERIC) ELSE 0 END AS VAT, "
            "CASE WHEN COALESCE(l.isPirvanPrice, 0) = 1 THEN 'Y' ELSE 'N' END AS SupplyFormula "
            "FROM tbInvent i INNER JOIN tbInvComputedPrice p ON p.LocationID = i.LocationID AND p.ItemID = i.ItemID "
            "INNER JOIN tbInvMaster m ON m.ItemID = i.ItemID "
            "INNER JOIN tbInvLocation l ON l.LocationID = i.LocationID "
            "WHERE i.%6 = 'N' AND p.%4 IS NOT NULL AND COALESCE(i.ItemStatus, 0) <> 1 "
            "AND COALESCE(m.ItemStatus, 0) <> 1 "
            "ORDER BY l.Location, i.LocationID, m.ItemName, m.ItemDesc, i.ItemID")
            .arg(markup, noMarkup, excluded, QLatin1String(column(type, "NewPriceIn", "NewPriceOut")),
                 QLatin1String(column(type, "SellingPriceIn", "SellingPriceOut")),
                 QLatin1String(column(type, "PriceStatusIn", "PriceStatusOut")));
    // The VAT percent is the only bound value. It fills the VAT column only for items flagged
    // WithVAT.
    db::Recordset rs = connection.open(sql, {QVariant::fromValue(vatPercent)});
    std::vector<PriceReviewRow> rows;
    rows.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(QStringLiteral("ItemName")).trimmed();
        const QString desc = rs.text(QStringLiteral("ItemDesc")).trimmed();
        // The description is the name alone when the item description is blank, otherwise name,
        // space, description.
        rows.push_back({.mark = rs.text(QStringLiteral("UpdateMark")),
                        .itemID = rs.text(QStringLiteral("ItemID")).trimmed(),
                        .description = desc.isEmpty() ? name : name + QLatin1Char(' ') + desc,
                        .listCost = rs.decimal(QStringLiteral("ListCost")),
                        .packing = int(rs.integer(QStringLiteral("Packing"))),
                        .averageCost = rs.decimal(QStringLiteral("AverageCost")),
                        .markup = rs.decimal(QStringLiteral("Markup")),
                        .oldPrice = rs.decimal(QStringLiteral("OldPrice")),
                        .newPrice = rs.decimal(QStringLiteral("NewPrice")),
                        .currentOutPrice = rs.decimal(QStringLiteral("SellingPriceOut")),
                        .locationName = rs.text(QStringLiteral("LocationName")).trimmed(),
                        .locationID = rs.text(QStringLiteral("LocationID")).trimmed(),
                        .exclusionCode = rs.text(QStringLiteral("Exclusion")),
                        .vat = rs.decimal(QStringLiteral("VAT")),
                        .supplyFormula = rs.text(QStringLiteral("SupplyFormula"))});
    }
    return rows;
}

// Logs only rows marked 'Y' whose current price differs from a non-null proposal. PatientType is
// stored as 'I' or 'O'. ChangeDate takes the full server time and ChangeDay its date.
void recordPriceChanges(db::Connection& connection, PatientType type, const QString& employeeCode) {
    const QString price = QLatin1String(column(type, "SellingPriceIn", "SellingPriceOut"));
    const QString proposed = QLatin1String(column(type, "NewPriceIn", "NewPriceOut"));
    const QDateTime now = connection.serverNow();
    connection.execute(
        QStringLiteral("INSERT INTO tbInvChangePrice (LocationID, ItemID, PatientType, OldPrice, NewPrice, "
                       "ChangeDate, ChangeDay, UserID) "
                       "SELECT w.LocationID, w.ItemID, ?, i.%1, p.%2, ?, ?, ? "
                       "FROM tbInvUpdatePrice w "
                       "INNER JOIN tbInvent i ON i.LocationID = w.LocationID AND i.ItemID = w.ItemID "
                       "INNER JOIN tbInvComputedPrice p ON p.LocationID = w.LocationID AND p.ItemID = w.ItemID "
                       "WHERE w.UpdateType = 'Y' AND p.%2 IS NOT NULL AND i.%1 IS DISTINCT FROM p.%2")
            .arg(price, proposed),
        {type == PatientType::In ? QStringLiteral("I") : QStringLiteral("O"), now, now.date(),
         employeeCode.trimmed()});
}

void applyPriceChanges(db::Connection& connection, PatientType type) {
    const QString price = QLatin1String(column(type, "SellingPriceIn", "SellingPriceOut"));
    const QString proposed = QLatin1String(column(type, "NewPriceIn", "NewPriceOut"));
    const QString status = QLatin1String(column(type, "PriceStatusIn", "PriceStatusOut"));
    const QString marked = QStringLiteral(
        "EXISTS (SELECT 1 FROM tbInvUpdatePrice w WHERE w.LocationID = tbInvent.LocationID "
        "AND w.ItemID = tbInvent.ItemID AND w.UpdateType = '%1')");
    // Rows marked 'Y' take the proposal and have their status cleared. COALESCE keeps the current
    // price when no computed row exists or its proposal is null.
    connection.execute(QStringLiteral("UPDATE tbInvent SET %1 = COALESCE((SELECT p.%2 FROM tbInvComputedPrice p "
                                      "WHERE p.LocationID = tbInvent.LocationID AND p.ItemID = tbInvent.ItemID), %1), "
                                      "%3 = NULL WHERE %4")
                           .arg(price, proposed, status, marked.arg(QLatin1Char('Y'))));
    // Rows marked 'D' only have their status cleared, with the price left as is. Rows with any
    // other mark are not touched.
    connection.execute(
        QStringLiteral("UPDATE tbInvent SET %1 = NULL WHERE %2").arg(status, marked.arg(QLatin1Char('D'))));
}

}  // namespace database
