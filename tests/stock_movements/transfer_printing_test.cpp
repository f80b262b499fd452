#include "TransferFixture.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"
#include "stock_movements/TransferPrinting.h"
#include "support/ReportViewing.h"

#include <QLocale>
#include <QTemporaryDir>

namespace transfer_test {
namespace {

QString money(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

using test_support::pdfText;

class TransferPrintingTest : public TransferTest {
protected:
    void prepare() override {
        TransferTest::prepare();
        // A correction of 19-1 carries its number to the same target: both print together.
        test_support::addWithdrawalHeader(db(), {.recordNumber = 5, .transDate = test_support::someDay(15), .transNum = "19-1",
                                                 .correctionEntry = 1});
        test_support::addWithdrawalLine(db(), {.recordNumber = 5, .itemID = "10003", .quantity = -2, .unitCost = 2});
        db().execute("UPDATE tbInvWithdrawDetails SET ForRetail = 'Y' WHERE RecordNumber = 1 AND ItemID = '10003'");
    }
    // The document as the report engine lays it out, as text of a PDF.
    QString printed(const QString& file, const QString& target, const QString& number) {
        auto shown = report::Report::open(QStringLiteral(INVENTORY_REPORTS_DIR "/") + file);
        shown->setTexts("SAN LORENZO GENERAL HOSPITAL", "1 RIZAL AVENUE");
        shown->setConnection(&db());
        shown->parameters().setValues({target, number});
        const auto document = shown->run();
        const QString pdf = folder_.filePath(file + ".pdf");
        document->writePdf(pdf);
        return pdfText(pdf);
    }
    double total(const QString& target, const QString& number) {
        return db().scalar("SELECT SUM(D.Quantity * D.UnitCost) FROM tbInvWithdrawDetails D "
                           "JOIN tbInvWithdrawHeader H ON H.RecordNumber = D.RecordNumber "
                           "WHERE H.TargetLocationID = ? AND H.TransNum = ?",
                           {target, number})
            .toDouble();
    }
    QTemporaryDir folder_;
};

// Both layouts print every document with that number for that target, each with its lines, its
// own total and the correction mark, and the grand total that the tables hold; blanks around
// the values do not count.
TEST_P(TransferPrintingTest, BothLayoutsPrintTheDocumentsAsTheTablesHoldThem) {
    const double documentTotal = 70, correctionTotal = -4;
    ASSERT_DOUBLE_EQ(total("20", "19-1"), documentTotal + correctionTotal);
    for (const QString& file : {stock_movements::kMRISReport, stock_movements::kMRISReportSmall}) {
        SCOPED_TRACE(file.toStdString());
        const QString text = printed(file, " 20 ", " 19-1 ");
        for (const char* shown : {"SAN LORENZO GENERAL HOSPITAL", "MATERIALS REQUISITION AND ISSUE SLIP", "MRIS# 19-1",
                                  "PHARMACY WAREHOUSE", "OUT-PATIENT PHARMACY", "PARACETAMOL 500MG BOX",
                                  "GAUZE PAD 4X4", "CORRECTION ENTRY", "NOT YET POSTED"})
            EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("6.0000")) << text.toStdString();
        const QString grand = text.section(QStringLiteral("TOTAL"), -1).section('\n', 0, 0);
        EXPECT_TRUE(grand.contains(money(documentTotal + correctionTotal))) << grand.toStdString();
        EXPECT_TRUE(text.contains(money(documentTotal)));
        EXPECT_TRUE(text.contains(money(correctionTotal)));
        EXPECT_TRUE(text.contains(file == stock_movements::kMRISReport ? "RETAIL" : " R")) << text.toStdString();
    }
    // Another target's document of the same number is not printed.
    EXPECT_FALSE(printed(stock_movements::kMRISReport, "22", "19-1").contains("PARACETAMOL"));
}

INVENTORY_INSTANTIATE_BACKENDS(TransferPrintingTest);

}  // namespace
}  // namespace transfer_test
