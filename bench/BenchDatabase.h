#pragma once

// The database a benchmark works on: by default a new SQLite file in a temporary folder; given a
// PostgreSQL connection string as the first argument, a throwaway database created on that
// server and dropped at the end (or, when asked, the given database itself once it holds the
// schema, so that generated rows can be kept between runs). The schema is created where it is
// missing. Beside the program's connection there is a plain Qt connection ("bare") to the
// same database, with the program's session settings, for the bare queries a benchmark
// compares against.
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace bench {

class BenchDatabase {
public:
    enum class OnServer { Throwaway, ReuseWithSchema };

    // name: the benchmark's short name ("po_register"), which names the file or database.
    BenchDatabase(int argc, char** argv, const QString& name, OnServer onServer = OnServer::Throwaway)
        : server_(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()) {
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
        bare_ = settings_.addQtDatabase(QStringLiteral("bare"));
        bare_.open();
        // The program's session settings and SQL functions, so that both sides run on the same terms.
        QSqlQuery(bare_).exec(connection_->dialect().sessionSettings());
        if (!postgres())
            db::sqlite::registerFunctions(bare_);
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

// Runs a bare query forward-only with its values bound in order and reads every value of every
// row, as the program's snapshot does; the number of rows read.
inline int runBare(QSqlDatabase& bare, const QString& sql, const QVariantList& values) {
    QSqlQuery query(bare);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        std::fprintf(stderr, "bare query failed: %s\n", qPrintable(query.lastError().text()));
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            query.value(column);
        ++rows;
    }
    return rows;
}

}  // namespace bench
