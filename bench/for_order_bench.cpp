// The For Order list of a new order as the entry window gets it (the list procedure and the
// lines it becomes, in whole units) for one supplier's 2,000 items at the main warehouse and for
// every item there, against one bare set-based query computing the same figures.
// Usage: for_order_bench [TARGET]
//   TARGET: a database made by bench/make-large-db (a supplier of 2,000 of its items and some
//   orders are added for the run and removed at its end), or a PostgreSQL connection string of a
//   server where a throwaway database may be created; default: a temporary SQLite file. Without
//   the large data set a smaller one is generated here (50,000 items, 500,000 withdrawals).
// Runs each list and its bare query in turn; prints their min and median times and ratios
// (target: at most 3).
#include "BareForOrder.h"
#include "BenchDatabase.h"
#include "SavedRows.h"
#include "database/procedures/ForOrderItems.h"
#include "domain/ConsumptionPeriod.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/SqliteSupport.h"
#include "purchase_orders/ForOrderList.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

const QString kLocation = QStringLiteral("1");
const QString kSupplier = QStringLiteral("SBENCH");
constexpr int kSupplierItems = 2000;
// The last six months of the generated movements.
const purchase_orders::ForOrderPeriod kPeriod{QDate(2025, 7, 1), QDate(2025, 12, 31)};

// A smaller data set of the large one's shape: every item at the main warehouse, withdrawals
// over the period.
void generateItems(db::Connection& connection) {
    QRandomGenerator random(20261212);
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location, Status) VALUES (?, 'Main Warehouse', 'A')"),
                       {kLocation});
    // The site orders up to the ceiling, as the large data set's does, so that items are to order.
    db::insertRow(connection, QStringLiteral("tbHospitalInfo"),
                  {{"Company", "BENCH HOSPITAL"}, {"POMonthsToDeliver", 1}, {"MinimumOrAverage", 1}, {"SSL", 2}});
    db::BulkInsert suppliers(connection, QStringLiteral("tbInvSupplier"), {"SupplierID", "SupplierName", "Status"});
    for (int s = 1; s <= 200; ++s)
        suppliers.add({QStringLiteral("S%1").arg(s, 4, 10, QChar('0')), QStringLiteral("Supplier %1").arg(s), "A"});
    suppliers.finish();
    db::BulkInsert items(connection, QStringLiteral("tbInvMaster"),
                         {"ItemID", "ItemName", "SupplierID", "ListCost", "Packing", "ItemStatus"});
    db::BulkInsert invent(connection, QStringLiteral("tbInvent"),
                          {"LocationID", "ItemID", "OnHand", "MinStockLevel", "ItemStatus"});
    for (int i = 0; i < 50000; ++i) {
        const QString code = QString::number(100000 + i);
        items.add({code, QStringLiteral("Item %1").arg(i), QStringLiteral("S%1").arg(1 + random.bounded(200), 4, 10, QChar('0')),
                   1.0 + random.bounded(5000) / 100.0, i % 5 == 0 ? 100 : 1, i % 50 == 0 ? 1 : 0});
        invent.add({kLocation, code, random.bounded(500), 10, 0});
    }
    items.finish();
    invent.finish();
    db::BulkInsert card(connection, QStringLiteral("tbInvStockCard"),
                        {"LocationID", "ItemID", "TransDate", "Quantity", "RefNum", "ItemType", "SummaryCode"});
    const QDateTime start(kPeriod.start, QTime(8, 0));
    for (int row = 0; row < 500000; ++row)
        card.add({kLocation, QString::number(100000 + random.bounded(50000)),
                  start.addSecs(qint64(row) * 31), 1 + random.bounded(50), QStringLiteral("D%1").arg(row / 20),
                  "P", row % 3 == 0 ? "RT" : "WD"});
    card.finish();
    transaction.commit();
}

