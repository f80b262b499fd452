/*
 * Renders the printed stock card reports on the sample hospital data and checks their text against
 * SQL over tbInvStockCard, tbInvent and tbInvMaster. It picks the location and item with the most
 * PH and CS rows and covers the six months up to the server date. Both layouts from stockCardPrint
 * are checked, then the item heading report, then the summary report fed with totals from
 * readStockCardTotals.
 */
#include "database/sample/SampleHospital.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"
#include "reports/stock_card/StockCardPrinting.h"
#include "shell/entry/NumberText.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>

namespace {

// The printed stock cards of the sample hospital's busiest card of sales, over the months the
// sample covers, against direct queries of its stock card.
class StockCardReportsTest : public test_support::DatabaseTest {
protected:
    // The reports folder is set before the sample loads, and TearDown clears it so later tests do
    // not find it set.
    void prepare() override {
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        database::loadSampleHospital(db());
    }
    void TearDown() override {
        report::setReportsFolder(QString());
        DatabaseTest::TearDown();
    }
    // Opens the file that the print names, fills the hospital texts, connection and parameter
    // values, and returns the run's plain text.
    QString render(const reports::StockCardPrint& print) {
        auto report = report::Report::open(report::reportPath(print.file));
        report->setTexts("SAN LORENZO GENERAL HOSPITAL", "RIZAL AVENUE");
        report->setConnection(&db());
        report->parameters().setValues(print.values);
        return report->run()->text();
    }
    // Formats through Decimal with the report's pattern, so the expected text matches the printed
    // digits; the default is two decimals with grouping.
    QString number(const QVariant& value, const char* pattern = "#,##0.00") {
        return shell::formatNumber(inv::Decimal::fromDouble(value.toDouble()), QString::fromLatin1(pattern));
    }
};

TEST_P(StockCardReportsTest, SampleCardsAgreeWithTheStockCard) {
    // Ties on the count are broken by location and item, so the same card is chosen on every
    // backend.
    const db::Recordset busiest = db().open(
        "SELECT LocationID, ItemID FROM tbInvStockCard WHERE SummaryCode IN ('PH', 'CS') "
        "GROUP BY LocationID, ItemID ORDER BY COUNT(*) DESC, LocationID, ItemID LIMIT 1");
    const QString location = busiest.text("LocationID");
    const QString item = busiest.text("ItemID");
    const QDate end = db().serverNow().date();
    const reports::StockCardRequest request{location, item, end.addMonths(-6), end};
    // Same half-open range as the report: start 00:00 up to the day after end at 00:00.
    const db::Params period{location, item, QDateTime(request.start, QTime(0, 0)),
                            QDateTime(end.addDays(1), QTime(0, 0))};
    const int movements = db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE LocationID = ? AND ItemID = ? "
                                      "AND TransDate >= ? AND TransDate < ?",
                                      period)
                              .toInt();
    // A card with more than ten movements gives the layouts several rows to print.
    ASSERT_GT(movements, 10);
    const QVariant onHand = db().scalar("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?",
                                        {location, item});
    // Net sales: PH and CS add their SellingAmount, and the credit memos PC and CC subtract
    // theirs.
    const QVariant sales = db().scalar("SELECT SUM(CASE WHEN SummaryCode IN ('PH', 'CS') THEN SellingAmount "
                                       "ELSE -SellingAmount END) FROM tbInvStockCard WHERE LocationID = ? AND ItemID = ? "
                                       "AND TransDate >= ? AND TransDate < ? AND SummaryCode IN ('PH', 'CS', 'PC', 'CC')",
                                       period);
    const QString name = db().scalar("SELECT ItemName FROM tbInvMaster WHERE ItemID = ?", {item}).toString();
    for (const bool tabular : {true, false}) {
        SCOPED_TRACE(tabular ? "tabular" : "card");
        const QString text = render(reports::stockCardPrint(request, tabular));
        EXPECT_TRUE(text.contains(QStringLiteral("%1 movements").arg(movements))) << text.toStdString();
        EXPECT_TRUE(text.contains(name));
        // The last row, just above the count of movements, ends on what is on hand.
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The count line must have a line above it, which is the last movement row.
        const qsizetype counted = lines.indexOf(QRegularExpression(QStringLiteral("^\\s*\\d+ movements")));
        ASSERT_GT(counted, 0);
        EXPECT_TRUE(lines[counted - 1].contains(number(onHand))) << lines[counted - 1].toStdString();
    }
    // The item heading both layouts print (StockCardItem.rpt): the figures on file now.
    const db::Recordset onFile = db().open(
        "SELECT COALESCE(Packing, 0) AS Packing, COALESCE(AverageCost, 0) AS AverageCost FROM tbInvMaster WHERE ItemID = ?",
        {item});
    auto heading = report::Report::open(report::reportPath("StockCardItem.rpt"));
    heading->setConnection(&db());
    heading->parameters().setValues({location, item});
    const QString headingText = heading->run()->text();
    // Average cost prints to four decimals and packing as a whole number.
    EXPECT_TRUE(headingText.contains(number(onFile.value("AverageCost"), "#,##0.0000"))) << headingText.toStdString();
    EXPECT_TRUE(headingText.contains(number(onFile.value("Packing"), "#,##0"))) << headingText.toStdString();
    EXPECT_TRUE(headingText.contains(number(onHand))) << headingText.toStdString();
    // The summary prints the totals it is given; its sales total is the period's.
    const reports::StockCardTotals totals = reports::readStockCardTotals(db(), request);
    const auto money = [](const inv::Decimal& value) { return shell::formatNumber(value, u"#,##0.0000"); };
    // Fills the boxes the way the summary window shows them: eight quantity and cost boxes in
    // byBox order, and three sales boxes from byBox[4..6], the inpatient charge through the
    // outpatient cash.
    reports::SummaryBoxes boxes;
    const reports::StockCardTotals::Figures* byBox[] = {
        &totals.transferOut,     &totals.transferIn,       &totals.receivedFromSupplier, &totals.returnedToSupplier,
        &totals.inpatientCharge, &totals.outpatientCharge, &totals.outpatientCash,       &totals.adjustments};
    for (int i = 0; i < 8; ++i) {
        boxes.quantity[i] = shell::numberText(byBox[i]->quantity);
        boxes.cost[i] = money(byBox[i]->cost);
    }
    for (int i = 0; i < 3; ++i)
        boxes.sales[i] = money(byBox[4 + i]->sales);
    auto report = report::Report::open(report::reportPath("StockCardSummary.rpt"));
    report->setConnection(&db());
    report->parameters().setValues(reports::summaryReportValues(
        {"OUT-PATIENT PHARMACY", item, name, reports::summaryReportPeriod(request), "1", "100", "95", "96"}, boxes));
    const QString summary = report->run()->text();
    // The summary's sales figure must be the period's net sales from the query above.
    EXPECT_TRUE(summary.contains(number(sales))) << number(sales).toStdString() << "\n" << summary.toStdString();
    EXPECT_TRUE(summary.contains(item));
}

INVENTORY_INSTANTIATE_BACKENDS(StockCardReportsTest);

}  // namespace
