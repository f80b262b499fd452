// Reading the whole stock card forward: db::Cursor (Connection::stream) against a bare
// forward-only QSqlQuery loop, in time and in peak memory, with the Recordset snapshot's memory
// beside them. Each reading runs in a child process of its own, so that its peak memory is its
// own.
// Usage: db_stream_bench [TARGET]   TARGET: the large database of bench/make-large-db (an SQLite
// file or a PostgreSQL connection string); an empty database, or none (a temporary SQLite
// file), gets 200,000 stock-card rows first.
// Targets: streamed time at most 1.3x the bare query; streamed memory flat (a few MiB, like
// the bare query's), where the snapshot grows with the rows.
#include "SameWork.h"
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
#include <cmath>
#include <cstdio>

namespace {

constexpr int kDefaultRows = 200000;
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

// One reading, as a caller does it: every field of every row converted.
struct Reading {
    double ms = 0;
    long rows = 0;
    double checksum = 0;  // the figures read, added up: the same for every way of reading
};

Reading bare(const db::ConnectionSettings& settings) {
    QSqlDatabase database = settings.addQtDatabase(QStringLiteral("bare"));
    database.open();
    Reading r;
    {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery query(database);
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        query.exec(QString::fromLatin1(kQuery));
        double sum = 0;
        while (query.next()) {
            ++r.rows;
            sum += query.value(0).toString().size() + query.value(1).toString().size();
            sum += query.value(2).toDateTime().isValid();
            sum += query.value(3).toDouble() + query.value(6).toDouble() + query.value(7).toDouble();
            sum += query.value(4).toString().size() + query.value(5).toString().size();
        }
        r.ms = timer.nsecsElapsed() / 1e6;
        r.checksum = sum;
        if (!query.isActive() || query.lastError().isValid())
            r.rows = -1;
    }
    database.close();
    return r;
}

Reading streamed(const db::ConnectionSettings& settings, bool exact) {
    db::Connection connection(settings);
    QElapsedTimer timer;
    timer.start();
    Reading r;
    db::Cursor rows = connection.stream(QString::fromLatin1(kQuery));
    double sum = 0;
    inv::Decimal total;
    while (rows.next()) {
        ++r.rows;
        sum += rows.text("LocationID").size() + rows.text("ItemID").size();
        sum += rows.dateTime("TransDate").isValid();
        if (exact)
            total += rows.decimal("Quantity") + rows.decimal("NetCost") + rows.decimal("Balance");
        else
            sum += rows.number("Quantity") + rows.number("NetCost") + rows.number("Balance");
        sum += rows.text("RefNum").size() + rows.text("SummaryCode").size();
    }
    r.ms = timer.nsecsElapsed() / 1e6;
    r.checksum = sum + total.toDouble();
    return r;
}

Reading snapshot(const db::ConnectionSettings& settings) {
    db::Connection connection(settings);
    QElapsedTimer timer;
    timer.start();
    const db::Recordset rows = connection.open(QString::fromLatin1(kQuery));
    return {timer.nsecsElapsed() / 1e6, rows.recordCount()};
}

// Child: one reading; prints its time, rows and the peak memory it added.
int child(const QString& mode, const db::ConnectionSettings& settings) {
    const long before = statusKb("VmRSS:");
    const Reading r = mode == "bare"       ? bare(settings)
                      : mode == "streamed" ? streamed(settings, false)
                      : mode == "exact"    ? streamed(settings, true)
                                           : snapshot(settings);
    std::printf("%.1f %ld %.1f %.17g\n", r.ms, r.rows, (statusKb("VmHWM:") - before) / 1024.0, r.checksum);
    return 0;
}

struct Figures {
    bench::Figures time;
    long rows = 0;
    double peakMb = 0;
    double checksum = 0;
    int failures = 0;
    // The same rows and figures as the other reading (their sums agreeing to 1e-7: exact decimals
    // add up otherwise than doubles).
    bool sameAs(const Figures& other) const {
        return rows == other.rows && std::abs(checksum - other.checksum) <= 1e-7 * std::max(1.0, std::abs(checksum));
    }
};

// One run of the mode in a child process of its own: its time, rows and peak memory.
bool runChild(const QString& mode, const QString& target, Figures& f, std::vector<double>& times) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {"--child", mode, target});
    process.waitForFinished(-1);
    const QStringList parts = QString::fromLatin1(process.readAllStandardOutput()).split(' ');
    if (parts.size() < 4 || parts[1].toLong() < 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(mode), process.readAllStandardError().constData());
        ++f.failures;
        return false;
    }
    times.push_back(parts[0].toDouble());
    f.rows = parts[1].toLong();
    f.peakMb = std::max(f.peakMb, parts[2].toDouble());
    f.checksum = parts[3].toDouble();
    return true;
}

