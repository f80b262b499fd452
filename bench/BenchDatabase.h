#pragma once

// The database a benchmark works on: by default a new SQLite file in a temporary folder; given a
// PostgreSQL connection string as the first argument, a throwaway database created on that
// server and dropped at the end (ThrowawayDatabase; or, when asked, the given database itself once it holds the
// schema, so that generated rows can be kept between runs). A throwaway one on SQLite is always
// the new file, whatever file is given: rows generated for one benchmark never land in a
// database others measure. The schema is created where it is
// missing. Beside the program's connection there is a plain Qt connection ("bare") to the
// same database, with the program's session settings, for the bare queries a benchmark
// compares against; or, where asked, on SQLite to a new file of its own made alike, so that
// nothing the program does to its file's log (folding it at rest) touches the bare side's, and
// the bare side's writes nothing of the program's.
#include "LeftAsFound.h"
#include "SameWork.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/QuotedIdentifier.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/ReaderStep.h"
#include "platform/db/StartupOptions.h"
#include "platform/db/SqliteSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cstdio>
#include <memory>
#include <optional>

namespace bench {

// A benchmark of the large database, run without one (as bench/run runs every program first):
// says it is skipped, which is no failure.
inline bool skippedWithoutLargeDatabase(int argc, const char* program) {
    if (argc >= 2)
        return false;
    std::printf("%s: needs a database made by bench/make-large-db (skipped)\n", program);
    return true;
}

// A plain Qt connection to the database on the program's terms, so that both sides run alike: on
// PostgreSQL the session in the workstation's time zone (bound date-times travel as its local
// time, as the program's do), the dialect's session settings, and on SQLite the program's SQL
// functions. Throws when it cannot be opened.
inline QSqlDatabase openBare(const db::ConnectionSettings& settings, const QString& name = QStringLiteral("bare")) {
    QSqlDatabase bare = settings.addQtDatabase(name);
    const bool postgres = settings.backend == db::Backend::PostgreSQL;
    if (!db::openWith(bare, postgres ? db::startupOptions(settings) : db::sqliteStartupOptions(5000)))
        throw std::runtime_error("bare connection: " + bare.lastError().text().toStdString());
    if (postgres)
        execBare(bare, QStringLiteral("SELECT set_config('TimeZone', ?, false)"),
                 {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
    execBare(bare, db::Dialect(settings.backend).sessionSettings());
    if (!postgres)
        db::sqlite::registerFunctions(bare);
    return bare;
}

// The PostgreSQL server as a superuser, for what only a superuser may do (a new database's report
// reader, and dropping it again): INVENTORY_BENCH_PG_SUPERUSER, which must be set, as the program
// refuses the target's role were it one.
inline db::ConnectionSettings benchSuperuser() {
    const QString superuser = qEnvironmentVariable("INVENTORY_BENCH_PG_SUPERUSER");
    if (superuser.isEmpty())
        throw std::runtime_error("A database of the benchmark's own needs its report reader: set "
                                 "INVENTORY_BENCH_PG_SUPERUSER to a superuser's connection string of the server.");
    db::ConnectionSettings settings = db::ConnectionSettings::parse(superuser);
    settings.superusersOwnStep = true;  // runs nothing of the benchmark's role
    return settings;
}

// A database of a benchmark's own on a PostgreSQL server, made as a site's is: by the target's
// role, which owns it, and given its report reader through a superuser's connection; dropped with
// its reader when it goes, also when the making failed. A run refuses while the server holds one
// of the same benchmark that a run did not drop.
class ThrowawayDatabase {
public:
    ThrowawayDatabase(const QString& server, const QString& benchmark)
        : server_(server), superuser_(benchSuperuser()), name_(QStringLiteral("inv_%1_bench_").arg(benchmark)) {
        db::Connection connection(db::ConnectionSettings::parse(server_));
        const db::Recordset left = connection.open(
            QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, ?) ORDER BY datname"), {name_});
        if (!left.isEmpty())
            throw std::runtime_error(QStringLiteral("refused: the server holds %1, left by a run that did not drop it "
                                                    "(or one running now): drop it and its role %1_report_reader")
                                         .arg(left.valueAt(0, 0).toString())
                                         .toStdString());
        name_ += QString::number(QCoreApplication::applicationPid());
        connection.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name_));
        try {
            db::ConnectionSettings inDatabase = superuser_;
            inDatabase.database = name_;
            db::ReaderStep(inDatabase).make(connection);
            reader_ = db::ReadOnlyReads::readerName(name_);
        } catch (...) {
            dropOrSay();
            throw;
        }
    }
    ~ThrowawayDatabase() { dropOrSay(); }
    ThrowawayDatabase(const ThrowawayDatabase&) = delete;
    ThrowawayDatabase& operator=(const ThrowawayDatabase&) = delete;

    const QString& name() const { return name_; }

private:
    void dropOrSay() noexcept {
        try {
            drop();
        } catch (const std::exception& e) {
            detail::notPutBack().push_back(
                QStringLiteral("the database %1 could not be dropped: %2").arg(name_, QString::fromUtf8(e.what())));
        }
    }
    // The reader belongs to the server, not to the database: it goes too. Each statement runs alone.
    void drop() {
        db::Connection superuser(superuser_);
        superuser.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        if (!reader_.isEmpty())
            superuser.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::quotedIdentifier(reader_)));
    }

    QString server_;
    db::ConnectionSettings superuser_;  // first of all: nothing is made without it
    QString name_;
    QString reader_;
};

