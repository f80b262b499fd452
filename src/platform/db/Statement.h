#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <memory>

class QSqlQuery;

namespace db {

class Connection;

// A statement prepared once and run many times with new values, for as long as it lives: a loop
// over a document's lines prepares once here and sends one EXECUTE per line on PostgreSQL, however
// many other statements run between (Connection keeps only the ones it ran last prepared). On
// SQLite, which keeps no statement (Dialect::keepsStatements), each run prepares it anew.
//
//     db::Statement insertLine(connection,
//         "INSERT INTO tbInvRRDetails (RecordNumber, LineNumber, ItemID) VALUES (?, ?, ?)");
//     for (const Line& line : lines)
//         insertLine.execute({record, line.number, line.item});
//
// Values bind, and failures throw and doom the transaction, as with Connection::execute.
// The statement must not outlive its connection. DDL cannot be prepared (executeScript).
class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs the statement with these values; returns the number of rows it touched.
    int execute(const QVariantList& params = {});
    // Runs the query with these values and reads its rows into a snapshot.
    Recordset open(const QVariantList& params = {});

private:
    void run(const QVariantList& params);

    Connection& connection_;
    QString sql_;
    std::unique_ptr<QSqlQuery> query_;
};

}  // namespace db
