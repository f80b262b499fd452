#include "TransferFixture.h"
#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "shell/report_output/ReportView.h"
#include "stock_movements/TransferPosting.h"
#include "support/LedgerCheck.h"
#include "support/RefusedStockCardRows.h"
#include "support/ReportViewing.h"
#include "support/SignedOn.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace transfer_test {
namespace {

using database::PostingResult;

class TransferBesideReportTest : public TransferTest {
protected:
    // A report of 2,000 numbered lines: far more than its first page shows.
    void writeLongReport() {
        QFile file(folder_.filePath("Lines.rpt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"query": "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) SELECT i AS Line FROM n ORDER BY i",
                       "columns": [{"field": "Line"}]})");
    }
    // The long report shown in the viewers' area: its viewer, holding page one's reading.
    shell::ReportView* showLongReport(const test_support::ReportViewerHost& viewers) {
        writeLongReport();
        shell::OpenReport(report::reportPath("Lines.rpt"), {});
        shell::ShowReport(false, "Lines");
        return viewers.lastViewer() ? viewers.lastViewer()->CRViewer1 : nullptr;
    }
    database::PostingOutcome post(db::Connection& connection) {
        return stock_movements::postTransfer(connection, {.recordNumber = 1, .userID = "CLERK1",
                                                          .serverDate = test_support::someDay(23),
                                                          .convertTaggedLines = true});
    }
    QTemporaryDir folder_;
};

// A long report on show holds its first page's reading while the workstation posts a transfer
// that fails half-way (the target refuses its rows, after the source's are written): the
// posting is undone whole, and the report reads on to its end.
TEST_P(TransferBesideReportTest, APostingThatFailsWhileAViewerHoldsPageOneLeavesNothing) {
    const auto user = test_support::signOnForTest(database().settings());
    test_support::ReportViewerHost viewers(folder_.path());
    const shell::ReportView* view = showLongReport(viewers);
    ASSERT_NE(view, nullptr);
    const QLabel& pages = *view->lblPageCount;
    ASSERT_EQ(pages.text(), "of 1+");

    test_support::refuseStockCardRows(db(), "SummaryCode", "RT");
    EXPECT_THROW(post(user.connection()), inv::Error);
    test_support::acceptStockCardRowsAgain(db());
    EXPECT_EQ(status(1), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode <> 'AD'"), 0);
    EXPECT_DOUBLE_EQ(onHand("19", "10001"), 100);
    EXPECT_DOUBLE_EQ(onHand("20", "10001"), 5);

    QApplication::processEvents();
    EXPECT_NE(pages.text(), "of 1+");
    ASSERT_EQ(post(user.connection()).result, PostingResult::Posted);
    test_support::expectLedgerMatchesBalances(db());
}

// The same long report on show while a transfer posts and succeeds: the posting commits whole,
// beside the report's reading, and the viewer then reads its report to its end. (Read on the
// workstation's own connection, the report would keep the posting from running.)
TEST_P(TransferBesideReportTest, APostingThatSucceedsWhileAViewerHoldsPageOneCommitsWholeAndTheReportReadsOn) {
    const auto user = test_support::signOnForTest(database().settings());
    test_support::ReportViewerHost viewers(folder_.path());
    shell::ReportView* shown = showLongReport(viewers);
    ASSERT_NE(shown, nullptr);
    shell::ReportView& view = *shown;
    ASSERT_EQ(view.lblPageCount->text(), "of 1+");

    ASSERT_EQ(post(user.connection()).result, PostingResult::Posted);
    EXPECT_EQ(status(1), "P");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'WD' AND LocationID = '19'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'RT' AND LocationID = '20'"), 2);
    EXPECT_DOUBLE_EQ(onHand("19", "10001"), 90);
    EXPECT_DOUBLE_EQ(onHand("19", "10003"), 45);
    EXPECT_DOUBLE_EQ(onHand("20", "10001"), 15);
    EXPECT_DOUBLE_EQ(onHand("20", "10003"), 5);
    test_support::expectLedgerMatchesBalances(db());

    QApplication::processEvents();
    EXPECT_NE(view.lblPageCount->text(), "of 1+");
    ASSERT_TRUE(view.document() && view.document()->isComplete());
    EXPECT_EQ(view.document()->rowCount(), 2000);
    EXPECT_EQ(view.lblPageCount->text(), QString("of %1").arg(view.document()->pageCount()));
    view.cmdLastPage->click();
    EXPECT_TRUE(view.document()->pageText(view.currentPage()).contains("2000"));
}

INVENTORY_INSTANTIATE_BACKENDS(TransferBesideReportTest);

}  // namespace
}  // namespace transfer_test
