// Reading 100,000 rows through db::Recordset against a bare QSqlQuery loop on the same data.
// Usage: db_recordset_bench [POSTGRES_CONNECTION_STRING]   (default: a temporary SQLite file)
// Runs the two in turn and prints the min and median of five runs of each and their ratios
// (target: at most 1.3).
#include "BenchTiming.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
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

// Reads every value the way a caller of either API would: by index, converted.
double throughRecordset(db::Connection& connection) {
    QElapsedTimer timer;
    timer.start();
    db::Recordset rs = connection.open(kQuery);
    double sum = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        sum += rs.value(0).toString().size() + rs.value(1).toString().size();
        sum += rs.value(2).toDouble() + rs.value(3).toInt();
        sum += rs.value(4).toDateTime().isValid();
    }
    if (sum < 0)
        std::puts("");
    return timer.nsecsElapsed() / 1e6;
}

double throughQuery(const db::ConnectionSettings& settings) {
    QSqlDatabase database = settings.addQtDatabase("bare");
    database.open();
    double elapsed = 0;
    {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery query(database);
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        query.exec(kQuery);
        double sum = 0;
        while (query.next()) {
            sum += query.value(0).toString().size() + query.value(1).toString().size();
            sum += query.value(2).toDouble() + query.value(3).toInt();
            sum += query.value(4).toDateTime().isValid();
        }
        if (sum < 0)
            std::puts("");
        elapsed = timer.nsecsElapsed() / 1e6;
    }
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase("bare");
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const db::ConnectionSettings settings =
        argc > 1 ? db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]))
                 : db::ConnectionSettings::sqlite(QDir(folder.path()).filePath("bench.db"));
    db::Connection connection(settings);
    fill(connection);
    std::vector<double> recordset, bare;
    for (int run = 0; run < 5; ++run) {
        bare.push_back(throughQuery(settings));
        recordset.push_back(throughRecordset(connection));
    }
    const bench::Comparison reading{bench::figuresOf(recordset), bench::figuresOf(bare)};
    std::printf("recordset_read_100k  %s  %s (target <= 1.30)\n",
                settings.backend == db::Backend::SQLite ? "sqlite" : "postgresql",
                bench::describe(reading, "recordset", "bare query").c_str());
    return 0;
}
