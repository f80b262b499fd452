#include "database/ledger/BalanceRule.h"
#include "database/procedures/DateArgument.h"
#include "database/procedures/StockCardProcedures.h"
#include "domain/SummaryCode.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace database {

namespace {

// The period of the stock card's procedures, half-open: from the first day up to the day after
// the last.
struct CardPeriod {
    QString locationID;
    QString itemID;
    QDateTime from;
    QDateTime before;
    // The last count or credit memo before the period, when there is one: the balance the period
    // opens with starts there, so the rows before it need not be read.
    QDateTime lastCount;

    CardPeriod(db::Connection& connection, const StockCardPeriod& period)
        : locationID(period.locationID.trimmed()),
          itemID(period.itemID.trimmed()),
          from(period.first.startOfDay()),
          before(period.last.addDays(1).startOfDay()) {
        const db::Recordset count = connection.open(
            QStringLiteral("SELECT s.TransDate FROM tbInvStockCard s WHERE s.LocationID = ? AND s.ItemID = ? "
                           "AND s.TransDate < ? AND s.SummaryCode IN ('%1') ORDER BY s.TransDate DESC LIMIT 1")
                .arg(domain::resettingCodes().join(QStringLiteral("', '"))),
            {locationID, itemID, from});
        if (count.recordCount() > 0)
            lastCount = count.dateTime(QStringLiteral("TransDate"));
    }

    // The item's stock-card rows at the location up to the end of the period, from the last
    // count before it on, each with the further columns asked for and the balance the rule gives
    // after it (RunningBalance). Rows of the count's moment written before it fall before it in
    // ledger order: their balances are not the rule's, but they lie before the period, which the
    // caller keeps from its first day on (params(): the first day is the last value).
    QString rowsSql(const QStringList& columns) const {
        return ledger::runningBalancesSql(QStringLiteral("s.LocationID = ? AND s.ItemID = ? AND s.TransDate < ?") +
                                              (lastCount.isValid() ? QStringLiteral(" AND s.TransDate >= ?") : QString()),
                                          columns);
    }
    db::Params params() const {
        db::Params values{locationID, itemID, before};
        if (lastCount.isValid())
            values << lastCount;
        return values << from;
    }
};

// What a row was, as the stock card describes it: the supplier or location on the other side
// of the movement, the kind of sale.
const QString kDescription = QStringLiteral(
    "CASE s.SummaryCode "
    "WHEN 'PU' THEN 'Received from ' || COALESCE(sup.SupplierName, s.TargetLocationID, '') "
    "WHEN 'RS' THEN 'Returned to ' || COALESCE(sup.SupplierName, s.TargetLocationID, '') "
    "WHEN 'RT' THEN 'Transfer from ' || COALESCE(loc.Location, s.TargetLocationID, '') "
    "WHEN 'WD' THEN 'Transfer to ' || COALESCE(loc.Location, s.TargetLocationID, '') "
    "WHEN 'AD' THEN 'Physical Count' "
    "WHEN 'CM' THEN 'Credit Memo Adjustment' "
    "WHEN 'PH' THEN CASE WHEN s.PatientType = 'I' THEN 'Inpatient Charge' ELSE 'Outpatient Charge' END "
    "WHEN 'CS' THEN 'Outpatient Cash' "
    "WHEN 'PC' THEN CASE WHEN s.PatientType = 'I' THEN 'Credit Memo - Inpatient Charge' "
    "ELSE 'Credit Memo - Outpatient Charge' END "
    "WHEN 'CC' THEN 'Credit Memo - Outpatient Cash' "
    "ELSE s.SummaryCode END");

db::Recordset stockCardList(db::Connection& connection, const StockCardPeriod& card, bool ascending) {
    const CardPeriod period(connection, card);
    const QStringList columns{"AccountNumber", "EmployeeNumber", "IDNumber",   "PatientName",   "RefNum",
                              "SummaryCode",   "TargetLocationID", "PatientType", "Quantity",    "Clerk",
                              "NetCost",       "SellingAmount",  "Consumption_Date", "UserID"};
    const QString order = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    return connection.open(
        QStringLiteral(
            "SELECT s.TransDate, s.AccountNumber, s.EmployeeNumber, s.IDNumber, s.PatientName, s.RefNum, "
            "%1 AS Description, s.Quantity, s.Clerk, s.RunningBalance AS Balance, s.NetCost AS UnitCost, %2 AS TotalCost, "
            "s.SellingAmount, s.Consumption_Date AS ExpiryDate, s.UserID "
            "FROM (%3) s "
            "LEFT OUTER JOIN tbInvSupplier sup ON s.SummaryCode IN ('PU', 'RS') AND sup.SupplierID = s.TargetLocationID "
            "LEFT OUTER JOIN tbInvLocation loc ON s.SummaryCode IN ('RT', 'WD') AND loc.LocationID = s.TargetLocationID "
            "WHERE s.TransDate >= ? ORDER BY s.TransDate %4, s.StockCardID %4")
            .arg(kDescription,
                 db::Dialect::roundedToScale(QStringLiteral("COALESCE(s.Quantity, 0) * COALESCE(s.NetCost, 0)")),
                 period.rowsSql(columns), order),
        period.params());
}

}  // namespace

