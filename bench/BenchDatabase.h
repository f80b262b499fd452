#pragma once

// The database a benchmark works on: by default a new SQLite file in a temporary folder; given a
// PostgreSQL connection string as the first argument, a throwaway database created on that
// server and dropped at the end (or, when asked, the given database itself once it holds the
// schema, so that generated rows can be kept between runs). A throwaway one on SQLite is always
// the new file, whatever file is given: rows generated for one benchmark never land in a
// database others measure. The schema is created where it is
// missing. Beside the program's connection there is a plain Qt connection ("bare") to the
// same database, with the program's session settings, for the bare queries a benchmark
// compares against.
#include "SameWork.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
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
    if (!bare.open())
        throw std::runtime_error("bare connection: " + bare.lastError().text().toStdString());
    const bool postgres = settings.backend == db::Backend::PostgreSQL;
    if (postgres)
        execBare(bare, QStringLiteral("SELECT set_config('TimeZone', ?, false)"),
                 {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
    execBare(bare, db::Dialect(settings.backend).sessionSettings());
    if (!postgres)
        db::sqlite::registerFunctions(bare);
    return bare;
}

class BenchDatabase {
public:
    enum class OnServer { Throwaway, ReuseWithSchema };

    // name: the benchmark's short name ("po_register"), which names the file or database.
    BenchDatabase(int argc, char** argv, const QString& name, OnServer onServer = OnServer::Throwaway)
        : server_(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()) {
        if (!server_.isEmpty() && onServer == OnServer::Throwaway &&
            db::ConnectionSettings::parse(server_).backend != db::Backend::PostgreSQL)
            server_.clear();
        settings_ = server_.isEmpty()
                        ? db::ConnectionSettings::sqlite(
                              QDir(folder_.path()).filePath(QString(name).replace(QLatin1Char('_'), QLatin1Char('-')) +
                                                            QStringLiteral("-bench.db")))
                        : db::ConnectionSettings::parse(server_);
        connection_ = std::make_unique<db::Connection>(settings_);
        if (postgres() && (onServer == OnServer::Throwaway || !database::Schema::exists(*connection_))) {
            throwaway_ = QStringLiteral("inv_%1_bench_%2").arg(name).arg(QCoreApplication::applicationPid());
            connection_->executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(throwaway_));
            connection_.reset();
            settings_.database = throwaway_;
            connection_ = std::make_unique<db::Connection>(settings_);
        }
        if (!database::Schema::exists(*connection_))
            database::Schema::create(*connection_);
        bare_ = openBare(settings_);
    }
    ~BenchDatabase() {
        bare_.close();
        bare_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
        connection_.reset();
        if (!throwaway_.isEmpty())
            db::Connection(db::ConnectionSettings::parse(server_))
                .executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(throwaway_));
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    db::Connection& connection() { return *connection_; }
    const db::ConnectionSettings& settings() const { return settings_; }
    bool postgres() const { return settings_.backend == db::Backend::PostgreSQL; }
    const char* backendName() const { return postgres() ? "postgresql" : "sqlite"; }

    QSqlDatabase& bare() { return bare_; }

private:
    QString server_;
    QTemporaryDir folder_;
    db::ConnectionSettings settings_;
    std::unique_ptr<db::Connection> connection_;
    QString throwaway_;
    QSqlDatabase bare_;
};

}  // namespace bench
