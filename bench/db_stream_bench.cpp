// Reading the whole stock card forward: db::Cursor (Connection::stream) against a bare
// forward-only QSqlQuery loop, in time and in peak memory, with the Recordset snapshot's memory
// beside them. Each reading runs in a child process of its own, so that its peak memory is its
// own. Before anything is timed, each way of reading runs once and records every value it
// converted (SameWork.h): all must give the same rows and values.
// Usage: db_stream_bench [TARGET]   TARGET: the large database of bench/make-large-db (an SQLite
// file or a PostgreSQL connection string); an empty database, or none (a temporary SQLite
// file), gets 200,000 stock-card rows first.
// Targets: streamed time at most 1.3x the bare query; streamed memory flat: at most a few MiB
// above the bare query's (on SQLite both hold the session's page cache), where the snapshot
// grows with the rows.
#include "BenchDatabase.h"
#include "database/Schema.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kDefaultRows = 200000;
constexpr double kFlatMiB = 4;  // how far the streamed reading's peak may pass the bare one's
const char* kQuery =
    "SELECT LocationID, ItemID, TransDate, Quantity, RefNum, SummaryCode, NetCost, Balance "
    "FROM tbInvStockCard ORDER BY LocationID, ItemID, TransDate";

// Kilobytes of the process's current or peak resident memory (Linux).
long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

void fill(db::Connection& connection) {
    database::Schema::create(connection);
    db::Transaction transaction(connection);
    db::Statement insert(connection,
                         "INSERT INTO tbInvStockCard (StockCardID, LocationID, ItemID, TransDate, "
                         "Quantity, RefNum, ItemType, SummaryCode, NetCost, Balance) "
                         "VALUES (?, ?, ?, ?, ?, ?, 'P', ?, ?, ?)");
    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0));
    for (int i = 1; i <= kDefaultRows; ++i)
        insert.execute({i, QStringLiteral("%1").arg(i % 40, 2, 10, QChar('0')),
                        QString::number(100000 + i % 5000), start.addSecs(i * 97),
                        (i % 50) + 0.5, QStringLiteral("WD-%1").arg(i), i % 3 ? "WD" : "PU",
                        (i % 700) * 0.125, i % 1000});
    transaction.commit();
}

// What a timed reading does with a row's values: adds them up, so that none is left unread.
struct Tally {
    double sum = 0;
    inv::Decimal exact;

    void figure(double value) { sum += value; }
    void figure(const inv::Decimal& value) { exact += value; }
    template <typename Figure>
    void operator()(const QString& locationID, const QString& itemID, const QDateTime& transDate,
                    const Figure& quantity, const QString& refNum, const QString& summaryCode, const Figure& netCost,
                    const Figure& balance) {
        sum += locationID.size() + itemID.size() + transDate.isValid() + refNum.size() + summaryCode.size();
        figure(quantity);
        figure(netCost);
        figure(balance);
    }
};

// What the reading before the timed ones does with them: records every value as converted.
struct Record {
    bench::Digest& digest;

    static QVariant figure(double value) { return value; }
    static QVariant figure(const inv::Decimal& value) { return value.toDouble(); }
    template <typename Figure>
    void operator()(const QString& locationID, const QString& itemID, const QDateTime& transDate,
                    const Figure& quantity, const QString& refNum, const QString& summaryCode, const Figure& netCost,
                    const Figure& balance) {
        digest.addRow({locationID, itemID, transDate, figure(quantity), refNum, summaryCode, figure(netCost),
                       figure(balance)});
    }
};

// One reading, as a caller does it: every field of every row read once and converted.
template <typename Visit>
qint64 bare(QSqlDatabase& database, Visit& visit) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!query.exec(QString::fromLatin1(kQuery)))
        throw std::runtime_error(query.lastError().text().toStdString());
    qint64 rows = 0;
    while (query.next()) {
        ++rows;
        visit(query.value(0).toString(), query.value(1).toString(), query.value(2).toDateTime(),
              query.value(3).toDouble(), query.value(4).toString(), query.value(5).toString(),
              query.value(6).toDouble(), query.value(7).toDouble());
    }
    if (query.lastError().isValid())
        throw std::runtime_error(query.lastError().text().toStdString());
    return rows;
}

