// The batch selling-price update's computation (sp_Inv_ComputeSellingPrice: the proposed prices
// of every row awaiting review, one location at a time) on a bench/make-large-db database with
// one item-location row in ten marked, against one bare set-based statement computing the same
// prices for all of them at once. Before each run of either side the proposals are emptied
// (untimed), so both write every row; afterwards both must leave the same proposals. The two
// sides run in turn; min and median of each are printed with their ratios (target: at most 2).
// Usage: selling_price_compute_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string). The run marks the rows (every tenth item of each location, and no other) and, at its
//   end, puts the marks back as they were and empties the proposals.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "SavedRows.h"
#include "database/procedures/PriceUpdateProcedures.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/SqliteSupport.h"

#include <QSqlError>
#include <cstdio>

namespace {

// One row in ten of every location marked, and no other: the items whose place in their
// location's key order is a multiple of ten. The number marked.
int markOneRowInTen(db::Connection& connection) {
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("UPDATE tbInvent SET PriceStatusIn = NULL, PriceStatusOut = NULL "
                                      "WHERE PriceStatusIn = 'N' OR PriceStatusOut = 'N'"));
    const int marked = connection.execute(QStringLiteral(
        "UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' WHERE EXISTS (SELECT 1 FROM "
        "(SELECT LocationID, ItemID, ROW_NUMBER() OVER (PARTITION BY LocationID ORDER BY ItemID) AS Place "
        "FROM tbInvent) R WHERE R.LocationID = tbInvent.LocationID AND R.ItemID = tbInvent.ItemID "
        "AND R.Place % 10 = 0)"));
    transaction.commit();
    return marked;
}

// The same prices of every marked row in one statement, by the computation's own SELECT.
QString bareCompute() {
    return QStringLiteral("INSERT INTO tbInvComputedPrice (LocationID, ItemID, NewPriceIn, NewPriceOut) %1")
        .arg(database::proposedPricesSql(QStringLiteral("1 = 1")));
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "selling_price_compute_bench"))
        return 0;
    bench::BenchDatabase database(argc, argv, QStringLiteral("selling_price"),
                                  bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = database.connection();
    database::Schema::upgrade(connection);  // a database made before the computation's tables
    bench::LeftAsFound changes(connection, "selling_price_compute_bench");
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvComputedPrice")).toInt() > 0)
        throw std::runtime_error("the target holds proposed prices awaiting review, which the run would empty");
    // The rows marked before are put back at the end, after the run's marks and proposals are gone.
    bench::SavedRows(database.bare(), QStringLiteral("tbInvent"), {QStringLiteral("LocationID"), QStringLiteral("ItemID")},
                     QStringLiteral("PriceStatusIn IS NOT NULL OR PriceStatusOut IS NOT NULL"), {})
        .putBackWhenDone(changes, QStringLiteral("the price review marks"));
    changes.changing(QStringLiteral("one item-location row in ten marked for review, and proposed prices"), [&connection] {
        db::Transaction transaction(connection);
        connection.execute(QStringLiteral("DELETE FROM tbInvComputedPrice"));
        connection.execute(QStringLiteral("UPDATE tbInvent SET PriceStatusIn = NULL, PriceStatusOut = NULL "
                                          "WHERE PriceStatusIn = 'N' OR PriceStatusOut = 'N'"));
        transaction.commit();
    });
    const int marked = markOneRowInTen(connection);
    const database::SellingPriceBasis basis{.vatPercent = inv::Decimal(12), .fromListCost = false};
    const int rows = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent")).toInt();
    if (marked == 0 || marked < rows / 11)
        throw std::runtime_error(QStringLiteral("%1 of %2 rows marked: not one in ten; make the target with "
                                                "bench/make-large-db").arg(marked).arg(rows).toStdString());
    const auto empty = [&] { connection.execute(QStringLiteral("DELETE FROM tbInvComputedPrice")); };
    // Both sides must leave the same proposals.
    const auto proposals = [&](bench::Digest& digest) {
        digest.addRows(connection.open(QStringLiteral("SELECT LocationID, ItemID, NewPriceIn, NewPriceOut "
                                                      "FROM tbInvComputedPrice ORDER BY LocationID, ItemID")));
    };
    const bench::Outcome c = bench::compare(
        [&](bench::Digest* digest) {
            database::sp_Inv_ComputeSellingPrice(connection, basis);
            if (digest)
                proposals(*digest);
        },
        [&](bench::Digest* digest) {
            bench::inBareTransaction(database.bare(), [&] { bench::execBare(database.bare(), bareCompute(), {0, 12}); });
            if (digest)
                proposals(*digest);
        },
        5, bench::Digest::Order::Kept, empty);
    std::printf("selling_price_compute %s: %d of %d rows marked; %lld proposals\n  %s  (target <= 2.00)\n",
                database.backendName(), marked, rows, c.program.rows(), bench::describe(c).c_str());
    return c.within(2) ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("selling_price_compute_bench", [&] { return measure(argc, argv); });
}