// The modes' runs in turn (bare, streamed, exact, bare, ...).
std::vector<Figures> measure(const QStringList& modes, const QString& target, int runs) {
    std::vector<Figures> figures(modes.size());
    std::vector<std::vector<double>> times(modes.size());
    for (int run = 0; run < runs; ++run)
        for (int m = 0; m < modes.size(); ++m)
            runChild(modes[m], target, figures[m], times[m]);
    for (int m = 0; m < modes.size(); ++m)
        if (!times[m].empty())
            figures[m].time = bench::figuresOf(times[m]);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 4 && args[1] == "--child")
        return child(args[2], db::ConnectionSettings::parse(args[3]));

    QTemporaryDir folder;
    QString target = args.value(1);
    if (target.isEmpty())
        target = QDir(folder.path()).filePath("stream.db");
    {
        db::Connection connection(db::ConnectionSettings::parse(target));
        if (!database::Schema::exists(connection))
            fill(connection);
    }
    const std::vector<Figures> timed = measure({"bare", "streamed", "exact"}, target, 3);
    const Figures& b = timed[0];
    const Figures& s = timed[1];
    const Figures& e = timed[2];
    const Figures r = measure({"snapshot"}, target, 1)[0];
    const bench::Comparison streamed{s.time, b.time};
    const bench::Comparison exact{e.time, b.time};
    // A ratio only where both readings read the same rows and figures, without failure.
    const auto ratio = [&](const Figures& reading, const bench::Comparison& c, const char* name) {
        if (reading.failures == 0 && b.failures == 0 && reading.sameAs(b))
            return bench::describe(c, name, "bare QSqlQuery");
        char text[256];
        std::snprintf(text, sizeof text, "NO RATIO: %s %ld rows, checksum %.17g, %d failures; bare %ld rows, checksum "
                      "%.17g, %d failures", name, reading.rows, reading.checksum, reading.failures, b.rows, b.checksum,
                      b.failures);
        return std::string(text);
    };
    std::printf("db_stream_bench (%s, %ld stock-card rows, load %.1f)\n",
                db::ConnectionSettings::parse(target).backend == db::Backend::SQLite ? "SQLite" : "PostgreSQL",
                b.rows, bench::load());
    std::printf("  Cursor:                 %s  (target <= 1.30)\n", ratio(s, streamed, "Cursor").c_str());
    std::printf("  Cursor, exact decimals: %s\n", ratio(e, exact, "Cursor").c_str());
    std::printf("  peak memory: bare +%.1f MiB, Cursor +%.1f MiB, exact +%.1f MiB, Recordset snapshot +%.1f MiB "
                "(%.1f ms)\n",
                b.peakMb, s.peakMb, e.peakMb, r.peakMb, r.time.median);
    const bool fair = s.failures == 0 && e.failures == 0 && b.failures == 0 && s.sameAs(b) && e.sameAs(b) &&
                      r.rows == b.rows;
    return fair && streamed.within(1.3) ? 0 : 1;
}
