// The purchase-order register's list over 20,000 orders at 40 locations, for a buyer of five of
// them, against the bare query that finds the same orders without the names of locations and
// suppliers. Usage: po_register_bench [TARGET]
//   TARGET: a PostgreSQL connection string of a server where a throwaway database may be
//   created; default: a temporary SQLite file. The orders are generated here.
// Prints the median time of each list (unprocessed by entry, all by supplier), its bare query and
// their ratio (target: at most 3: the list reads eleven columns through two joins into a
// client-side recordset).
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kOrders = 20000;
constexpr int kLocations = 40;
constexpr int kSuppliers = 200;
const QString kBuyer = QStringLiteral("BENCH");

// Seven in ten orders complete, two unprocessed, one with back order.
QString stateOf(int order) {
    const int tenth = order % 10;
    return tenth < 7 ? QStringLiteral("P") : tenth < 9 ? QStringLiteral("U") : QStringLiteral("B");
}

void generateOrders(db::Connection& connection) {
    db::Transaction transaction(connection);
    for (int l = 1; l <= kLocations; ++l)
        connection.execute(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location, Status) VALUES (?, ?, 'A')"),
                           {QString::number(l), QStringLiteral("LOCATION %1").arg(l)});
    for (int s = 1; s <= kSuppliers; ++s)
        connection.execute(QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES (?, ?, 'A')"),
                           {QString::number(s), QStringLiteral("SUPPLIER %1").arg(kSuppliers - s, 3, 10, QLatin1Char('0'))});
    for (int l = 1; l <= 5; ++l)
        connection.execute(QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES (?, ?)"),
                           {kBuyer, QString::number(l * 7)});
    constexpr int batch = 250;
    const QDateTime start(QDate(2022, 1, 1), QTime(9, 0));
    for (int first = 1; first <= kOrders; first += batch) {
        QStringList rows;
        db::Params values;
        for (int i = first; i < first + batch && i <= kOrders; ++i) {
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
            values << i << QStringLiteral("PO-%1").arg(i, 6, 10, QLatin1Char('0'))
                   << QString::number(1 + (i * 7) % kSuppliers) << start.addSecs(qint64(i) * 3600)
                   << QString::number(1 + i % kLocations) << 1000.0 + i % 977 << QStringLiteral("MONTHLY")
                   << stateOf(i);
        }
        connection.execute(QStringLiteral("INSERT INTO tbInvPOHeader (RecordNumber, PONumber, SupplierID, "
                                          "OrderDate, LocationID, TotalCost, Remarks, OrderStatus) VALUES ") +
                               rows.join(", "),
                           values);
    }
    transaction.commit();
    connection.executeScript(QStringLiteral("ANALYZE"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("po_register"));
    db::Connection& connection = benchDatabase.connection();
    generateOrders(connection);

    const QString bareFrom = QStringLiteral(
        "SELECT RecordNumber, PONumber, OrderStatus FROM tbInvPOHeader WHERE LocationID IN "
        "(SELECT LocationID FROM tbInvUserLocation WHERE UserID = ?) ");
    const struct {
        const char* procedure;
        db::Recordset (*list)(db::Connection&, const QString&);
        QString bareSql;
    } lists[] = {
        {"sp_Inv_ListPOHeaderUnProcessed", database::sp_Inv_ListPOHeaderUnProcessed,
         bareFrom + QStringLiteral("AND COALESCE(OrderStatus, 'U') = 'U' ORDER BY RecordNumber")},
        {"sp_Inv_ListPOHeader_BySupplier", database::sp_Inv_ListPOHeader_BySupplier,
         bareFrom + QStringLiteral("ORDER BY SupplierID, PONumber")},
    };
    bool withinTarget = true;
    for (const auto& list : lists) {
        int rows = 0;
        const double listed = bench::medianMs([&] {
            rows = list.list(connection, kBuyer).recordCount();
        });
        const double bareMs =
            bench::medianMs([&] { bench::runBare(benchDatabase.bare(), list.bareSql, {kBuyer}); });
        const double ratio = listed / bareMs;
        withinTarget = withinTarget && ratio <= 3.0;
        std::printf("po_register_20k  %s  %-40s rows %d  list %.2f ms  bare %.2f ms  ratio %.2f (target <= 3.00)\n",
                    benchDatabase.backendName(), list.procedure, rows, listed, bareMs, ratio);
    }
    return withinTarget ? 0 : 1;
}
