/*
 * Runs eight workstation threads that post receiving documents and stock transfers at the same
 * time, each thread on its own connection. The threads then check that every document was posted
 * exactly once, that receiving report numbers are unique per location, and that the ledger matches
 * the balances. prepare seeds the items, receipts and returns split between locations 19 and 22,
 * and transfers between the two, all in one transaction. Record numbers are split so that each
 * document belongs to exactly one workstation. Contention therefore comes only from shared balance
 * rows and report counters.
 */
#include "ReceivingFixture.h"
#include "platform/core/Error.h"
#include "receiving/ReceivingPosting.h"
#include "stock_movements/TransferPosting.h"

#include <QSet>
#include <atomic>
#include <thread>

using namespace receiving;
using namespace receiving_test;

namespace {

constexpr int kWorkstations = 8;
constexpr int kDocumentsEach = 50;
constexpr int kItems = 10;
// One transfer for every two documents: 25 per workstation, 200 in all.
constexpr int kTransfersEach = kDocumentsEach / 2;

// Index 3 gives "20003": a leading 2, then the index padded to four digits.
QString stressItem(int index) { return QStringLiteral("2%1").arg(index, 4, 10, QLatin1Char('0')); }

class ReceivingStressTest : public ReceivingTest {
protected:
    void prepare() override {
        ReceivingTest::prepare();
        db::Transaction transaction(db());
        for (int i = 0; i < kItems; ++i) {
            test_support::addItem(db(), {.itemID = stressItem(i), .itemName = "STRESS ITEM", .packing = 1,
                                         .averageCost = 2});
            test_support::addInvent(db(), {.locationID = "19", .itemID = stressItem(i), .onHand = 0});
        }
        // Receipts and returns at two locations, each touching three items in differing orders,
        // so that postings meet on the same balance rows from every side.
        for (int record = 1; record <= kWorkstations * kDocumentsEach; ++record) {
            // Every fifth record is a return with an empty RR number and the rest are receipts
            // marked "New", so 80 of the 400 are returns and 320 are receipts.
            const bool isReturn = record % 5 == 0;
            test_support::addReceivingHeader(
                db(), {.recordNumber = record, .summaryCode = isReturn ? "RS" : "PU",
                       .rrNumber = isReturn ? "" : "New",
                       .transNum = QStringLiteral("DOC-%1").arg(record),
                       .locationID = record % 2 ? "19" : "22",
                       .transDate = someDay().addSecs(record)});
            // Record 1 picks items 7, 4 and 6; other multipliers give other orders, so documents
            // reach the same rows in different sequences.
            const int picks[] = {record * 7 % kItems, (record * 3 + 1) % kItems, (record + 5) % kItems};
            int line = 0;
            for (const int pick : picks)
                test_support::addReceivingLine(db(), {.recordNumber = record, .lineNumber = ++line,
                                                      .itemID = stressItem(pick), .quantity = 3,
                                                      .netCost = 2.5});
        }
        // Transfers both ways between the two locations of the same items, posted among the
        // receipts: each locks its items at both ends.
        for (int record = 1; record <= kWorkstations * kTransfersEach; ++record) {
            // Even records move stock from 22 to 19, odd records from 19 to 22.
            const bool fromWard = record % 2 == 0;
            test_support::addWithdrawalHeader(
                db(), {.recordNumber = record, .locationID = fromWard ? "22" : "19",
                       .targetLocationID = fromWard ? "19" : "22", .transDate = someDay().addSecs(record),
                       .transNum = QStringLiteral("WD-%1").arg(record)});
            // Record 1 picks items 5 and 7.
            const int picks[] = {(record * 3 + 2) % kItems, record * 7 % kItems};
            int line = 0;
            for (const int pick : picks)
                test_support::addWithdrawalLine(db(), {.recordNumber = record, .lineNumber = ++line,
                                                       .itemID = stressItem(pick), .quantity = 1,
                                                       .unitCost = 2});
        }
        // All seeding becomes visible at once, before any thread starts.
        transaction.commit();
    }
};

// Eight workstations post fifty receipts and returns and twenty-five transfers each at the same
// time: every document is posted once, no workstation sees an error, every receiving report has
// its own number, and the ledger agrees with the balances.
TEST_P(ReceivingStressTest, EightWorkstationsPostingAtOnce) {
    // Atomic because every thread increments these counters.
    std::atomic<int> posted = 0;
    std::atomic<int> transferred = 0;
    std::atomic<int> failures = 0;
    auto workstation = [&](int index) {
        try {
            // A separate connection per thread makes each workstation its own database session.
            auto connection = database().openAnother();
            for (int i = 0; i < kDocumentsEach; ++i) {
                // Workstation 2 posts records 101 to 150; the ranges never overlap.
                const database::PostingRequest request{.recordNumber = index * kDocumentsEach + i + 1,
                                             .userID = QStringLiteral("WS%1").arg(index),
                                             .serverDate = someDay(23)};
                if (postReceivingDocument(*connection, request).result == database::PostingResult::Posted)
                    ++posted;
                // After each odd iteration the workstation posts its next transfer: workstation 0
                // posts transfers 1 to 25, interleaved with its receipts.
                if (i % 2 == 1 && stock_movements::postTransfer(
                                      *connection, {.recordNumber = index * kTransfersEach + i / 2 + 1,
                                                    .userID = request.userID, .serverDate = someDay(23)})
                                          .result == database::PostingResult::Posted)
                    ++transferred;
            }
        } catch (const inv::Error& e) {
            ++failures;
            ADD_FAILURE() << "workstation " << index << ": " << e.what();
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkstations; ++i)
        threads.emplace_back(workstation, i);
    for (std::thread& thread : threads)
        thread.join();

    const int documents = kWorkstations * kDocumentsEach;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(posted, documents);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status = 'P'"), documents);
    // Three lines per document give 1200 stock card rows that carry a receiving record number.
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvStockCard WHERE RRecordNumber IS NOT NULL"), documents * 3);
    const int receipts = int(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'PU'"));
    // The 320 receipts must give 320 distinct location and number pairs, so no number is handed
    // out twice at one location.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT LocationID || '/' || RRNumber) FROM tbInvRRHeader "
                     "WHERE SummaryCode = 'PU'"),
              receipts);
    // The location counters add up to the receipt count: each receipt advanced a counter once and
    // returns advanced none.
    EXPECT_EQ(number("SELECT SUM(RRCounter) FROM tbInvLocation"), receipts);
    const int transfers = kWorkstations * kTransfersEach;
    EXPECT_EQ(transferred, transfers);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE Status = 'P'"), transfers);
    // Two lines per transfer give 400 stock card rows of each kind, one set per end of the move.
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'WD'"), transfers * 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'RT'"), transfers * 2);
    expectLedgerMatchesBalances();
}

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(ReceivingStressTest);