// The supplier of 2,000 items and some orders of the main warehouse, some by minimum stock, from
// the record number given on; all of it taken away again when the run is done, the items'
// suppliers put back.
void addSupplierAndOrders(db::Connection& connection, QSqlDatabase& bare, bench::LeftAsFound& changes) {
    if (!connection.open(QStringLiteral("SELECT 1 FROM tbInvSupplier WHERE SupplierID = ?"), {kSupplier}).isEmpty())
        throw std::runtime_error("refused: the target holds the benchmark's supplier of an earlier run, with its items and "
                                 "orders: make it again with bench/make-large-db");
    changes.changing(QStringLiteral("the supplier %1").arg(kSupplier), [&connection] {
        connection.execute(QStringLiteral("DELETE FROM tbInvSupplier WHERE SupplierID = ?"), {kSupplier});
    });
    bench::SavedRows(bare, QStringLiteral("tbInvMaster"), {QStringLiteral("ItemID")},
                     QStringLiteral("ItemID IN (SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID LIMIT %1)")
                         .arg(kSupplierItems),
                     {kLocation}, {QStringLiteral("SupplierID")})
        .putBackWhenDone(changes, QStringLiteral("the suppliers of %1 items").arg(kSupplierItems));
    const int first = connection.scalar(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) FROM tbInvPOHeader")).toInt() + 1;
    changes.changing(QStringLiteral("500 purchase orders from record %1").arg(first), [&connection, first] {
        db::Transaction transaction(connection);
        for (const char* table : {"tbInvPODetails", "tbInvPOHeader"})
            connection.execute(QStringLiteral("DELETE FROM %1 WHERE RecordNumber >= ?").arg(QLatin1String(table)), {first});
        transaction.commit();
        connection.executeScript(QStringLiteral("ANALYZE"));
    });
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES (?, 'Bench Supplier', 'A')"),
                       {kSupplier});
    connection.execute(QStringLiteral("UPDATE tbInvMaster SET SupplierID = ? WHERE ItemID IN (SELECT I.ItemID FROM tbInvent I "
                                      "WHERE I.LocationID = ? ORDER BY I.ItemID LIMIT %1)").arg(kSupplierItems),
                       {kSupplier, kLocation});
    db::BulkInsert headers(connection, QStringLiteral("tbInvPOHeader"), {"RecordNumber", "PONumber", "OrderDate", "LocationID", "OrderStatus"});
    db::BulkInsert lines(connection, QStringLiteral("tbInvPODetails"),
                         {"RecordNumber", "SequenceNumber", "ItemID", "Quantity", "Packing", "MinimumOrAverage"});
    const db::Recordset codes = connection.open(
        QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID LIMIT 10000"), {kLocation});
    for (int order = 0; order < 500; ++order) {
        headers.add({first + order, QStringLiteral("BENCH-%1").arg(first + order), QDateTime(QDate(2025, 1, 1).addDays(order / 2), QTime(9, 0)),
                     kLocation, "P"});
        for (int line = 1; line <= 20; ++line)
            lines.add({first + order, line, codes.valueAt((order * 20 + line) % codes.recordCount(), 0), 5, 1, line % 2});
    }
    headers.finish();
    lines.finish();
    transaction.commit();
    connection.executeScript(QStringLiteral("ANALYZE"));
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("for_order"), bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = benchDatabase.connection();
    const bool postgres = benchDatabase.postgres();
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt() == 0)
        generateItems(connection);
    QSqlDatabase& bare = benchDatabase.bare();
    bench::LeftAsFound changes(connection, "for_order_bench");
    addSupplierAndOrders(connection, bare, changes);
    const qint64 cardRows = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toLongLong();
    const qint64 itemCount = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toLongLong();

    const double months = domain::monthsBetween(kPeriod.start, kPeriod.end).toDouble();
    const int mode = database::forOrderMode(connection);
    // What each side gives of an item: its code, AMC and order quantity in whole units.
    int toOrder = 0;
    const auto recordProgram = [&](db::Recordset& lines, bench::Digest& digest) {
        toOrder = 0;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const purchase_orders::OrderLine line = purchase_orders::forOrderLine(lines);
            digest.addRow({line.itemID, line.avgCons.toDouble(), line.units.toDouble()});
            toOrder += line.units.sign() > 0 ? 1 : 0;
        }
    };
    // The same figures in one query, of one supplier's items or of every item.
    const auto runBare = [&](bool oneSupplier, bench::Digest* digest) {
        QVariantList values = bench::bareForOrderValues(mode, months, kLocation, QDateTime(kPeriod.start, QTime(0, 0)),
                                                        QDateTime(kPeriod.end.addDays(1), QTime(0, 0)))
                              << kLocation;
        if (oneSupplier)
            values << kSupplier;
        const QString sql = bench::bareForOrderQuery(QString(), QString(),
                                                     oneSupplier ? QStringLiteral("AND M.SupplierID = ?") : QString(),
                                                     QStringLiteral("F.ItemName, F.ItemID"));
        std::function<void(const QSqlQuery&)> record;
        if (digest)
            record = [&](const QSqlQuery& row) {
                digest->addRow({row.value(QStringLiteral("ItemID")), row.value(QStringLiteral("AMC")),
                                bench::forOrderUnits(row.value(QStringLiteral("ForOrder")))});
            };
        bench::runBare(bare, sql, values, record);
    };

    bool withinTarget = true;
    for (const bool oneSupplier : {true, false}) {
        int rows = 0;
        qint64 units = 0;  // the lines in whole units, as the entry window takes them
        const int runs = oneSupplier ? 5 : 3;
        const bench::Outcome list = bench::compare(
            [&](bench::Digest* digest) {
                db::Recordset lines = purchase_orders::loadForOrderList(connection, kLocation,
                                                                        oneSupplier ? kSupplier : QString(), kPeriod);
                rows = lines.recordCount();
                if (digest) {
                    recordProgram(lines, *digest);
                    return;
                }
                for (lines.moveFirst(); !lines.eof(); lines.moveNext())
                    units += purchase_orders::forOrderLine(lines).units.sign();
            },
            [&](bench::Digest* digest) { runBare(oneSupplier, digest); }, runs);
        // Where nothing is to be ordered the order quantity is not measured: no ratio.
        const bool exercised = toOrder > 0;
        withinTarget = withinTarget && exercised && list.within(3.0);
        std::printf("for_order_list  %s  mode %d  %-14s items %lld  stock-card rows %lld  lines %d, %d to order  %s  "
                    "(target <= 3.00)%s\n",
                    postgres ? "postgresql" : "sqlite", mode, oneSupplier ? "one supplier" : "every item", itemCount,
                    cardRows, rows, toOrder, bench::describe(list, "list", "bare").c_str(),
                    exercised ? "" : "  NOTHING TO ORDER: the order quantity is not exercised");
    }
    return withinTarget ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("for_order_bench", [&] { return measure(argc, argv); });
}
