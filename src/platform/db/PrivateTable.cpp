#include "platform/db/PrivateTable.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace db {

void makePrivateCopy(Connection& connection, const QString& table) {
    if (connection.settings().backend == Backend::PostgreSQL) {
        // The temporary schema comes first in the search path: once made, the name means the
        // copy. Until then it means the shared table, whose columns the copy takes.
        connection.executeScript(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (LIKE %1)").arg(table));
        connection.notePrivateCopy();
        return;
    }
    // SQLite looks in its temp database before main. The copy is declared as the shared table
    // is, so its dates still read as dates.
    const QString definition =
        connection
            .scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {table})
            .toString();
    const QString create = QStringLiteral("CREATE TABLE");
    if (!definition.startsWith(create, Qt::CaseInsensitive))
        throw inv::Error(-1, QStringLiteral("PrivateTable"), QStringLiteral("The table %1 does not exist.").arg(table));
    connection.executeScript(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS") + definition.mid(create.size()));
    connection.notePrivateCopy();
}

}  // namespace db