// The same through the Cursor, the fields found by name as the program's callers find them.
template <typename Visit>
qint64 streamed(db::Connection& connection, bool exact, Visit& visit) {
    db::Cursor rows = connection.stream(QString::fromLatin1(kQuery));
    qint64 count = 0;
    while (rows.next()) {
        ++count;
        if (exact)
            visit(rows.text(QStringLiteral("LocationID")), rows.text(QStringLiteral("ItemID")),
                  rows.dateTime(QStringLiteral("TransDate")), rows.decimal(QStringLiteral("Quantity")),
                  rows.text(QStringLiteral("RefNum")), rows.text(QStringLiteral("SummaryCode")),
                  rows.decimal(QStringLiteral("NetCost")), rows.decimal(QStringLiteral("Balance")));
        else
            visit(rows.text(QStringLiteral("LocationID")), rows.text(QStringLiteral("ItemID")),
                  rows.dateTime(QStringLiteral("TransDate")), rows.number(QStringLiteral("Quantity")),
                  rows.text(QStringLiteral("RefNum")), rows.text(QStringLiteral("SummaryCode")),
                  rows.number(QStringLiteral("NetCost")), rows.number(QStringLiteral("Balance")));
    }
    return count;
}

// One reading of the mode, the connection opened first (as neither side's time); its time
// and rows.
template <typename Visit>
std::pair<double, qint64> read(const QString& mode, const db::ConnectionSettings& settings, Visit& visit) {
    QElapsedTimer timer;
    if (mode == "bare") {
        QSqlDatabase database = bench::openBare(settings);
        timer.start();
        const qint64 rows = bare(database, visit);
        const double ms = timer.nsecsElapsed() / 1e6;
        database.close();
        return {ms, rows};
    }
    db::Connection connection(settings);
    timer.start();
    if (mode == "snapshot") {
        const qint64 rows = connection.open(QString::fromLatin1(kQuery)).recordCount();
        return {timer.nsecsElapsed() / 1e6, rows};
    }
    const qint64 rows = streamed(connection, mode == "exact", visit);
    return {timer.nsecsElapsed() / 1e6, rows};
}

// Child: one reading of the mode. Timed, it prints its time, rows and the peak memory it
// added; as the check, what it read ("N rows, checksum X").
int child(bool check, const QString& mode, const db::ConnectionSettings& settings) {
    try {
        if (check) {
            bench::Digest digest;
            Record record{digest};
            read(mode, settings, record);
            std::printf("%s\n", qPrintable(digest.text()));
            return 0;
        }
        const long before = statusKb("VmRSS:");
        Tally tally;
        const auto [ms, rows] = read(mode, settings, tally);
        std::printf("%.1f %lld %.1f %g\n", ms, static_cast<long long>(rows), (statusKb("VmHWM:") - before) / 1024.0,
                    tally.sum + tally.exact.toDouble());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(mode), e.what());
        return 1;
    }
}

// The output of one child run, or an empty text (and the failure said) when it failed.
QString runChild(const char* kind, const QString& mode, const QString& target) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kind), mode, target});
    process.waitForFinished(-1);
    const QString output = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || output.isEmpty()) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(mode), process.readAllStandardError().constData());
        return {};
    }
    return output;
}

struct Figures {
    bench::Figures time;
    long rows = 0;
    double peakMb = 0;
    int failures = 0;
};

