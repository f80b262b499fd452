// Recomputing every balance from the stock card: the on-hand quantities of every item at every
// location and the stock card's running balances, as the recompute and balance-update windows
// run it (one pass finding what differs, then blocks of those items, one transaction per
// location), against bare set-based SQL computing the same figures by the same rule (ADS
// receipts included).
// Usage: balance_recompute_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string); without one holding stock-card rows the benchmark says so and ends.
// Prints, interleaved, min and median:
//   - steady state (nothing differs): the recompute, and the running balances alone, against
//     one window-function pass over every row (target at most 1.5x);
//   - many wrong balances (one running balance in 20 and the on-hand quantities of one item in
//     10 spoiled before each run of either side): the recompute against a set-based fix in one
//     transaction: the pass once, into a temporary table of the rows that differ, then UPDATE
//     statements from it (running balances; on-hand quantities of items with stock-card rows),
//     and the on-hand quantities of items without rows (target at most 2x).
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "platform/core/LocalTimeZone.h"
#include "stock_movements/BalanceRun.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

using stock_movements::BalanceRun;

const QString kUser = QStringLiteral("BENCH");

// Every stock-card row with its running balance by the rule, and whether it is the last of its
// item at its location, in two sorts of the rows: one in the card's order per item (the runs
// that counts start, the cumulative movement, the last row), one per run (the run's count and
// the cumulative movement at it). A running balance is the count's balance plus the movement
// since the count (the count's own movement being none).
const QString kPass = QStringLiteral(
    "SELECT StockCardID, LocationID, ItemID, OldBalance, IsLast, "
    "ROUND(COALESCE(Base, 0) + Cumulative - COALESCE(CumulativeAtCount, 0), 5) AS RunningBalance "
    "FROM (SELECT StockCardID, LocationID, ItemID, OldBalance, IsLast, Cumulative, "
    "MAX(CASE WHEN IsCount = 1 THEN CountBalance END) OVER r AS Base, "
    "MAX(CASE WHEN IsCount = 1 THEN Cumulative END) OVER r AS CumulativeAtCount "
    "FROM (SELECT StockCardID, LocationID, ItemID, OldBalance, IsCount, CountBalance, "
    "SUM(IsCount) OVER w AS Run, SUM(SignedQuantity) OVER w AS Cumulative, "
    "CASE WHEN LEAD(StockCardID) OVER w IS NULL THEN 1 ELSE 0 END AS IsLast "
    "FROM (SELECT s.LocationID, s.ItemID, s.TransDate, s.StockCardID, s.Balance AS OldBalance, "
    "CASE WHEN s.SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END AS IsCount, COALESCE(s.Balance, 0) AS CountBalance, "
    "CASE WHEN s.SummaryCode = 'PU' AND EXISTS (SELECT 1 FROM tbInvRRDetails a WHERE a.RecordNumber = "
    "s.RRecordNumber AND a.ItemID = s.ItemID AND a.isADS = 1) THEN 0 "
    "WHEN s.SummaryCode IN ('PU', 'RT', 'PC', 'CC') THEN COALESCE(s.Quantity, 0) "
    "WHEN s.SummaryCode IN ('WD', 'RS', 'PH', 'CS') THEN -COALESCE(s.Quantity, 0) ELSE 0 END AS SignedQuantity "
    "FROM tbInvStockCard s) card "
    "WINDOW w AS (PARTITION BY LocationID, ItemID ORDER BY TransDate, StockCardID ROWS UNBOUNDED PRECEDING)) runs "
    "WINDOW r AS (PARTITION BY LocationID, ItemID, Run)) based");

// The rows, the sum of their running balances and the sum of the items' last ones (their on-hand
// quantities).
const QString kOnePass =
    QStringLiteral("SELECT COUNT(*), SUM(RunningBalance), SUM(CASE WHEN IsLast = 1 THEN RunningBalance END) FROM (%1) p")
        .arg(kPass);

// The pass once, into a table of the rows to write: those whose running balance differs, and the
// last rows of items whose on-hand quantity differs from theirs.
const QString kDiffering = QStringLiteral(
    "CREATE TEMPORARY TABLE BenchDiffering AS SELECT p.StockCardID, p.LocationID, p.ItemID, p.RunningBalance, "
    "CASE WHEN p.OldBalance IS NULL OR p.OldBalance <> p.RunningBalance THEN 1 ELSE 0 END AS WrongBalance, "
    "CASE WHEN p.IsLast = 1 AND (I.OnHand IS NULL OR I.OnHand <> p.RunningBalance) THEN 1 ELSE 0 END AS WrongOnHand "
    "FROM (%1) p LEFT OUTER JOIN tbInvent I ON p.IsLast = 1 AND I.LocationID = p.LocationID AND I.ItemID = p.ItemID "
    "WHERE p.OldBalance IS NULL OR p.OldBalance <> p.RunningBalance "
    "OR (p.IsLast = 1 AND (I.OnHand IS NULL OR I.OnHand <> p.RunningBalance))").arg(kPass);
const QString kFixRunningBalances = QStringLiteral(
    "UPDATE tbInvStockCard SET Balance = D.RunningBalance FROM BenchDiffering D "
    "WHERE tbInvStockCard.StockCardID = D.StockCardID AND D.WrongBalance = 1");
// The on-hand quantities: each item's last running balance where it has stock-card rows, 0 where
// it has none.
const QString kFixOnHands = QStringLiteral(
    "UPDATE tbInvent SET OnHand = D.RunningBalance FROM BenchDiffering D WHERE D.WrongOnHand = 1 "
    "AND tbInvent.LocationID = D.LocationID AND tbInvent.ItemID = D.ItemID");
