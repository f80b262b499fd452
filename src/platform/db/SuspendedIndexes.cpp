/*
 * Drops a table's secondary indexes on construction, keeping each definition the dialect's query
 * gives, and restore runs those definitions again. Column 0 of that query is the index name and
 * column 1 its full creating statement.
 */
#include "platform/db/SuspendedIndexes.h"

#include "platform/db/Connection.h"

namespace db {

SuspendedIndexes::SuspendedIndexes(Connection& connection, const QString& table) : connection_(connection) {
    const Recordset indexes = connection.open(connection.dialect().secondaryIndexesQuery(), {table});
    for (int row = 0; row < indexes.recordCount(); ++row) {
        definitions_ << indexes.valueAt(row, 1).toString();
        // The name comes from the database's own catalogue.
        connection.executeScript(QStringLiteral("DROP INDEX %1").arg(indexes.valueAt(row, 0).toString()));
    }
}

void SuspendedIndexes::restore() {
    for (const QString& definition : std::as_const(definitions_))
        connection_.executeScript(definition);
    // Cleared so that a second restore runs nothing.
    definitions_.clear();
}

}  // namespace db
