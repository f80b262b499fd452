// Recomputing every balance from the stock card: the on-hand quantities of every item at every
// location and the stock card's running balances, as the recompute and balance-update windows
// run it (a block of items per statement, one transaction per location), against one
// window-function pass that computes the same figures in a single query.
// Usage: balance_recompute_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string); without one holding stock-card rows the benchmark says so and ends.
// Prints the first run (which writes what differs), the median of three later runs (which find
// nothing to change) and of three runs of the running balances alone (the balance-update
// windows' work), each against the baseline's median (target: at most 1.5x).
#include "BenchTiming.h"
#include "platform/db/Connection.h"
#include "stock_movements/BalanceRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

using stock_movements::BalanceRun;

// Every row's running balance and every item's balance at every location, in one pass.
const char* kBaseline =
    "SELECT COUNT(*), SUM(RunningBalance), SUM(CASE WHEN IsLast = 1 THEN RunningBalance ELSE 0 END) FROM ("
    "SELECT IsLast, COALESCE(Base, 0) + SUM(SignedQuantity) OVER (PARTITION BY LocationID, ItemID, Run "
    "ORDER BY TransDate, StockCardID ROWS UNBOUNDED PRECEDING) AS RunningBalance "
    "FROM (SELECT LocationID, ItemID, TransDate, StockCardID, SignedQuantity, Run, IsLast, "
    "MAX(CASE WHEN IsCount = 1 THEN CountBalance END) OVER (PARTITION BY LocationID, ItemID, Run) AS Base "
    "FROM (SELECT LocationID, ItemID, TransDate, StockCardID, IsCount, CountBalance, SignedQuantity, "
    "SUM(IsCount) OVER w AS Run, CASE WHEN LEAD(StockCardID) OVER w IS NULL THEN 1 ELSE 0 END AS IsLast "
    "FROM (SELECT LocationID, ItemID, TransDate, StockCardID, "
    "CASE WHEN SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END AS IsCount, COALESCE(Balance, 0) AS CountBalance, "
    "CASE WHEN SummaryCode IN ('PU', 'RT', 'PC', 'CC') THEN COALESCE(Quantity, 0) "
    "WHEN SummaryCode IN ('WD', 'RS', 'PH', 'CS') THEN -COALESCE(Quantity, 0) ELSE 0 END AS SignedQuantity "
    "FROM tbInvStockCard) card "
    "WINDOW w AS (PARTITION BY LocationID, ItemID ORDER BY TransDate, StockCardID ROWS UNBOUNDED PRECEDING)) runs) "
    "based) balances";

double baselineMs(db::Connection& connection) {
    return bench::medianMs([&] { connection.open(QString::fromLatin1(kBaseline)); }, 3);
}

double runMs(db::Connection& connection, BalanceRun::Work work) {
    QElapsedTimer timer;
    timer.start();
    BalanceRun run(connection, work, std::nullopt);
    run.run([](const BalanceRun::Progress&) { return true; });
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::puts("balance_recompute_bench: needs a database made by bench/make-large-db (skipped)");
        return 0;
    }
    const db::ConnectionSettings settings = db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]));
    db::Connection connection(settings);
    const qint64 rows = connection.scalar("SELECT COUNT(*) FROM tbInvStockCard").toLongLong();
    if (rows == 0) {
        std::puts("balance_recompute_bench: the target holds no stock card; make it with bench/make-large-db");
        return 0;
    }
    const char* backend = settings.backend == db::Backend::SQLite ? "SQLite" : "PostgreSQL";
    const double baseline = baselineMs(connection);
    const double first = runMs(connection, BalanceRun::Work::OnHand);
    const double steady = bench::medianMs([&] { runMs(connection, BalanceRun::Work::OnHand); }, 3);
    const double running = bench::medianMs([&] { runMs(connection, BalanceRun::Work::RunningBalances); }, 3);
    std::printf("balance_recompute_bench (%s, %lld stock-card rows): one window pass %.0f ms; recompute of "
                "every balance and running balance: first run %.0f ms (%.2fx), later runs %.0f ms (%.2fx); "
                "running balances alone %.0f ms (%.2fx); target at most 1.5x\n",
                backend, rows, baseline, first, first / baseline, steady, steady / baseline, running,
                running / baseline);
    return 0;
}
