/*
 * Checks the accounting report files printed from the sample hospital against direct queries of
 * the same tables. printed() turns a report file and its parameter values into text. sums() and
 * receipts() group and total the matching rows. expectLine() looks for the formatted line in the
 * printed text, with figure() formatting money to two places. Each test runs once per database
 * backend through the instantiation at the end.
 */
#include "reports/ReportPeriod.h"
#include "reports/SampleReportTest.h"

#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <map>

using reports::ReportPeriod;

namespace {

QString figure(double value) { return QLocale(QLocale::English).toString(std::round(value * 100) / 100, 'f', 2); }

// Rows counted and an amount added up, per group of a direct query.
struct Sum {
    // rows counts the query rows in a group, not the underlying records, so its meaning depends on
    // what the query groups by.
    int rows = 0;
    double amount = 0;
};

// The ledgers, the summaries of issuances, the count report and the summary of sales printed
// from the sample hospital, each checked against a direct query of the tables.
class AccountingReportsTest : public reports_test::SampleReportTest {
protected:

    // The first column groups, the second is added up; "*" holds every row.
    std::map<QString, Sum> sums(const QString& sql, const db::Params& params) {
        // The query must return at least two columns. Column 0 is the group key and column 1 the
        // amount.
        const db::Recordset rows = db().open(sql, params);
        std::map<QString, Sum> result;
        // Each row is added twice, once under its own key and once under "*". With no rows the map
        // is empty, so at("*") would throw; callers assert on the count first or fall back to an
        // empty Sum.
        for (int row = 0; row < rows.recordCount(); ++row)
            for (const QString& key : {rows.valueAt(row, 0).toString(), QStringLiteral("*")}) {
                ++result[key].rows;
                result[key].amount += rows.valueAt(row, 1).toDouble();
            }
        return result;
    }

    // The posted receipts of the period (one row each: supplier's name, amount, invoice) whose
    // type's name is one of the names given; all types for none.
    std::map<QString, Sum> receipts(const QString& location, const ReportPeriod& period, const QStringList& types,
                                    const QString& supplier = QString()) {
        // Grouping by receipt makes each result row one receiving report, so Sum.rows counts
        // receipts per supplier. Only posted ('P') purchase receipts inside the half-open period
        // are included.
        QString sql = QStringLiteral(
            "SELECT S.SupplierName, SUM(D.TotalNetCost) FROM tbInvRRHeader H "
            "JOIN tbInvRRDetails D ON D.RecordNumber = H.RecordNumber JOIN tbInvPUType T ON T.PU_ID = H.PU_ID "
            "JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
            "WHERE H.Status = 'P' AND H.SummaryCode = 'PU' AND H.TransDate >= ? AND H.TransDate < ? ");
        // Parameters are pushed in the same order as the placeholders are appended: period, then
        // location, supplier and types.
        db::Params params{period.start, period.end};
        if (!location.isEmpty()) {
            sql += QStringLiteral("AND H.LocationID = ? ");
            params.push_back(location);
        }
        if (!supplier.isEmpty()) {
            sql += QStringLiteral("AND H.SupplierID = ? ");
            params.push_back(supplier);
        }
        // One placeholder per type name; an empty list adds no condition, so all purchase types
        // count.
        if (!types.isEmpty()) {
            QStringList marks;
            for (const QString& type : types) {
                marks << QStringLiteral("?");
                params.push_back(type);
            }
            sql += QStringLiteral("AND T.PU_Name IN (%1) ").arg(marks.join(", "));
        }
        return sums(sql + QStringLiteral("GROUP BY H.RecordNumber, S.SupplierName"), params);
    }