// The modes' runs in turn (bare, streamed, exact, bare, ...).
std::vector<Figures> measure(const QStringList& modes, const QString& target, int runs) {
    std::vector<Figures> figures(modes.size());
    std::vector<std::vector<double>> times(modes.size());
    for (int run = 0; run < runs; ++run)
        for (int m = 0; m < modes.size(); ++m) {
            const QStringList parts = runChild("--child", modes[m], target).split(' ');
            if (parts.size() < 3) {
                ++figures[m].failures;
                continue;
            }
            times[m].push_back(parts[0].toDouble());
            figures[m].rows = parts[1].toLong();
            figures[m].peakMb = std::max(figures[m].peakMb, parts[2].toDouble());
        }
    for (int m = 0; m < modes.size(); ++m)
        if (!times[m].empty())
            figures[m].time = bench::figuresOf(times[m]);
    return figures;
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 4 && (args[1] == "--child" || args[1] == "--check"))
        return child(args[1] == "--check", args[2], db::ConnectionSettings::parse(args[3]));

    QTemporaryDir folder;
    QString target = args.value(1);
    if (target.isEmpty())
        target = QDir(folder.path()).filePath("stream.db");
    const bool sqlite = db::ConnectionSettings::parse(target).backend == db::Backend::SQLite;
    {
        // Its own file is made here; a target given stands already.
        db::Connection connection(db::ConnectionSettings::parse(target), args.value(1).isEmpty()
                                                                            ? db::Connection::Making::WhereMissing
                                                                            : db::Connection::Making::Never);
        if (!database::Schema::exists(connection))
            fill(connection);
        else
            bench::refuseUnfinished(connection);  // a target is read as it was made
    }
    // Every way of reading once, untimed: each must read the same rows and values.
    const QString bareRead = runChild("--check", "bare", target);
    const QString streamedRead = runChild("--check", "streamed", target);
    const QString exactRead = runChild("--check", "exact", target);
    std::printf("db_stream_bench (%s, %s, load %.1f)\n", sqlite ? "SQLite" : "PostgreSQL", qPrintable(bareRead),
                bench::load());
    if (bareRead.isEmpty() || streamedRead != bareRead || exactRead != bareRead) {
        std::printf("  NO RATIO: the readings differ or failed: bare [%s], Cursor [%s], exact [%s]\n",
                    qPrintable(bareRead), qPrintable(streamedRead), qPrintable(exactRead));
        return 1;
    }
    const double loadBefore = bench::load();
    const std::vector<Figures> timed = measure({"bare", "streamed", "exact"}, target, 3);
    const double loadAfter = bench::load();
    const Figures& b = timed[0];
    const Figures& s = timed[1];
    const Figures& e = timed[2];
    const Figures r = measure({"snapshot"}, target, 1)[0];
    const bench::Comparison streamedTime{s.time, b.time};
    const bench::Comparison exactTime{e.time, b.time};
    // A ratio only where every timed run read all the rows, as the check did.
    const auto ratio = [&](const Figures& reading, const bench::Comparison& c, const char* name) {
        if (reading.failures == 0 && b.failures == 0 && reading.rows == b.rows)
            return bench::describe(c, name, "bare QSqlQuery");
        char text[160];
        std::snprintf(text, sizeof text, "NO RATIO: %s %ld rows, %d failures; bare %ld rows, %d failures", name,
                      reading.rows, reading.failures, b.rows, b.failures);
        return std::string(text);
    };
    std::printf("  Cursor:                 %s  (target <= 1.30)  load %.1f-%.1f\n",
                ratio(s, streamedTime, "Cursor").c_str(), loadBefore, loadAfter);
    std::printf("  Cursor, exact decimals: %s\n", ratio(e, exactTime, "Cursor").c_str());
    std::printf("  peak memory: bare +%.1f MiB, Cursor +%.1f MiB, exact +%.1f MiB (target: at most %.0f MiB above "
                "the bare's%s), Recordset snapshot +%.1f MiB (%.1f ms)\n",
                b.peakMb, s.peakMb, e.peakMb, kFlatMiB, sqlite ? "; both hold the session's page cache" : "",
                r.peakMb, r.time.median);
    const bool fair = s.failures == 0 && e.failures == 0 && b.failures == 0 && r.failures == 0 &&
                      s.rows == b.rows && e.rows == b.rows && r.rows == b.rows;
    const bool flat = s.peakMb <= b.peakMb + kFlatMiB && e.peakMb <= b.peakMb + kFlatMiB;
    return fair && streamedTime.within(1.3) && flat ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("db_stream_bench", [&] { return measure(argc, argv); });
}
