// The document registers' lists as the registers read them at opening (receiving reports,
// returns, transfers, unprocessed purchase orders) for a user of five locations, each against
// its own SQL run bare (the same text and values through a plain forward-only QSqlQuery reading
// every value), with the history of posted documents as it is and doubled.
// Usage: register_bench [TARGET]
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string; its 50,000 documents of each kind are used, the doubled history is added for the
//   run and removed afterwards, LeftAsFound.h); default: a temporary SQLite file with 50,000 documents of each
//   kind generated here (or, for a PostgreSQL server, a throwaway database).
// Targets: each list at most 2x its bare SQL (min and median), and the list's time changing by
// less than 10% when the history doubles: a register costs what is open, not what was posted.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "admin/GeneratedDocuments.h"
#include "database/procedures/OrderLists.h"
#include "database/procedures/Procedures.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "receiving/ReceivingDocuments.h"
#include "stock_movements/TransferDocuments.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QString kUser = QStringLiteral("BENCHREG");
// Runs of each side per measurement: a list takes about a millisecond, so a measurement spans a
// second or so and a short stall of the machine moves its median little.
constexpr int kRuns = 301;

struct Register {
    const char* name;
    std::function<db::Recordset()> list;  // as the register reads it
    db::Query query;            // the same SQL and values
};

// Locations, suppliers and items for a database that has none.
void addMasterData(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::BulkInsert locations(connection, "tbInvLocation", {"LocationID", "Location", "Status"});
    for (int l = 1; l <= 40; ++l)
        locations.add({QString::number(l), QStringLiteral("Ward %1").arg(l), "A"});
    locations.finish();
    db::BulkInsert suppliers(connection, "tbInvSupplier", {"SupplierID", "SupplierName", "Status"});
    for (int s = 1; s <= 200; ++s)
        suppliers.add({QStringLiteral("S%1").arg(s, 4, 10, QChar('0')), QStringLiteral("Supplier %1").arg(s), "A"});
    suppliers.finish();
    db::BulkInsert items(connection, "tbInvMaster", {"ItemID", "ItemName", "ListCost"});
    for (int i = 0; i < 5000; ++i)
        items.add({QString::number(100000 + i), QStringLiteral("Item %1").arg(i), 1 + i % 97});
    items.finish();
    transaction.commit();
}

// Five locations spread over the hospital, for the benchmark's user, taken away again when the
// run is done.
void addUserLocations(db::Connection& connection, bench::LeftAsFound& changes) {
    const db::Recordset locations =
        connection.open(QStringLiteral("SELECT LocationID FROM tbInvLocation ORDER BY LocationID"));
    changes.changing(QStringLiteral("the locations of the user %1").arg(kUser), [&connection] {
        connection.execute(QStringLiteral("DELETE FROM tbInvUserLocation WHERE UserID = ?"), {kUser});
    });
    db::Transaction transaction(connection);
    for (int n = 0; n < 5; ++n)
        connection.execute(QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES (?, ?)"),
                           {kUser, locations.valueAt((n * 7 + 3) % locations.recordCount(), 0)});
    transaction.commit();
}

