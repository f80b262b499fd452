#pragma once

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace db {

using Params = QVariantList;

// One open database connection: the program's stand-in for the ADO connection that the
// sign-on component hands over. Every value reaches SQL as a bound parameter ("?").
// Not copyable; use it from the thread that opened it.
class Connection {
public:
    explicit Connection(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a statement; returns the number of rows it touched.
    int execute(const QString& sql, const Params& params = {});
    // Runs a query and reads every row into a client-side snapshot.
    Recordset open(const QString& sql, const Params& params = {});
    // The first column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Runs one of the database's procedures by name.
    Recordset call(const QString& procedure, const Params& args = {});

    // Seconds a statement may run (or wait for a lock) before it fails.
    int commandTimeout() const { return commandTimeout_; }
    void setCommandTimeout(int seconds);

    // The server's clock.
    QDateTime serverNow();

    const Dialect& dialect() const { return dialect_; }
    const ConnectionSettings& settings() const { return settings_; }
    QString serverName() const;
    bool inTransaction() const { return transactionDepth_ > 0; }

    // Statements with no parameters, run as plain text (DDL cannot be prepared on PostgreSQL).
    void executeScript(const QString& statements);

private:
    friend class Transaction;
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    QSqlQuery run(const QString& sql, const Params& params);
    [[noreturn]] void fail(const QSqlError& error, const QString& sql) const;
    void configureSession();

    ConnectionSettings settings_;
    Dialect dialect_;
    QString name_;
    QSqlDatabase database_;
    int commandTimeout_ = 120;
    int transactionDepth_ = 0;
    bool rollbackOnly_ = false;
};

// A unit of work: begins on construction, rolls back unless commit() was called. Nested
// transactions join the outermost; a nested one left without commit dooms the whole unit.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace db