db::Recordset sp_Inv_StockCardList(db::Connection& connection, const StockCardPeriod& period) {
    return stockCardList(connection, period, false);
}

db::Recordset sp_Inv_StockCardList_ASC(db::Connection& connection, const StockCardPeriod& period) {
    return stockCardList(connection, period, true);
}

// The period's totals by kind of movement. Quantities are the rows' own; costs are quantity times the row's net cost; a null total means
// no row of that kind.
// - Transfers out "WD" (QtyWithdrawn), in "RT" (QtyInDept), receipts from suppliers "PU"
//   (QtyInSupplier, ADS receipts among them), returns to suppliers "RS" (QtyReturned).
// - Adjustments (QtyAdjust1): what each count "AD" and credit-memo adjustment "CM" changed, the
//   balance it set less the balance before it, at the row's net cost.
// - Sales, split by who paid and how, each less its credit memos (which carry the sale's
//   patient type): in-patient charge (SoldIn) is "PH" of an in-patient less "PC" of an
//   in-patient; out-patient charge (SoldOut) is "PH" of any other patient less such "PC";
//   out-patient cash (SoldCash) is "CS" less "CC". Their sales (Sales...) are the selling
//   amounts the charge-slip and pharmacy systems wrote, credit memos subtracted.
db::Recordset sp_Inv_StockCardSummary(db::Connection& connection, const StockCardPeriod& card) {
    const CardPeriod period(connection, card);
    const QStringList columns{"SummaryCode", "PatientType", "Quantity", "NetCost", "SellingAmount"};
    const auto total = [](const QString& expression, const QString& when, const QString& name) {
        return QStringLiteral("%1 AS %2")
            .arg(db::Dialect::roundedToScale(QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(when, expression)),
                 name);
    };
    const QString quantity = QStringLiteral("COALESCE(c.Quantity, 0)");
    const QString cost = QStringLiteral("COALESCE(c.Quantity, 0) * COALESCE(c.NetCost, 0)");
    const QString change = QStringLiteral("(c.RunningBalance - c.BalanceBefore)");  // what a count changed
    const QString sold = QStringLiteral("Sign * COALESCE(c.Quantity, 0)");
    const QString soldCost = QStringLiteral("Sign * COALESCE(c.Quantity, 0) * COALESCE(c.NetCost, 0)");
    const QString sales = QStringLiteral("Sign * COALESCE(c.SellingAmount, 0)");
    QStringList totals;
    for (const auto& [code, name] : {std::pair{"WD", "Withdrawn"}, {"RT", "InDept"}, {"PU", "InSupplier"},
                                      {"RS", "Returned"}}) {
        const QString when = QStringLiteral("c.SummaryCode = '%1'").arg(QLatin1String(code));
        totals << total(quantity, when, QStringLiteral("Qty") + QLatin1String(name))
               << total(cost, when, QStringLiteral("Cost") + QLatin1String(name));
    }
    const QString counted = QStringLiteral("c.SummaryCode IN ('AD', 'CM')");
    totals << total(change, counted, QStringLiteral("QtyAdjust1"))
           << total(change + QStringLiteral(" * COALESCE(c.NetCost, 0)"), counted, QStringLiteral("CostAdjust1"));
    for (const auto& [kind, name] : {std::pair{"I", "SoldIn"}, {"O", "SoldOut"}, {"C", "SoldCash"}}) {
        const QString when = QStringLiteral("SaleKind = '%1'").arg(QLatin1String(kind));
        totals << total(sold, when, QStringLiteral("Qty") + QLatin1String(name))
               << total(soldCost, when, QStringLiteral("Cost") + QLatin1String(name))
               << total(sales, when, QStringLiteral("Sales") + QLatin1String(name));
    }
    return connection.open(
        QStringLiteral("SELECT %1 FROM (SELECT c.*, "
                       "CASE WHEN c.SummaryCode IN ('PH', 'PC') AND c.PatientType = 'I' THEN 'I' "
                       "WHEN c.SummaryCode IN ('PH', 'PC') THEN 'O' WHEN c.SummaryCode IN ('CS', 'CC') THEN 'C' "
                       "END AS SaleKind, CASE WHEN c.SummaryCode IN ('PC', 'CC') THEN -1 ELSE 1 END AS Sign, "
                       "LAG(c.RunningBalance, 1, 0) OVER (ORDER BY c.TransDate, c.StockCardID) AS BalanceBefore "
                       "FROM (%2) c) c WHERE c.TransDate >= ?")
            .arg(totals.join(QStringLiteral(", ")), period.rowsSql(columns)),
        period.params());
}

}  // namespace database
