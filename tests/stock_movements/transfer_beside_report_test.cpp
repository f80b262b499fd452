#include "TransferFixture.h"
#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "stock_movements/TransferPosting.h"
#include "support/LedgerCheck.h"
#include "support/RefusedStockCardRows.h"
#include "support/ReportViewing.h"
#include "support/SignedOn.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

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
    writeLongReport();
    test_support::ReportViewerHost viewers(folder_.path());
    shell::OpenReport(report::reportPath("Lines.rpt"), {});
    shell::ShowReport(false, "Lines");
    ASSERT_NE(viewers.lastViewer(), nullptr);
    const QLabel& pages = *viewers.lastViewer()->CRViewer1->lblPageCount;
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

INVENTORY_INSTANTIATE_BACKENDS(TransferBesideReportTest);

}  // namespace
}  // namespace transfer_test
