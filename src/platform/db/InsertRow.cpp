/*
 * Builds an INSERT with one "?" mark per column and binds each value in ColumnValues order;
 * insertNewRow adds an ON CONFLICT clause on the key columns and reports whether a row was
 * written.
 */
#include "platform/db/InsertRow.h"

#include "platform/db/Connection.h"

#include <QStringList>

namespace db {

namespace {

// Appends to params in column order, so mark n binds value n: {A:1, B:2} on T gives "INSERT INTO T
// (A, B) VALUES (?, ?)".
QString insertStatement(const QString& table, const ColumnValues& values, Params& params) {
    QStringList columns;
    QStringList marks;
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        params << value;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace

void insertRow(Connection& connection, const QString& table, const ColumnValues& values) {
    Params params;
    const QString sql = insertStatement(table, values, params);
    connection.execute(sql, params);
}

bool insertNewRow(Connection& connection, const QString& table, const QStringList& keyColumns,
                  const ColumnValues& values) {
    Params params;
    const QString sql = insertStatement(table, values, params) +
                        QStringLiteral(" ON CONFLICT (%1) DO NOTHING").arg(keyColumns.join(QStringLiteral(", ")));
    // A count of 0 means the conflict left the row out.
    return connection.execute(sql, params) > 0;
}

}  // namespace db
