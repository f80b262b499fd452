// Reading 100,000 rows through db::Recordset against a bare QSqlQuery loop on the same data.
// Usage: db_recordset_bench [POSTGRES_CONNECTION_STRING]   (default: a temporary SQLite file; on the
// server a database of its own, made as its role and dropped at the end)
// Both read the same rows and values first (checked); then the two run in turn and it prints the
// min and median of five runs of each and their ratios (target: at most 1.3).
#include "BenchDatabase.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kRows = 100000;
const char* kQuery = "SELECT ItemID, ItemName, Quantity, Flag, TransDate FROM tbBenchRows";


void fill(db::Connection& connection) {
    connection.executeScript(
        "DROP TABLE IF EXISTS tbBenchRows;\n"
        "CREATE TABLE tbBenchRows (ItemID VARCHAR(20), ItemName VARCHAR(100), "
        "Quantity NUMERIC(19,5), Flag SMALLINT, TransDate TIMESTAMP);");
    db::Transaction transaction(connection);
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    db::Statement insert(connection, "INSERT INTO tbBenchRows VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < kRows; ++i)
        insert.execute({QString::number(100000 + i), QStringLiteral("Item name %1").arg(i), i * 0.25,
                        i % 2, start.addSecs(i * 60)});
    transaction.commit();
}

// Reads every value the way a caller of either API would: by index, converted; given a digest,
// records the values read.
void throughRecordset(db::Connection& connection, bench::Digest* digest) {
    db::Recordset rs = connection.open(kQuery);
    double sum = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        sum += rs.value(0).toString().size() + rs.value(1).toString().size();
        sum += rs.value(2).toDouble() + rs.value(3).toInt();
        sum += rs.value(4).toDateTime().isValid();
        if (digest)
            digest->addRow({rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4).toDateTime()});
    }
    if (sum < 0)
        std::puts("");
}

void throughQuery(QSqlDatabase& bare, bench::Digest* digest) {
    QSqlQuery query(bare);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!query.exec(kQuery))
        throw std::runtime_error("bare query: " + query.lastError().text().toStdString());
    double sum = 0;
    while (query.next()) {
        sum += query.value(0).toString().size() + query.value(1).toString().size();
        sum += query.value(2).toDouble() + query.value(3).toInt();
        sum += query.value(4).toDateTime().isValid();
        if (digest)
            digest->addRow({query.value(0), query.value(1), query.value(2), query.value(3), query.value(4).toDateTime()});
    }
    if (sum < 0)
        std::puts("");
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    // On a server, a database of its own, dropped at the end.
    bench::BenchDatabase database(argc, argv, QStringLiteral("recordset"));
    db::Connection& connection = database.connection();
    fill(connection);
    QSqlDatabase& bare = database.bare();
    const bench::Outcome reading = bench::compare([&](bench::Digest* digest) { throughRecordset(connection, digest); },
                                                  [&](bench::Digest* digest) { throughQuery(bare, digest); }, 5);
    std::printf("recordset_read_100k  %s  %s (target <= 1.30)\n",
                database.backendName(),
                bench::describe(reading, "recordset", "bare query").c_str());
    return reading.within(1.3) ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("db_recordset_bench", [&] { return measure(argc, argv); });
}