class BenchDatabase {
public:
    enum class OnServer { Throwaway, ReuseWithSchema };
    // Where the bare connection works on SQLite: on the program's file, or on a file of its own.
    enum class BareFile { Shared, OwnOnSqlite };

    // name: the benchmark's short name ("po_register"), which names the file or database. A given
    // database is refused when a run left it changed (LeftAsFound.h).
    BenchDatabase(int argc, char** argv, const QString& name, OnServer onServer = OnServer::Throwaway,
                  BareFile bareFile = BareFile::Shared)
        : server_(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()) {
        if (!server_.isEmpty() && onServer == OnServer::Throwaway &&
            db::ConnectionSettings::parse(server_).backend != db::Backend::PostgreSQL)
            server_.clear();
        settings_ = server_.isEmpty() ? db::ConnectionSettings::sqlite(newFile(name, QStringLiteral("-bench.db")))
                                      : db::ConnectionSettings::parse(server_);
        connection_ = std::make_unique<db::Connection>(settings_, db::Connection::Making::WhereMissing);
        if (postgres() && (onServer == OnServer::Throwaway || !database::Schema::exists(*connection_))) {
            connection_.reset();
            throwaway_.emplace(server_, name);
            settings_.database = throwaway_->name();
            connection_ = std::make_unique<db::Connection>(settings_);
        }
        if (!database::Schema::exists(*connection_))
            database::Schema::create(*connection_);
        else if (!server_.isEmpty())
            refuseUnfinished(*connection_);
        db::ConnectionSettings bareSettings = settings_;
        bareApart_ = !postgres() && bareFile == BareFile::OwnOnSqlite;
        if (bareApart_) {
            bareSettings = db::ConnectionSettings::sqlite(newFile(name, QStringLiteral("-bare-bench.db")));
            db::Connection making(bareSettings, db::Connection::Making::WhereMissing);
            database::Schema::create(making);
        }
        bare_ = openBare(bareSettings);
    }
    ~BenchDatabase() {
        bare_.close();
        bare_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
        connection_.reset();
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    db::Connection& connection() { return *connection_; }
    const db::ConnectionSettings& settings() const { return settings_; }
    bool postgres() const { return settings_.backend == db::Backend::PostgreSQL; }
    const char* backendName() const { return postgres() ? "postgresql" : "sqlite"; }

    QSqlDatabase& bare() { return bare_; }
    // Whether the bare connection works on a database of its own (BareFile::OwnOnSqlite on SQLite).
    bool bareApart() const { return bareApart_; }

private:
    // A file in the temporary folder named after the benchmark.
    QString newFile(const QString& name, const QString& ending) const {
        return QDir(folder_.path()).filePath(QString(name).replace(QLatin1Char('_'), QLatin1Char('-')) + ending);
    }

    QString server_;
    QTemporaryDir folder_;
    std::optional<ThrowawayDatabase> throwaway_;  // dropped after the connections to it close
    db::ConnectionSettings settings_;
    bool bareApart_ = false;
    std::unique_ptr<db::Connection> connection_;
    QSqlDatabase bare_;
};

}  // namespace bench