qint64 nextRecordNumber(db::Connection& connection, const char* table) {
    return connection.scalar(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM %1").arg(table))
        .toLongLong();
}

// Fresh statistics after bulk work: on SQLite as the program keeps them; on PostgreSQL the dead
// rows of removed documents are cleared too, so that no autovacuum runs beside the next
// measurement (the document tables alone: the program's role may vacuum only its own).
void refreshStatistics(db::Connection& connection) {
    if (connection.dialect().backend() == db::Backend::PostgreSQL)
        connection.executeScript(QStringLiteral("VACUUM ANALYZE tbInvRRHeader, tbInvRRDetails, tbInvWithdrawHeader, "
                                                "tbInvWithdrawDetails, tbInvPOHeader, tbInvPODetails, tbInvUserLocation"));
    else
        connection.refreshStatistics();
}

// The documents from these record numbers on (header and line tables).
void removeDocumentsFrom(db::Connection& connection, qint64 firstRR, qint64 firstTransfer, qint64 firstOrder) {
    db::Transaction transaction(connection);
    const struct {
        const char* table;
        qint64 first;
    } tables[] = {{"tbInvRRDetails", firstRR},      {"tbInvRRHeader", firstRR},
                  {"tbInvWithdrawDetails", firstTransfer}, {"tbInvWithdrawHeader", firstTransfer},
                  {"tbInvPODetails", firstOrder},   {"tbInvPOHeader", firstOrder}};
    for (const auto& t : tables)
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE RecordNumber >= ?").arg(t.table), {t.first});
    transaction.commit();
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("register"),
                                       bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = benchDatabase.connection();
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader")).toInt() == 0) {
        if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt() == 0)
            addMasterData(connection);
        admin::generateDocuments(connection, {});
    }
    bench::LeftAsFound changes(connection, "register_bench");
    addUserLocations(connection, changes);
    refreshStatistics(connection);
    const int history = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader")).toInt();

    const Register registers[] = {
        {"receiving reports",
         [&] { return receiving::openDocuments(connection, "PU", kUser, "A"); },
         receiving::openDocumentsQuery("PU", kUser, "A")},
        {"returns", [&] { return receiving::openDocuments(connection, "RS", kUser, "A"); },
         receiving::openDocumentsQuery("RS", kUser, "A")},
        {"transfers", [&] { return stock_movements::openTransfers(connection, kUser, "A"); },
         stock_movements::openTransfersQuery(kUser, "A")},
        {"purchase orders",
         [&] { return database::sp_Inv_ListPOHeaderUnProcessed(connection, kUser); },
         database::listPOHeaderUnProcessedQuery(kUser)},
    };
    // Each list and its SQL bare, checked to give the same rows and values in the same order first.
    const auto measure = [&] {
        std::vector<bench::Outcome> figures;
        for (const Register& r : registers)
            figures.push_back(bench::compare(
                [&](bench::Digest* digest) {
                    const db::Recordset rows = r.list();
                    if (digest)
                        digest->addRows(rows);
                },
                [&](bench::Digest* digest) {
                    bench::runBare(benchDatabase.bare(), r.query.sql, r.query.params, digest);
                },
                kRuns));
        return figures;
    };
    measure();  // the pages the lists read, in memory
    const std::vector<bench::Outcome> before = measure();
    std::vector<int> rows;
    for (const Register& r : registers)
        rows.push_back(r.list().recordCount());

    const qint64 firstRR = nextRecordNumber(connection, "tbInvRRHeader");
    const qint64 firstTransfer = nextRecordNumber(connection, "tbInvWithdrawHeader");
    const qint64 firstOrder = nextRecordNumber(connection, "tbInvPOHeader");
    const int doubled = changes.changing(
        QStringLiteral("the history of posted documents doubled (receiving reports and returns from record %1, "
                       "transfers from %2, purchase orders from %3)")
            .arg(firstRR)
            .arg(firstTransfer)
            .arg(firstOrder),
        [&connection, firstRR, firstTransfer, firstOrder] {
            removeDocumentsFrom(connection, firstRR, firstTransfer, firstOrder);
            refreshStatistics(connection);
        });
    admin::generateDocuments(connection, {.perKind = history, .openEvery = 0});
    refreshStatistics(connection);
    const std::vector<bench::Outcome> after = measure();
    changes.putBack(doubled);
    // The history as it was, measured again: the change is against both measurements, so that
    // a drift of the machine's speed during the run does not pass for one.
    const std::vector<bench::Outcome> beforeAgain = measure();

    bool withinTarget = true;
    for (std::size_t r = 0; r < std::size(registers); ++r) {
        const bench::Figures& was = before[r].timing.program;
        const bench::Figures& doubled = after[r].timing.program;
        const bench::Figures& again = beforeAgain[r].timing.program;
        const double minChange = 2 * doubled.min / (was.min + again.min) - 1;
        const double medianChange = 2 * doubled.median / (was.median + again.median) - 1;
        // The list back at its earlier time once the added history is gone.
        const double backMin = again.min / was.min - 1;
        const double backMedian = again.median / was.median - 1;
        withinTarget = withinTarget && before[r].within(2.0) && after[r].within(2.0) && beforeAgain[r].within(2.0) &&
                       std::abs(minChange) < 0.10 && std::abs(medianChange) < 0.10 && std::abs(backMin) < 0.10 &&
                       std::abs(backMedian) < 0.10;
        std::printf("register  %s  %-17s rows %d\n", benchDatabase.backendName(), registers[r].name, rows[r]);
        std::printf("  history %6d:  %s\n", history, bench::describe(before[r], "list", "its SQL bare").c_str());
        std::printf("  history %6d:  %s\n", 2 * history, bench::describe(after[r], "list", "its SQL bare").c_str());
        std::printf("  history %6d:  %s  (again)\n", history,
                    bench::describe(beforeAgain[r], "list", "its SQL bare").c_str());
        if (!before[r].fair() || !after[r].fair() || !beforeAgain[r].fair()) {
            std::printf("  change of the list when history doubles: none, a measurement gave no ratio\n");
            continue;
        }
        std::printf("  change of the list when history doubles: %+.1f%%/%+.1f%% (min/median; target: ratios <= 2.00, "
                    "change under 10%%)\n",
                    100 * minChange, 100 * medianChange);
        std::printf("  the list again against before the history doubled: %+.1f%%/%+.1f%% (min/median; target: under 10%%)\n",
                    100 * backMin, 100 * backMedian);
    }
    return withinTarget ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("register_bench", [&] { return measure(argc, argv); });
}
