/*
 * Prepares one SQL text once as a QSqlQuery, when the dialect keeps statements, and runs it again
 * for each call. Otherwise execute and open pass the text to the connection's own execute and
 * open. The prepared query goes back to the connection through dropStatement when the Statement is
 * destroyed.
 */
#include "platform/db/Statement.h"

#include "platform/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

Statement::Statement(Connection& connection, const QString& sql)
    : connection_(connection), sql_(sql) {
    // Runs before the dialect check, so it happens on both paths.
    connection_.prepareToRun();
    // Where the connection keeps no statement, each run is prepared for the schema as it stands.
    if (!connection_.dialect().keepsStatements())
        return;
    query_ = std::make_unique<QSqlQuery>(connection_.newQuery());
    if (!query_->prepare(sql_))
        connection_.fail(query_->lastError(), sql_);
}

Statement::~Statement() {
    if (query_)
        connection_.dropStatement(std::move(*query_));
}

void Statement::run(const QVariantList& params) {
    connection_.ensureReady();
    connection_.bind(*query_, params);
    if (!query_->exec())
        connection_.fail(query_->lastError(), sql_, params);
}

int Statement::execute(const QVariantList& params) {
    if (!query_)
        return connection_.execute(sql_, params);
    run(params);
    const int touched = query_->numRowsAffected();
    // The row count is read first, then finish releases the result so the prepared query can run
    // again.
    query_->finish();
    return touched;
}

Recordset Statement::open(const QVariantList& params) {
    if (!query_)
        return connection_.open(sql_, params);
    run(params);
    Recordset rows = connection_.readAll(*query_, sql_);
    query_->finish();
    return rows;
}

}  // namespace db
