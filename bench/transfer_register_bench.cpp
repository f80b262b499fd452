// The stock-transfer register's list over 20,000 transfers of five lines each at 40 locations,
// one in fifty still open, for a user of five locations, against the bare query that finds the
// same open transfers and the sums of their lines, without the names of the locations.
// Usage: transfer_register_bench [TARGET]
//   TARGET: a PostgreSQL connection string of a server where a throwaway database may be
//   created; default: a temporary SQLite file. The transfers are generated here.
// Prints the median time of the list, of its bare query and their ratio (target: at most 3: the
// list joins the two locations and reads into a client-side recordset).
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "platform/db/Connection.h"
#include "stock_movements/TransferDocuments.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kTransfers = 20000;
constexpr int kLinesEach = 5;
constexpr int kLocations = 40;
constexpr int kItems = 2000;
const QString kUser = QStringLiteral("BENCH");

void generateTransfers(db::Connection& connection) {
    db::Transaction transaction(connection);
    for (int l = 1; l <= kLocations; ++l)
        connection.execute(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location, Status, IsWareHouse, "
                                          "isDispensingArea) VALUES (?, ?, 'A', 0, 0)"),
                           {QString::number(l), QStringLiteral("LOCATION %1").arg(l)});
    for (int l = 1; l <= 5; ++l)
        connection.execute(QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES (?, ?)"),
                           {kUser, QString::number(l * 7)});
    for (int i = 1; i <= kItems; ++i)
        connection.execute(QStringLiteral("INSERT INTO tbInvMaster (ItemID, ItemName, AverageCost) VALUES (?, ?, 1)"),
                           {QString::number(100000 + i), QStringLiteral("ITEM %1").arg(i)});
    constexpr int batch = 200;
    const QDateTime start(QDate(2022, 1, 1), QTime(9, 0));
    for (int first = 1; first <= kTransfers; first += batch) {
        QStringList headers, lines;
        db::Params headerValues, lineValues;
        for (int t = first; t < first + batch && t <= kTransfers; ++t) {
            headers << QStringLiteral("(?, ?, ?, ?, ?, 0, ?)");
            headerValues << t << QString::number(1 + t % kLocations) << QString::number(1 + (t * 7 + 3) % kLocations)
                         << start.addSecs(qint64(t) * 600) << QStringLiteral("WD-%1").arg(t)
                         << (t % 50 == 0 ? QVariant(QString()) : QVariant(QStringLiteral("P")));
            for (int l = 1; l <= kLinesEach; ++l) {
                lines << QStringLiteral("(?, ?, ?, ?, ?)");
                lineValues << t << l << QString::number(100001 + (t * 13 + l * 101) % kItems) << 2 + l << 1.25 * l;
            }
        }
        connection.execute(QStringLiteral("INSERT INTO tbInvWithdrawHeader (RecordNumber, LocationID, TargetLocationID, "
                                          "TransDate, TransNum, CorrectionEntry, Status) VALUES ") + headers.join(", "),
                           headerValues);
        connection.execute(QStringLiteral("INSERT INTO tbInvWithdrawDetails (RecordNumber, LineNumber, ItemID, "
                                          "Quantity, UnitCost) VALUES ") + lines.join(", "),
                           lineValues);
    }
    transaction.commit();
    connection.executeScript(QStringLiteral("ANALYZE"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("transfer_register"));
    db::Connection& connection = benchDatabase.connection();
    generateTransfers(connection);

    const QString bareSql = QStringLiteral(
        "SELECT RecordNumber, TransNum, TransDate, (SELECT SUM(D.Quantity * D.UnitCost) "
        "FROM tbInvWithdrawDetails D WHERE D.RecordNumber = H.RecordNumber) "
        "FROM tbInvWithdrawHeader H "
        "WHERE (Status IS NULL OR Status = '') AND LocationID IN "
        "(SELECT LocationID FROM tbInvUserLocation WHERE UserID = ?) "
        "ORDER BY LocationID, TargetLocationID, TransNum");
    int rows = 0;
    const double listed = bench::medianMs([&] {
        rows = stock_movements::openTransfers(connection, kUser, QStringLiteral("A")).recordCount();
    });
    const double bareMs = bench::medianMs([&] { bench::runBare(benchDatabase.bare(), bareSql, {kUser}); });
    const double ratio = listed / bareMs;
    std::printf("transfer_register_20k  %s  rows %d  list %.2f ms  bare %.2f ms  ratio %.2f (target <= 3.00)\n",
                benchDatabase.backendName(), rows, listed, bareMs, ratio);
    return ratio <= 3.0 ? 0 : 1;
}
