/*
 * Tests that a posted receiving report and a return document, once opened in a report viewer,
 * carry the expected text and totals. Each test fills the tables through the fixture and opens the
 * report. shownText then writes the last viewer's document to a PDF in a temporary folder and
 * reads the text back, so the checks run against rendered output. The viewer host is built in
 * prepare and dropped in TearDown, before the base fixture tears down.
 */
#include "ReceivingFixture.h"
#include "platform/report/Document.h"
#include "platform/report/ReportsFolder.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingPrinting.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/ReportViewing.h"
#include "support/SignedOn.h"

#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <optional>

using namespace receiving;
using namespace receiving_test;

namespace {

// Two decimals with English grouping, so 1267.5 reads "1,267.50"; the fixed locale keeps the check
// the same on any machine.
QString money(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

class ReceivingPrintingTest : public ReceivingTest {
protected:
    void prepare() override {
        ReceivingTest::prepare();
        // Created only after the base fixture is ready, from the reports directory, so viewers
        // opened during the test are hosted.
        viewers_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    void TearDown() override {
        // Resetting first destroys the viewers while the base fixture's state still exists.
        viewers_.reset();
        ReceivingTest::TearDown();
    }
    // The text of the document the last viewer shows, as a PDF renders it.
    QString shownText(QString* fileName = nullptr) {
        // With no viewer open this returns an empty string, so the later contains checks fail
        // instead of dereferencing null.
        shell::frmReportViewer* viewer = viewers_->lastViewer();
        if (!viewer)
            return {};
        EXPECT_EQ(viewer->windowTitle(), "Receiving Report");
        // The document's definition names the report file, which tells the full form from the
        // short one.
        const report::Document& document = *viewer->CRViewer1->document();
        if (fileName)
            *fileName = document.definition().fileName;
        // Every call writes the same file name, so each call overwrites the previous PDF.
        const QString pdf = folder_.filePath(QStringLiteral("shown.pdf"));
        document.writePdf(pdf);
        return test_support::pdfText(pdf);
    }
    std::optional<test_support::ReportViewerHost> viewers_;
    QTemporaryDir folder_;
};

// Both forms of a posted receiving report show its number, supplier, lines and the total of
// its lines as the tables hold them.
TEST_P(ReceivingPrintingTest, ReceivingReportShowsTheDocumentAndItsTotal) {
    auto user = test_support::signOnForTest(database());
    session::current().gCompany = "SAN LORENZO GENERAL HOSPITAL";
    addDocument(1, "PU", {{"10001", 10, 40}, {"10002", 150, 0.45}});
    postReceivingDocument(db(), {.recordNumber = 1, .userID = "ADMIN", .serverDate = someDay(12)});
    // The expected total is read back from tbInvRRDetails after posting rather than computed here,
    // so the report is compared with what the table holds.
    const double total = number("SELECT SUM(TotalNetCost) FROM tbInvRRDetails WHERE RecordNumber = 1");

    // Each pass opens a new viewer and shownText reads the last one, so the second pass checks the
    // short form.
    for (const bool shortForm : {false, true}) {
        showReceivingReport(1, shortForm);
        QString file;
        const QString text = shownText(&file);
        EXPECT_EQ(file, shortForm ? "RRFormNew_Short.rpt" : "RRFormNew.rpt");
        // Takes only the text after the label up to the end of that line, so the amount must
        // appear on the same line as "TOTAL (2 lines)".
        const QString totalLine = text.section(QStringLiteral("TOTAL (2 lines)"), 1).section('\n', 0, 0);
        EXPECT_TRUE(totalLine.contains(money(total))) << text.toStdString();
        for (const char* shown : {"SAN LORENZO GENERAL HOSPITAL", "RECEIVING REPORT", "RR# PW-000001",
                                  "TEST SUPPLIER", "INV-1", "PARACETAMOL 500MG BOX", "PARACETAMOL 500MG TABLET"})
            EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains("NOT YET POSTED"));
    }
}

// A return document holds every return of that number and supplier, a correction entry apart,
// with the net total.
TEST_P(ReceivingPrintingTest, ReturnDocumentShowsEachReturnOfTheNumberAndTheNetTotal) {
    auto user = test_support::signOnForTest(database());
    // Records 1 and 2 share document RET-7 and are printed together; record 3 has RET-8 and must
    // be left out.
    addDocument(1, "RS", {{"10001", 5, 40}, {"10002", 20, 0.45}}, 0, "RET-7");
    addDocument(2, "RS", {{"10001", -2, 40}}, 1, "RET-7");
    addDocument(3, "RS", {{"10001", 9, 40}}, 0, "RET-8");
    const double total = number("SELECT SUM(D.TotalNetCost) FROM tbInvRRDetails D JOIN tbInvRRHeader H "
                                "ON H.RecordNumber = D.RecordNumber WHERE H.TransNum = 'RET-7' "
                                "AND H.SupplierID = '1' AND H.SummaryCode = 'RS'");

    // The padded number and supplier must still select RET-7's returns, as the checks below
    // require.
    showReturnDocument(" RET-7 ", "1 ");
    const QString text = shownText();
    // Three lines: two from record 1 and one from record 2.
    const QString totalLine = text.section(QStringLiteral("TOTAL RETURNED (3 lines)"), 1).section('\n', 0, 0);
    EXPECT_TRUE(totalLine.contains(money(total))) << text.toStdString();
    EXPECT_TRUE(text.contains("CORRECTION ENTRY"));
    EXPECT_TRUE(text.contains("Document #: RET-7"));
    EXPECT_FALSE(text.contains("360.00"));  // RET-8's line
}

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(ReceivingPrintingTest);
