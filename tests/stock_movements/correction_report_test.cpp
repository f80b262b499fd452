/*
 * Runs the correction report for sheet CS-7 at location 19, writes it to a PDF and reads back its
 * text. The expected difference and value are recomputed from the saved adjustments and compared.
 * The text is then checked for the printed figures, and for the absence of the other sheet and the
 * other location.
 */
#include "StockFixture.h"

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "report/ReportFixture.h"
#include "session/Session.h"
#include "stock_movements/AdjustmentSave.h"
#include "support/Artifacts.h"

using namespace stock_test;

namespace {

// The correction report of one count sheet at one location: each adjustment with its old and new
// balance, difference, average cost and value, totalled; other sheets and locations left out.
class CorrectionReportTest : public StockFixture {
protected:
    void prepare() override {
        StockFixture::prepare();
        post("PU", 80, day(1));
        post("PU", 40, day(1), "10002");
        post("PU", 9, day(1), "10001", "20");
        // 80 boxes are counted as 75 and 40 of item 10002 as 44. The CS-8 count and the count at
        // location 20 are there only to be left out.
        save("19", "10001", "CS-7", "75");
        save("19", "10002", "CS-7", "44");
        save("19", "10001", "CS-8", "70");
        save("20", "10001", "CS-7", "3");
    }
    void save(const QString& location, const QString& item, const QString& sheet, const char* counted) {
        stock_movements::Adjustment a;
        a.locationID = location;
        a.itemID = item;
        a.documentNumber = sheet;
        // Every count is dated day 2, after the day-1 purchases, so each old balance is what was
        // purchased.
        a.transDate = day(2);
        a.quantity = dec(counted);
        a.expiry = QDate(2026, 5, 31);
        a.userID = "ADMIN";
        stock_movements::saveAdjustment(db(), a);
    }
};

TEST_P(CorrectionReportTest, OneSheetAtOneLocation) {
    auto report = report::Report::open(report::reportPath("rptCorrection.rpt"));
    report->setTexts(session::current().gCompany, session::current().gAddress1);
    report->setConnection(&db());
    // The values are given in the order location, then sheet.
    report->parameters().setValues({"19", "CS-7"});
    // Kept beside the windows' pictures for a person to look at.
    const QString pdf = test_support::artifactPath("rptCorrection.pdf");
    report->run()->writePdf(pdf);
    const QString text = report_test::pdfText(pdf);

    db::Recordset rows = db().open(
        "SELECT A.ItemID, M.ItemName, A.OldBalance, A.NewBalance, A.AverageCost FROM tbInvAdjustment A "
        "JOIN tbInvMaster M ON M.ItemID = A.ItemID WHERE A.LocationID = '19' AND A.TransNum = 'CS-7' "
        "ORDER BY A.ItemID");
    ASSERT_EQ(rows.recordCount(), 2);
    double difference = 0, value = 0;
    for (int row = 0; row < rows.recordCount(); ++row) {
        rows.moveTo(row);
        // The difference is the new balance minus the old: -5 for the boxes and +4 for 10002.
        const double d = rows.number("NewBalance") - rows.number("OldBalance");
        difference += d;
        value += d * rows.number("AverageCost");
        EXPECT_TRUE(text.contains(rows.text("ItemName"))) << rows.text("ItemName").toStdString();
    }
    // 80 counted as 75 at 150.00; 40 counted as 44 at 1.50.
    EXPECT_DOUBLE_EQ(difference, -1);
    // -5 × 150 = -750 and +4 × 1.50 = 6, which total -744.
    EXPECT_DOUBLE_EQ(value, -744);
    // "4.00", "6.00" and "-1.00" are 10002's difference, its value and the total difference.
    // "05/31/2026" is the expiry saved with each count.
    for (const char* shown : {"TEST GENERAL HOSPITAL", "CORRECTION REPORT", "PHARMACY WAREHOUSE", "CS-7", "80.00",
                              "75.00", "-5.00", "150.0000", "-750.00", "4.00", "6.00", "-1.00", "-744.00",
                              "2 items", "05/31/2026"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("70.00")) << "another sheet";
    EXPECT_FALSE(text.contains("EMERGENCY ROOM")) << "another location";
}

INVENTORY_INSTANTIATE_BACKENDS(CorrectionReportTest);

}  // namespace