const QString kFixOnHandsWithoutCard = QStringLiteral(
    "UPDATE tbInvent SET OnHand = 0 WHERE (OnHand IS NULL OR OnHand <> 0) AND NOT EXISTS (SELECT 1 FROM "
    "tbInvStockCard s WHERE s.LocationID = tbInvent.LocationID AND s.ItemID = tbInvent.ItemID)");

// One running balance in 20 (not of counts, whose balance is the rule's base) and the on-hand
// quantities of one item in 10 made wrong.
const QString kSpoilRunningBalances = QStringLiteral(
    "UPDATE tbInvStockCard SET Balance = COALESCE(Balance, 0) + 1 "
    "WHERE StockCardID % 20 = 0 AND SummaryCode NOT IN ('AD', 'CM')");
const QString kSpoilOnHands = QStringLiteral(
    "UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + 1 WHERE ItemID IN (SELECT ItemID FROM tbInvMaster "
    "WHERE ItemID LIKE '%0')");

void recompute(db::Connection& connection, BalanceRun::Work work) {
    BalanceRun run(connection, work, std::nullopt);
    run.run([](const BalanceRun::Progress&) { return true; });
}

// The figures the program leaves: the stock card's rows, the sum of their running balances and
// of the on-hand quantities.
void recordFigures(db::Connection& connection, bench::Digest& digest) {
    digest.addRows(connection.open(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM tbInvStockCard), (SELECT SUM(Balance) FROM tbInvStockCard), "
        "(SELECT SUM(OnHand) FROM tbInvent)")));
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "balance_recompute_bench"))
        return 0;
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("balance_recompute"),
                                       bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = benchDatabase.connection();
    QSqlDatabase& bare = benchDatabase.bare();
    const qint64 rows = connection.scalar("SELECT COUNT(*) FROM tbInvStockCard").toLongLong();
    if (rows == 0) {
        std::puts("balance_recompute_bench: the target holds no stock card; make it with bench/make-large-db");
        return 0;
    }
    // The recompute works for a user holding both rights of its windows, taken away when the run
    // is done; the balances the run spoils are recomputed then by the rule.
    bench::LeftAsFound changes(connection, "balance_recompute_bench");
    changes.changing(QStringLiteral("the rights of the user %1").arg(kUser), [&connection] {
        connection.execute(QStringLiteral("DELETE FROM tbInvUserSettings WHERE UserID = ?"), {kUser});
    });
    connection.execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isRecomputeInvBalance, "
                                      "isUpdateStockCardBalance) VALUES (?, 1, 1)"),
                       {kUser});
    connection.setSignedOnUser(kUser);
    recompute(connection, BalanceRun::Work::OnHand);  // the rule's own figures, from here on kept

    // With nothing to change the pass gives, of the figures the program keeps, the same.
    const bench::Side onePass = [&](bench::Digest* digest) { bench::runBare(bare, kOnePass, {}, digest); };
    const bench::Outcome steady = bench::compare(
        [&](bench::Digest* digest) {
            recompute(connection, BalanceRun::Work::OnHand);
            if (digest)
                recordFigures(connection, *digest);
        },
        onePass, 3);
    const bench::Outcome running = bench::compare(
        [&](bench::Digest* digest) {
            recompute(connection, BalanceRun::Work::RunningBalances);
            if (digest)
                recordFigures(connection, *digest);
        },
        onePass, 3);

    // Each figure as soon as it is measured: on SQLite a side takes minutes.
    std::printf("balance_recompute  %s  %lld stock-card rows\n", benchDatabase.backendName(), rows);
    std::printf("  steady, recompute:        %s  (target <= 1.50)\n",
                bench::describe(steady, "recompute", "one pass").c_str());
    std::printf("  steady, running balances: %s  (target <= 1.50)\n",
                bench::describe(running, "running balances", "one pass").c_str());
    std::fflush(stdout);

    // Many wrong balances, made again (untimed) before each run of either side; both must leave
    // the rule's figures.
    const auto spoil = [&] {
        bench::execBare(bare, kSpoilRunningBalances);
        bench::execBare(bare, kSpoilOnHands);
    };
    changes.changing(QStringLiteral("running balances and on-hand quantities spoiled (one in 20, one item in 10)"),
                     [&connection] { recompute(connection, BalanceRun::Work::OnHand); });
    const bench::Outcome wrong = bench::compare(
        [&](bench::Digest* digest) {
            recompute(connection, BalanceRun::Work::OnHand);
            if (digest)
                recordFigures(connection, *digest);
        },
        [&](bench::Digest* digest) {
            bench::inBareTransaction(bare, [&] {
                bench::execBare(bare, kDiffering);
                bench::execBare(bare, kFixRunningBalances);
                bench::execBare(bare, kFixOnHands);
                bench::execBare(bare, kFixOnHandsWithoutCard);
                bench::execBare(bare, QStringLiteral("DROP TABLE BenchDiffering"));
            });
            if (digest)
                recordFigures(connection, *digest);
        },
        3, bench::Digest::Order::Kept, spoil);
    std::printf("  many wrong, recompute:    %s  (target <= 2.00)\n",
                bench::describe(wrong, "recompute", "set-based fix").c_str());
    return steady.within(1.5) && running.within(1.5) && wrong.within(2.0) ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("balance_recompute_bench", [&] { return measure(argc, argv); });
}
