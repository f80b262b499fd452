/*
 * Checks the figures that report files print from the sample hospital against the same figures
 * read straight from the tables. Each test loads the sample in prepare() and takes its periods
 * from the database server's date. It renders a report file through printed(), with values in the
 * order of the file's fields, then looks for whole printed lines with expectPrinted(). monitored()
 * rebuilds each item's beginning, in, out and ending from stock-card rows with the domain balance
 * rule, so the monitoring report is compared with that rule rather than with a copy of the
 * report's query.
 */
#include "database/sample/SampleHospital.h"
#include "domain/BalanceRule.h"
#include "domain/SummaryCode.h"
#include "support/Artifacts.h"
#include "support/ReportViewing.h"
#include "support/TestDatabase.h"

#include <QLocale>
#include <cmath>
#include <map>

namespace {

// Formats a sum as the reports print it, with the English locale, two decimals and group
// separators: 8000 gives "8,000.00" and 2 gives "2.00".
QString figure(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

// Sums printed in a row, in their columns' order.
QString figures(std::initializer_list<double> values) {
    // Joined by single spaces: {1, 0, 0, 2, 3} becomes "1.00 0.00 0.00 2.00 3.00", the shape of
    // the ward's line checked in the monitoring test.
    QStringList printed;
    for (const double value : values)
        printed << figure(value);
    return printed.join(' ');
}

// The monitoring, expiring-drugs, correction, summary, discount and receiving-report files
// printed from the sample hospital, each checked against a direct reading of the tables.
class MonitoringReportsTest : public test_support::DatabaseTest {
protected:
    // The sample is loaded before the dates are taken, and today_ comes from the server's clock
    // rather than the local one. With today in month M, opening_ is day 1 of M-1. thisMonth_ runs
    // from day 1 of M to its last day, because two months after opening_, less a day, lands on M's
    // last day whatever its length.
    void prepare() override {
        database::loadSampleHospital(db());
        today_ = db().serverNow().date();
        opening_ = QDate(today_.year(), today_.month(), 1).addMonths(-1);
        thisMonth_ = {opening_.addMonths(1), opening_.addMonths(2).addDays(-1)};
    }

    // Renders the file from INVENTORY_REPORTS_DIR with values bound to its parameters by position
    // and returns its text. It also writes a PDF artifact named after the file for inspection.
    QString printed(const QString& file, const QVariantList& values) {
        return test_support::printedReport(db(), QStringLiteral(INVENTORY_REPORTS_DIR), file, values,
                                           test_support::artifactPath(file + ".pdf"));
    }
    // A substring test: the line may sit anywhere in the text, and a failure prints both the
    // expected line and the whole printed text.
    void expectPrinted(const QString& text, const QString& line) {
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    }
    // The location's display name for an id, since the reports print names, not ids.
    QString location(const QString& id) {
        return db().scalar("SELECT Location FROM tbInvLocation WHERE LocationID = ?", {id}).toString();
    }

    QDate today_;
    QDate opening_;  // the sample's opening count: first day of the previous month
    // First and last day of the current month, both inclusive; the expiring-drugs test uses it as
    // its period.
    std::pair<QDate, QDate> thisMonth_;
};

// What the balance rule says of one item over a period, worked out from its stock-card rows.
struct Monitored {
    // Quantities summed as doubles. beginning and ending come from ledgerBalance; in and out come
    // from the signed summary codes of the rows inside the period.
    double beginning = 0, in = 0, out = 0, ending = 0;
    bool moved = false;  // has a stock-card row in the period
    // The change that in and out don't explain, so that ending = beginning + in - out +
    // adjustment. The ward's ciprofloxacin has beginning 1, in 0, out 0 and ending 3, so its
    // adjustment is 3 - 1 - 0 + 0 = 2.
    double adjustment() const { return ending - beginning - in + out; }
};

// Every active item of the location: beginning and ending by the rule's C++ form, what the
// period's rows added and took away.
std::map<QString, Monitored> monitored(db::Connection& db, const QString& location, const QDate& start,
                                       const QDate& dayAfterEnd) {
    // before gathers each item's rows dated before start, and through gathers those dated before
    // dayAfterEnd. The balance of before is the beginning and the balance of through is the
    // ending.
    std::map<QString, std::vector<domain::LedgerRow>> before, through;
    std::map<QString, Monitored> items;
    // Active means ItemStatus 0 or null; inactive items get no entry and no figures.
    const db::Recordset active = db.open(
        "SELECT ItemID FROM tbInvent WHERE LocationID = ? AND COALESCE(ItemStatus, 0) = 0", {location});
    for (int row = 0; row < active.recordCount(); ++row)
        items[active.valueAt(row, 0).toString()];
    // Every row of the location, of any date and item, with no ORDER BY; the dates are sorted out
    // below in C++.
    const db::Recordset card = db.open(
        "SELECT ItemID, StockCardID, TransDate, SummaryCode, Quantity, Balance FROM tbInvStockCard WHERE LocationID = ?",
        {location});
    for (int row = 0; row < card.recordCount(); ++row) {
        const QString item = card.valueAt(row, 0).toString();
        // LedgerRow takes date, stock-card id, summary code, quantity and balance in that order,
        // so columns 2 and 1 are read out of their SELECT order.
        const domain::LedgerRow ledger{card.valueAt(row, 2).toDateTime(), card.valueAt(row, 1).toLongLong(),
                                       card.valueAt(row, 3).toString(),
                                       inv::Decimal::fromDouble(card.valueAt(row, 4).toDouble()),
                                       inv::Decimal::fromDouble(card.valueAt(row, 5).toDouble())};
        const QDate day = ledger.transDate.date();
        // Two separate ifs, not else-if: a row dated before start also belongs to the rows up to
        // the end.
        if (day < start)
            before[item].push_back(ledger);
        if (day < dayAfterEnd)
            through[item].push_back(ledger);
        // The period is half-open, with start included and dayAfterEnd excluded. Movement is
        // counted only for active items.
        if (day >= start && day < dayAfterEnd && items.count(item)) {
            items[item].moved = true;
            // A positive sign adds the quantity to in and a negative one to out. A zero sign still
            // selects out but adds 0, so a neutral code marks the item moved without changing its
            // sums.
            const int sign = domain::summarySign(ledger.summaryCode);
            (sign > 0 ? items[item].in : items[item].out) += sign == 0 ? 0 : ledger.quantity.toDouble();
        }
    }
    // Inside this loop, figures names the item's Monitored and hides the helper function of that
    // name. before[item] and through[item] insert empty lists for items without rows.
    for (auto& [item, figures] : items) {
        figures.beginning = domain::ledgerBalance(before[item]).toDouble();
        figures.ending = domain::ledgerBalance(through[item]).toDouble();
    }
    return items;
}

// The monitoring report: each item's balance at the start and at the end by the balance rule,
// what came in and went out, the counts' changes besides; at the end of today the ending
// balance is the on-hand figure. The site's own form leaves out the items without movements.
TEST_P(MonitoringReportsTest, MonitoringFollowsTheBalanceRule) {
    // Ten days into the previous month, so the sample's opening count on its first day falls
    // before the period and enters the beginning balance.
    const QDate start = opening_.addDays(10);
    for (const char* id : {"19", "22"}) {
        SCOPED_TRACE(id);
        // The bound is the day after today, so all of today's rows fall inside the period.
        const auto items = monitored(db(), id, start, today_.addDays(1));
        Monitored sum;
        // Counts the items with a row in the period, which is the count the site's own form
        // prints.
        int moving = 0;
        for (const auto& [item, f] : items) {
            sum.beginning += f.beginning;
            sum.in += f.in;
            sum.out += f.out;
            sum.ending += f.ending;
            moving += f.moved ? 1 : 0;
        }
        // The location must have some movement or correction in the period, or the checks below
        // would only compare zeros.
        ASSERT_GT(sum.in + sum.out + std::abs(sum.adjustment()), 0);
        // The ending balance by the rule, taken at the end of today, must equal the summed OnHand
        // of the location's tbInvent rows.
        EXPECT_NEAR(sum.ending, db().scalar("SELECT SUM(OnHand) FROM tbInvent WHERE LocationID = ?", {id}).toDouble(),
                    1e-6);
        const QString name = location(id);
        // The report's fields in order: location id, start, day after the end, company, address,
        // location name, exclusion flag, printed end date.
        const QVariantList values{id, start, today_.addDays(1), "SAN LORENZO GENERAL HOSPITAL", "123 RIZAL AVENUE",
                                  name, "N", today_};
        const QString text = printed("InventoryMonitoring.rpt", values);
        // With the flag at "N" the count is every active item, moved or not.
        expectPrinted(text, QStringLiteral("%1 items at %2 %3").arg(items.size()).arg(name,
                      figures({sum.beginning, sum.in, sum.out, sum.adjustment(), sum.ending})));
        // The period prints today as its end, taken from the last value and not from the day-after
        // bound.
        expectPrinted(text, "Period: " + start.toString("MM/dd/yyyy") + " to " + today_.toString("MM/dd/yyyy"));

        QVariantList excluding = values;
        // Index 6 is the exclusion flag; with "Y" the site's form counts only the items that
        // moved.
        excluding[6] = "Y";
        const QString torf = printed("InventoryMonitoringTORF.rpt", excluding);
        expectPrinted(torf, QStringLiteral("%1 items at %2").arg(moving).arg(name));
    }
    // The medical ward's count corrected three drugs inside the period.
    const QString ward = printed("InventoryMonitoring.rpt", {"22", start, today_.addDays(1), "", "", "MEDICAL WARD", "N",
                                                             today_});
    // Beginning 1, in 0, out 0, adjustment 2, ending 3: the correction alone raised the count.
    expectPrinted(ward, "CIPROFLOXACIN 500MG TABLET BOX 1.00 0.00 0.00 2.00 3.00");
}

// The inventory report and the tabular one: the period's movements of each kind through its
// last day, the stock on hand and its value.
TEST_P(MonitoringReportsTest, InventoryReportsSumThePeriodsMovements) {
    // The whole span from the sample's opening count through today.
    const QDate start = opening_;
    const QDate end = today_;
    // Six columns of quantities by summary code, the last two each joining two codes. The text
    // ends in a space so that a further condition can be appended, as the drugs query does.
    const QString kinds = QStringLiteral(
        "SUM(CASE WHEN S.SummaryCode = 'PU' THEN S.Quantity ELSE 0 END), "
        "SUM(CASE WHEN S.SummaryCode = 'RT' THEN S.Quantity ELSE 0 END), "
        "SUM(CASE WHEN S.SummaryCode = 'WD' THEN S.Quantity ELSE 0 END), "
        "SUM(CASE WHEN S.SummaryCode = 'RS' THEN S.Quantity ELSE 0 END), "
        "SUM(CASE WHEN S.SummaryCode IN ('PH', 'CS') THEN S.Quantity ELSE 0 END), "
        "SUM(CASE WHEN S.SummaryCode IN ('PC', 'CC') THEN S.Quantity ELSE 0 END) "
        "FROM tbInvStockCard S JOIN tbInvMaster M ON M.ItemID = S.ItemID "
        "WHERE S.LocationID = '19' AND S.TransDate >= ? AND S.TransDate < ? ");
    // The exclusive bound is the day after the end, so the end day counts whole.
    const db::Recordset moved = db().open("SELECT " + kinds, {start, end.addDays(1)});
    const auto kind = [&](int column) { return moved.valueAt(0, column).toDouble(); };
    // Only active items count. Each item's value is rounded to cents before summing.
    const db::Recordset stock = db().open("SELECT COUNT(*), SUM(OnHand), SUM(ROUND(OnHand * AverageCost, 2)) "
                                          "FROM tbInvent WHERE LocationID = '19' AND COALESCE(ItemStatus, 0) = 0");
    // Columns 0 and 4 must be non-zero, so the printed line can't match on zeros alone.
    ASSERT_GT(kind(0), 0);
    ASSERT_GT(kind(4), 0);
    // This report nets column 5 out of column 4 into one figure: 10 in column 4 and 3 in column 5
    // print as 7.00.
    expectPrinted(printed("InventoryReport.rpt", {"19", start, end}),
                  QStringLiteral("%1 items ").arg(stock.valueAt(0, 0).toInt()) +
                      figures({kind(0), kind(1), kind(2), kind(3), kind(4) - kind(5), stock.valueAt(0, 1).toDouble(),
                               stock.valueAt(0, 2).toDouble()}));

    // The same sums, limited to items of classification 'A', the class the tabular form is run
    // for.
    const db::Recordset drugs = db().open("SELECT " + kinds + "AND M.ItemClassificationID = 'A'", {start, end.addDays(1)});
    const db::Recordset kept = db().open("SELECT COUNT(*), SUM(I.OnHand) FROM tbInvent I JOIN tbInvMaster M "
                                         "ON M.ItemID = I.ItemID WHERE I.LocationID = '19' AND M.ItemClassificationID = 'A' "
                                         "AND COALESCE(I.ItemStatus, 0) = 0");
    const auto drug = [&](int column) { return drugs.valueAt(0, column).toDouble(); };
    // This form's fields run start, end, location, class id, class name, location name, unlike the
    // inventory report's.
    const QString tabular =
        printed("InventoryReportTabular.rpt", {start, end, "19", "A", "MEDICINES", "PHARMACY WAREHOUSE"});
    // Here column 5 is printed on its own, third, and column 4 whole, so the figures follow a
    // different order from the inventory report's.
    expectPrinted(tabular, QStringLiteral("%1 items of MEDICINES ").arg(kept.valueAt(0, 0).toInt()) +
                               figures({drug(0), drug(1), drug(5), drug(2), drug(3), drug(4), kept.valueAt(0, 1).toDouble()}));
    expectPrinted(tabular, "Item Class: MEDICINES");
}

// The cost center utilization: what the location issued to each cost center in the period, at
// the withdrawals' own costs.
TEST_P(MonitoringReportsTest, CostCenterUtilizationByReceivingLocation) {
    // A start six months before the opening count.
    const QDate start = opening_.addMonths(-6);
    // The inner query sums each item's withdrawals per target location and rounds the amount to
    // cents. The outer one counts those items per location name and adds them up, so an item
    // issued several times to one target counts once.
    const db::Recordset issued = db().open(
        "SELECT L.Location, COUNT(*), SUM(Quantity), SUM(Amount) FROM (SELECT S.TargetLocationID, "
        "SUM(S.Quantity) AS Quantity, ROUND(SUM(S.Quantity * S.NetCost), 2) AS Amount FROM tbInvStockCard S "
        "WHERE S.LocationID = '19' AND S.SummaryCode = 'WD' AND S.TransDate >= ? AND S.TransDate < ? "
        "GROUP BY S.TargetLocationID, S.ItemID) I JOIN tbInvLocation L ON L.LocationID = I.TargetLocationID "
        "GROUP BY L.Location",
        {start, today_.addDays(1)});
    // At least one receiving location, or the loop below checks nothing.
    ASSERT_GT(issued.recordCount(), 0);
    // This form takes the last day itself, today, not the day after.
    const QString text = printed("DispensedItems.rpt", {"19", start, today_, "PHARMACY WAREHOUSE", "SAN LORENZO GENERAL HOSPITAL"});
    // One line per receiving location: the count of distinct items, then quantity and amount.
    for (int row = 0; row < issued.recordCount(); ++row)
        expectPrinted(text, QStringLiteral("%1 items to %2 ").arg(issued.valueAt(row, 1).toInt()).arg(issued.valueAt(row, 0).toString()) +
                                figures({issued.valueAt(row, 2).toDouble(), issued.valueAt(row, 3).toDouble()}));
    expectPrinted(text, "Issued by: PHARMACY WAREHOUSE");
}

// Corrections of a location in a period, and of every date when no period is given; the
// summary of all its transactions by kind.
TEST_P(MonitoringReportsTest, CorrectionsAndTheSummaryOfAllTransactions) {
    // Three periods: the whole span, one starting 29 days after the opening count with no
    // corrections in it, and null dates meaning every date.
    const struct {
        QVariant start, end;
        int corrections;
    } cases[] = {{opening_, today_, 3}, {opening_.addDays(29), today_, 0}, {QVariant(), QVariant(), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        // Totals of every correction of the location, with no date filter. They equal the printed
        // line only when the period holds all three, so the empty case is checked against fixed
        // text instead.
        const db::Recordset sums = db().open(
            "SELECT COUNT(*), SUM(NewBalance - OldBalance), SUM(ROUND((NewBalance - OldBalance) * AverageCost, 2)) "
            "FROM tbInvAdjustment WHERE LocationID = '22'");
        const QString text = printed("rptCorrectionByDate.rpt", {"22", c.start, c.end});
        if (c.corrections == 0) {
            expectPrinted(text, "0 corrections 0.00 0.00");
            continue;
        }
        // The table must hold exactly the expected corrections, which makes the unfiltered sums
        // the period's.
        ASSERT_EQ(sums.valueAt(0, 0).toInt(), c.corrections);
        expectPrinted(text, QStringLiteral("%1 corrections ").arg(c.corrections) +
                                figures({sums.valueAt(0, 1).toDouble(), sums.valueAt(0, 2).toDouble()}));
        expectPrinted(text, "Document No. AD-22-0001");
    }

    // Per summary code: entry count, quantity and amount, the amount unrounded.
    const db::Recordset kinds = db().open("SELECT SummaryCode, COUNT(*), SUM(Quantity), SUM(Quantity * NetCost) "
                                          "FROM tbInvStockCard WHERE LocationID = '19' GROUP BY SummaryCode");
    const QString summary = printed("AllTransactionsSummary.rpt", {"19"});
    int entries = 0;
    for (int row = 0; row < kinds.recordCount(); ++row) {
        entries += kinds.valueAt(row, 1).toInt();
        const QString line = QStringLiteral("%1 %2 ").arg(kinds.valueAt(row, 1).toInt()).arg(figure(kinds.valueAt(row, 2).toDouble())) +
                             figure(kinds.valueAt(row, 3).toDouble());
        // The summary code as a whole word, then anything, then the escaped figures, so each count
        // and its sums must follow their own code in the text.
        EXPECT_TRUE(summary.contains(QRegularExpression("\\b" + kinds.valueAt(row, 0).toString() + " .*" +
                                                        QRegularExpression::escape(line))))
            << line.toStdString() << "\n" << summary.toStdString();
    }
    // The closing line gives the number of kinds and of all entries, the entries with group
    // separators: 1234 prints as "1,234".
    expectPrinted(summary, QStringLiteral("%1 kinds of transactions %2")
                               .arg(kinds.recordCount())
                               .arg(QLocale(QLocale::English).toString(entries)));
}

// Expiring drugs: only the lots that expire in the period, by how they came in.
TEST_P(MonitoringReportsTest, ExpiringDrugsByTheirSource) {
    const auto [first, last] = thisMonth_;
    // Built from the current month's bounds and passed unchanged to every run, the later period
    // below included.
    const QString title = "Expiring Drugs From " + first.toString("MM/dd/yyyy") + " to " + last.toString("MM/dd/yyyy");
    const struct {
        const char* file;
        const char* location;
        const char* sql;  // lots of the location expiring in the period: count, quantity, amount
        const char* total;
    } cases[] = {
        {"rptExpiredDrugs.rpt", "19",
         "SELECT COUNT(*), SUM(D.Quantity), SUM(ROUND(D.Quantity * D.NetCost, 2)) FROM tbInvRRHeader H "
         "JOIN tbInvRRDetails D ON D.RecordNumber = H.RecordNumber WHERE H.LocationID = ? AND H.Status = 'P' "
         "AND D.ExpirationDate >= ? AND D.ExpirationDate < ?",
         "lots expiring at PHARMACY WAREHOUSE"},
        {"rptIssuance_Expired.rpt", "20",
         "SELECT COUNT(*), SUM(D.Quantity), SUM(ROUND(D.Quantity * D.UnitCost, 2)) FROM tbInvWithdrawHeader H "
         "JOIN tbInvWithdrawDetails D ON D.RecordNumber = H.RecordNumber WHERE H.TargetLocationID = ? "
         "AND H.Status = 'P' AND D.ExpiryDate >= ? AND D.ExpiryDate < ?",
         "lots expiring at OUT-PATIENT PHARMACY"},
        {"ExpiredDrugsInvent.rpt", "22",
         "SELECT COUNT(*), SUM(NewBalance), SUM(ROUND(NewBalance * AverageCost, 2)) FROM tbInvAdjustment "
         "WHERE LocationID = ? AND ExpiryDate >= ? AND ExpiryDate < ?",
         "counted lots expiring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString id = QString::fromLatin1(c.location);
        // Each lot query takes the location, the start and the day after the last day, so the last
        // day counts whole.
        const auto expected = [&](const QDate& from, const QDate& through) {
            return db().open(QString::fromLatin1(c.sql), {id, from, through.addDays(1)});
        };
        // ExpiredDrugsInvent.rpt takes start, end and location; the other two take start,
        // location, title, location name and end.
        const auto values = [&](const QDate& from, const QDate& through) {
            return QString::fromLatin1(c.file) == "ExpiredDrugsInvent.rpt"
                       ? QVariantList{from, through, id}
                       : QVariantList{from, id, title, location(id), through};
        };
        const db::Recordset lots = expected(first, last);
        // There must be lots expiring this month, or the printed count would be a trivial zero.
        ASSERT_GT(lots.valueAt(0, 0).toInt(), 0);
        // Some lots of the location expire later.
        EXPECT_GT(expected(last.addDays(1), last.addYears(3)).valueAt(0, 0).toInt(), 0);
        const QString text = printed(c.file, values(first, last));
        expectPrinted(text, QStringLiteral("%1 %2 ").arg(lots.valueAt(0, 0).toInt()).arg(c.total) +
                                figures({lots.valueAt(0, 1).toDouble(), lots.valueAt(0, 2).toDouble()}));
        // Only the two forms that receive the title print it.
        if (QString::fromLatin1(c.file) != "ExpiredDrugsInvent.rpt")
            expectPrinted(text, title);
        // A period of the 20 days after the month. The report must print zero lots and zero sums,
        // whether or not its line says "counted".
        const QString later = printed(c.file, values(last.addDays(1), last.addDays(20)));
        EXPECT_TRUE(later.contains(QRegularExpression("\\b0 (counted )?lots expiring\\b.*0\\.00 0\\.00")))
            << later.toStdString();
    }
}

// The discounts received from suppliers, by supplier; the receiving reports of a period that
// takes in the whole of its last day, to its very last moment, and not the day after.
TEST_P(MonitoringReportsTest, DiscountsAndReceivingReportsOfAPeriod) {
    // Discount is a percentage. A line of 10 at a list cost of 50 with 10 off grosses 500.00 and
    // is discounted 50.00, both rounded per line before summing.
    const db::Recordset discounts = db().open(
        "SELECT COUNT(*), SUM(ROUND(D.Quantity * D.ListCost, 2)), SUM(ROUND(D.Quantity * D.ListCost * D.Discount / 100, 2)) "
        "FROM tbInvRRHeader H JOIN tbInvRRDetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.LocationID = '19' AND H.Status = 'P' AND D.Discount > 0");
    // The sample has exactly two discounted lines at the warehouse, and the fixed total line below
    // relies on that.
    ASSERT_EQ(discounts.valueAt(0, 0).toInt(), 2);
    const QString text = printed("ReportDiscountList.rpt", {opening_, today_, "19", "123 RIZAL AVENUE"});
    expectPrinted(text, "2 lines from UNITED DRUG DISTRIBUTORS, INC. " +
                            figures({discounts.valueAt(0, 1).toDouble(), discounts.valueAt(0, 2).toDouble()}));
    expectPrinted(text, "2 discounted lines 8,000.00 1,000.00");

    // The posted receipt with the discounts, moved to the last moment of its day.
    const qint64 record = db().scalar("SELECT MIN(H.RecordNumber) FROM tbInvRRHeader H WHERE H.SummaryCode = 'PU' "
                                      "AND H.Status = 'P' AND EXISTS (SELECT 1 FROM tbInvRRDetails D "
                                      "WHERE D.RecordNumber = H.RecordNumber AND D.Discount > 0)")
                              .toLongLong();
    const QDate received =
        db().scalar("SELECT TransDate FROM tbInvRRHeader WHERE RecordNumber = ?", {record}).toDateTime().date();
    // Moving the receipt to 23:59:59.995 checks that a period ending on its day takes in the day's
    // last moment through the exclusive bound of the next day.
    db().execute("UPDATE tbInvRRHeader SET TransDate = ? WHERE RecordNumber = ?",
                 {QDateTime(received, QTime(23, 59, 59, 995)), record});
    // The receipt's net total, which the one-day period's total must at least cover.
    const double amount =
        db().scalar("SELECT SUM(TotalNetCost) FROM tbInvRRDetails WHERE RecordNumber = ?", {record}).toDouble();
    const struct {
        QDate start, end;
        int reports;
    } cases[] = {{received, received, 1}, {received.addDays(1), received.addDays(1), 0}, {opening_, today_, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        const QString list = printed("RRReport.rpt", {c.start, c.end, "SAN LORENZO GENERAL HOSPITAL", "123 RIZAL AVENUE"});
        // Other receipts of the sample may share the period: the count is the direct query's.
        const int reports = db().scalar("SELECT COUNT(*) FROM tbInvRRHeader H WHERE H.SummaryCode = 'PU' "
                                        "AND H.TransDate >= ? AND H.TransDate < ?",
                                        {c.start, c.end.addDays(1)})
                                .toInt();
        // Expected counts are minimums, since the direct query may find more.
        EXPECT_GE(reports, c.reports);
        // An empty period prints fixed zeros.
        if (reports == 0) {
            expectPrinted(list, "0 receiving reports 0.00");
            continue;
        }
        const double total = db().scalar("SELECT SUM(D.TotalNetCost) FROM tbInvRRHeader H JOIN tbInvRRDetails D "
                                         "ON D.RecordNumber = H.RecordNumber WHERE H.SummaryCode = 'PU' "
                                         "AND H.TransDate >= ? AND H.TransDate < ?",
                                         {c.start, c.end.addDays(1)})
                                 .toDouble();
        expectPrinted(list, QStringLiteral("%1 receiving reports %2").arg(reports).arg(figure(total)));
        // The one-day period must take in the moved receipt's amount, within a small tolerance.
        if (c.reports == 1)
            EXPECT_GE(total, amount - 1e-6);
    }
}

// Registers the fixture's tests once for each database backend.
INVENTORY_INSTANTIATE_BACKENDS(MonitoringReportsTest);

}  // namespace