    // On failure, prints the line looked for and the whole printed text.
    void expectLine(const QString& text, const QString& line) {
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    }

};

// The old-format ledgers of a warehouse's month: each kind of receipt in its own ledger, by
// supplier, with its total; the free goods and the initial stocks with their invoice summary.
TEST_P(AccountingReportsTest, OldFormatLedgersTotalTheReceiptsOfTheirKind) {
    // One case per old-format ledger file, with the purchase type names it totals. Only the cases
    // that print the InvoiceSummary subreport are expected to show its total.
    const struct {
        const char* file;
        const char* location;
        QStringList types;
        bool invoiceSummary;
    } cases[] = {
        {"rptSubsidiaryLedger.rpt", "19", {"Regular Purchase", "Emergency Purchase"}, false},
        {"rptSubsidiaryLedger_2.rpt", "19", {"Free Goods"}, true},
        {"rptSubsidiaryLedger_3.rpt", "1", {"Initial Stocks"}, true},
        {"rptSubsidiaryLedger_4.rpt", "1", {"Replacements"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The report takes the last day of the month inclusively, while receipts() uses the
        // exclusive end; the subreport gets the same values.
        const QVariantList values{c.location, month_.start, month_.last()};
        const QString text = printed(c.file, values, c.invoiceSummary ? QStringLiteral("InvoiceSummary") : QString(),
                                     values);
        const auto expected = receipts(c.location, month_, c.types);
        // Makes sure the sample has receipts of this kind, and that at("*") exists for the lines
        // below.
        ASSERT_GT(expected.at("*").rows, 0);
        for (const auto& [supplier, sum] : expected)
            expectLine(text, supplier == "*" ? QStringLiteral("%1 receiving reports of the period %2")
                                                   .arg(sum.rows)
                                                   .arg(figure(sum.amount))
                                             : QStringLiteral("%1 receiving reports from %2 %3")
                                                   .arg(sum.rows)
                                                   .arg(supplier, figure(sum.amount)));
        // The invoice-summary total must appear exactly when the subreport was printed.
        EXPECT_EQ(text.contains("Invoice summary total"), c.invoiceSummary);
        if (c.invoiceSummary)
            expectLine(text, QStringLiteral("Invoice summary total %1 %1 %2")
                                 .arg(expected.at("*").rows)
                                 .arg(figure(expected.at("*").amount)));
    }
    // A receipt of the last day of the month counts.
    db().execute("UPDATE tbInvRRHeader SET TransDate = ? WHERE RecordNumber = 205",
                 {QDateTime(month_.last(), QTime(23, 59, 59))});
    // Record 205 was moved to 23:59:59 on the last day, so this checks that the report's end date
    // covers the whole last day. The expected total is queried again after that update.
    const QString lastDay = printed("rptSubsidiaryLedger_4.rpt", {"1", month_.start, month_.last()});
    expectLine(lastDay, QStringLiteral("1 receiving reports of the period %1")
                            .arg(figure(receipts("1", month_, {"Replacements"}).at("*").amount)));
}

// The ledgers of all suppliers at one location, of every location in order of number, and of
// one supplier: one purchase type or all, each with the invoice summary that agrees with it.
TEST_P(AccountingReportsTest, LedgersOfAPeriodByPurchaseType) {
    // A purchase type's id is passed to the report, with 0 standing for all types as the cases
    // below show.
    const int freeGoods = db().scalar("SELECT PU_ID FROM tbInvPUType WHERE PU_Name = 'Free Goods'").toInt();
    const struct {
        const char* file;
        QVariantList values;
        const char* location;
        QStringList types;
        const char* supplier;
        const char* totalText;
        const char* typesShown;
    } cases[] = {
        {"rptSubsidiaryLedger_New.rpt", {month_.start, month_.last(), "19", 0}, "19", {}, "",
         "receiving reports of the period", "ALL PURCHASE TYPES"},
        {"rptSubsidiaryLedger_New.rpt", {month_.start, month_.last(), "19", freeGoods}, "19", {"Free Goods"}, "",
         "receiving reports of the period", "Free Goods"},
        {"rptSubsidiaryLedger_New_RRSort.rpt", {month_.start, month_.last(), 0}, "", {}, "",
         "receiving reports of the period", "ALL PURCHASE TYPES"},
        {"rptSubsidiaryLedger_Per_Supplier.rpt", {month_.start, month_.last(), "19", "1"}, "19", {}, "1", "", ""},
    };
    for (const auto& c : cases) {
        // The trace adds the last parameter, because the same file appears with different values.
        SCOPED_TRACE(c.file + c.values.last().toString().toStdString());
        const QString text = printed(c.file, c.values, "InvoiceSummary", c.values);
        const auto expected = receipts(c.location, month_, c.types, c.supplier);
        const Sum all = expected.at("*");
        ASSERT_GT(all.rows, 1);
        // The per-supplier case has no total line to check, so its totalText is empty.
        if (*c.totalText)
            expectLine(text, QStringLiteral("%1 %2 %3").arg(all.rows).arg(c.totalText, figure(all.amount)));
        expectLine(text, QStringLiteral("Invoice summary total %1 %1 %2").arg(all.rows).arg(figure(all.amount)));
        EXPECT_TRUE(text.contains(c.typesShown));
    }

    // By supplier: the supplier's receipts with their lines, the lines' amounts adding up.
    const db::Recordset lines = db().open(
        "SELECT COUNT(*), SUM(D.TotalNetCost) FROM tbInvRRHeader H JOIN tbInvRRDetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.Status = 'P' AND H.SupplierID = '1' AND H.LocationID = '19' AND H.TransDate >= ? AND H.TransDate < ?",
        {month_.start, month_.end});
    const QString bySupplier = printed("rptSubsidiaryLedger_Per_Supplier.rpt", {month_.start, month_.last(), "19", "1"});
    expectLine(bySupplier, QStringLiteral("%1 lines received")
                               .arg(lines.valueAt(0, 0).toInt()));
    expectLine(bySupplier, figure(lines.valueAt(0, 1).toDouble()));

    // In order of receiving report number.
    const QString sorted = printed("rptSubsidiaryLedger_New_RRSort.rpt", {month_.start, month_.last(), 0});
    const db::Recordset numbers = db().open(
        "SELECT RRNumber FROM tbInvRRHeader WHERE Status = 'P' AND TransDate >= ? AND TransDate < ? ORDER BY RRNumber",
        {month_.start, month_.end});
    // Each number must be found at or after the position of the one before it. A number that is
    // missing gives -1 and fails; the same position twice is allowed.
    qsizetype at = 0;
    for (int row = 0; row < numbers.recordCount(); ++row) {
        const qsizetype found = sorted.indexOf(numbers.valueAt(row, 0).toString(), at);
        ASSERT_GE(found, at) << numbers.valueAt(row, 0).toString().toStdString();
        at = found;
    }
}

// The summaries of a location's issues: every withdrawal of the period, by receiving location,
// by item and by item classification, for every kind of issue or one (retail: to a warehouse or
// a dispensing area; consumption: to a department that uses it up), with the summary by
// receiving location.
TEST_P(AccountingReportsTest, SummariesOfIssuancesAddUpTheWithdrawals) {
    // Six months back through the end of last month, so the sample holds withdrawals of each kind.
    const ReportPeriod period{month_.start.addMonths(-6), month_.end};
    const struct {
        const char* location;
        const char* kind;
    } cases[] = {{"19", "A"}, {"19", "Y"}, {"1", "N"}, {"1", "Y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.location) + c.kind);
        // A target counts as "N" only when it is both a warehouse and a dispensing area; otherwise
        // it counts as "Y". The kind is bound twice, so every query using this condition passes it
        // twice.
        const QString kindCondition =
            QStringLiteral("(? = 'A' OR ? = CASE WHEN T.IsWareHouse = 0 OR T.isDispensingArea = 0 THEN 'Y' ELSE 'N' END)");
        // Per group (and per item within it, when byItem): the rows and their amount.
        const auto issues = [&](const QString& group, bool byItem = false) {
            return sums(QStringLiteral("SELECT %1, SUM(S.Quantity * S.NetCost) FROM tbInvStockCard S "
                                       "JOIN tbInvLocation T ON T.LocationID = S.TargetLocationID "
                                       "JOIN tbInvMaster M ON M.ItemID = S.ItemID "
                                       "JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
                                       "WHERE S.LocationID = ? AND S.SummaryCode = 'WD' AND S.TransDate >= ? "
                                       "AND S.TransDate < ? AND %2 GROUP BY %1%3")
                            .arg(group, kindCondition, byItem ? QStringLiteral(", S.ItemID") : QString()),
                        {c.location, period.start, period.end, c.kind, c.kind});
        };
        // Parameters: location, period, kind, a caption and the period's text. The SUMMARY
        // subreport takes the first four.
        const QVariantList values{c.location, period.start, period.end, c.kind, "THE LOCATION", period.text()};
        const QVariantList summary = values.mid(0, 4);
        // Counts the withdrawal rows to one named target. Its parameters are location, period,
        // kind twice, and the target's name.
        const QString issueCount =
            QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard S JOIN tbInvLocation T ON T.LocationID = S.TargetLocationID "
                           "WHERE S.LocationID = ? AND S.SummaryCode = 'WD' AND S.TransDate >= ? AND S.TransDate < ? "
                           "AND %1 AND T.Location = ?")
                .arg(kindCondition);

        // Grouped by target name, so each target has a single row; the issue counts come from
        // issueCount instead.
        const auto byTarget = issues("T.Location");
        // With no withdrawals the map is empty, and the totals expected are zero.
        const Sum all = byTarget.count("*") ? byTarget.at("*") : Sum{};
        int issued = 0;
        const QString detailed = printed("SummaryOfIssuancesDetailed.rpt", values, "SUMMARY", summary);
        for (const auto& [target, sum] : byTarget) {
            if (target == "*")
                continue;
            const int rows = db().scalar(issueCount, {c.location, period.start, period.end, c.kind, c.kind, target}).toInt();
            issued += rows;
            expectLine(detailed, QStringLiteral("%1 issues to %2 %3").arg(rows).arg(target, figure(sum.amount)));
        }
        expectLine(detailed, QStringLiteral("%1 issues of the period %2").arg(issued).arg(figure(all.amount)));
        expectLine(detailed, QStringLiteral("Summary total %1 %2").arg(issued).arg(figure(all.amount)));
        // The sample holds no "Y" issues from location "1", so that case expects zero issues;
        // every other case must find some.
        if (QLatin1String(c.location) == "1" && QLatin1String(c.kind) == "Y")
            EXPECT_EQ(issued, 0);
        else
            EXPECT_GT(issued, 0);

        // Grouped by item, so "*".rows is the number of distinct items issued; all.rows guards the
        // lookup when nothing was issued.
        const auto byItem = issues("S.ItemID");
        const QString items = printed("SummaryOfIssuancesByItem.rpt", values, "SUMMARY", summary);
        expectLine(items, QStringLiteral("%1 items issued in the period %2").arg(all.rows ? byItem.at("*").rows : 0)
                              .arg(figure(all.amount)));

        const QString classes = printed("SummaryOfIssuancesClassification.rpt", values, "SUMMARY", summary);
        for (const auto& [classification, sum] : issues("C.ItemClassificationName", true))
            if (classification != "*")
                expectLine(classes, QStringLiteral("%1 items in %2 %3")
                                        .arg(sum.rows)
                                        .arg(classification, figure(sum.amount)));
    }
}

// The old-format count report: the location's counts of the days chosen, the last one whole.
TEST_P(AccountingReportsTest, PhysicalCountOldFormatListsTheCountsOfThePeriod) {
    // The day of the opening count, found by its reference number; the counts of that day are
    // taken from midnight to midnight.
    const QDate opening = db().scalar("SELECT MIN(TransDate) FROM tbInvStockCard WHERE SummaryCode = 'AD' "
                                      "AND RefNum = 'PC-OPENING'")
                              .toDateTime()
                              .date();
    const auto counts = sums("SELECT S.LocationID, S.Quantity * S.NetCost FROM tbInvStockCard S "
                             "WHERE S.LocationID = '19' AND S.SummaryCode = 'AD' AND S.TransDate >= ? AND S.TransDate < ?",
                             {opening, opening.addDays(1)});
    ASSERT_GT(counts.at("*").rows, 10);
    // The same day is given as both first and last day, so the report must include that day whole.
    const QString text = printed("rptPhysicalCountOldFormat.rpt", {"19", opening, opening});
    expectLine(text, QStringLiteral("%1 counts of the period %2")
                         .arg(counts.at("*").rows)
                         .arg(figure(counts.at("*").amount)));
    expectLine(text, "Location: PHARMACY WAREHOUSE");
    // The two days after the opening count must print a total of zero counts.
    EXPECT_TRUE(printed("rptPhysicalCountOldFormat.rpt", {"19", opening.addDays(1), opening.addDays(2)})
                    .contains("0 counts of the period"));
}

// The yearly report: one classification's issues at a location, month by month over half a
// year, each item's months adding up to its total.
TEST_P(AccountingReportsTest, YearlyIssuancesByMonthOfTheHalf) {
    // A month inside the six months of sample movements; its year and half of the year choose the
    // report.
    const QDate during = month_.start.addMonths(-2);
    const int year = during.year();
    const int half = during.month() <= 6 ? 1 : 2;
    const db::Recordset rows = db().open(
        "SELECT S.ItemID, S.TransDate, S.Quantity, S.NetCost FROM tbInvStockCard S "
        "JOIN tbInvMaster M ON M.ItemID = S.ItemID WHERE S.LocationID = '19' AND S.SummaryCode = 'WD' "
        "AND M.ItemClassificationID = 'A'");
    std::map<QString, std::array<double, 6>> months;
    double amount = 0;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QDate day = rows.valueAt(row, 1).toDateTime().date();
        // Rows are filtered to the year and half here, in C++, rather than in the query.
        if (day.year() != year || (day.month() <= 6 ? 1 : 2) != half)
            continue;
        // The month's slot within its half, for example August gives (8 - 1) % 6 = 1, the second
        // column of July to December.
        months[rows.valueAt(row, 0).toString()][size_t((day.month() - 1) % 6)] += rows.valueAt(row, 2).toDouble();
        amount += rows.valueAt(row, 2).toDouble() * rows.valueAt(row, 3).toDouble();
    }
    ASSERT_GT(months.size(), 5u);
    // Parameters: classification, year, half, then captions and the location.
    const QString text = printed("IssuancesReport.rpt", {"A", year, half, "DRUGS", "19", "PHARMACY WAREHOUSE"});
    expectLine(text, QStringLiteral("%1 items issued %2").arg(months.size()).arg(figure(amount)));
    expectLine(text, QStringLiteral("%1 %2").arg(half == 1 ? "JANUARY TO JUNE" : "JULY TO DECEMBER").arg(year));
    // The first item in key order; its printed row must show its six monthly quantities followed
    // by their total.
    const auto& [item, quantities] = *months.begin();
    QStringList figures;
    double total = 0;
    for (const double quantity : quantities) {
        figures << figure(quantity);
        total += quantity;
    }
    const QRegularExpression line(QStringLiteral("^%1 .* %2 %3 ").arg(item, figures.join(' '), figure(total)),
                                  QRegularExpression::MultilineOption);
    EXPECT_TRUE(line.match(text).hasMatch()) << item.toStdString() << "\n" << text.toStdString();
}

// The sales of the chosen locations over the days chosen, credit memos taken off.
TEST_P(AccountingReportsTest, SummaryOfSalesOfTheChosenLocations) {
    // From the start of last month through today, inclusive; the query adds a day for its
    // exclusive end.
    const QDate first = month_.start;
    const QDate last = db().serverNow().date();
    for (const QStringList& locations : {QStringList{"19", "20"}, QStringList{"20"}}) {
        SCOPED_TRACE(locations.join(',').toStdString());
        QStringList marks;
        db::Params params{first, last.addDays(1)};
        for (const QString& location : locations) {
            marks << QStringLiteral("?");
            params.push_back(location);
        }
        // Distinct items sold, the amount of sales (PH, CS) and the amount of credit memos (PC,
        // CC).
        const db::Recordset sales = db().open(
            QStringLiteral("SELECT COUNT(DISTINCT ItemID), "
                           "SUM(CASE WHEN SummaryCode IN ('PH', 'CS') THEN SellingAmount ELSE 0 END), "
                           "SUM(CASE WHEN SummaryCode IN ('PC', 'CC') THEN SellingAmount ELSE 0 END) "
                           "FROM tbInvStockCard WHERE TransDate >= ? AND TransDate < ? AND LocationID IN (%1) "
                           "AND SummaryCode IN ('PH', 'CS', 'PC', 'CC')")
                .arg(marks.join(", ")),
            params);
        const double sold = sales.valueAt(0, 1).toDouble();
        const double returned = sales.valueAt(0, 2).toDouble();
        ASSERT_GT(sold, 0);
        // Parameters: the days, the chosen locations as a list, a caption, the preparer and the
        // hospital's name.
        const QString text = printed("SummaryOfSales_Consolidated.rpt",
                                     {first, last, locations, "THE LOCATIONS", "CRUZ, ANA", "SAN LORENZO HOSPITAL"});
        // The net figure is sales less credit memos.
        expectLine(text, QStringLiteral("%1 items sold %2 %3 %4")
                             .arg(sales.valueAt(0, 0).toInt())
                             .arg(figure(sold), figure(returned), figure(sold - returned)));
        expectLine(text, "Prepared by: CRUZ, ANA");
        expectLine(text, "Locations: THE LOCATIONS");
    }
}

// Runs every test of this class once for each database backend.
INVENTORY_INSTANTIATE_BACKENDS(AccountingReportsTest);

}  // namespace
