#include "database/RowsBeyondInit.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/QuotedIdentifier.h"

#include <QHash>

namespace database {

namespace {

struct TableRows {
    QString name;  // "tbInvSupplier", "Password.tbPasswordMain"
    qint64 rows = 0;
};

// Every table of the database and its parts, by its name in lower case (PostgreSQL gives its
// names so).
QHash<QString, TableRows> tableRows(db::Connection& connection) {
    QHash<QString, TableRows> tables;
    const db::Recordset names = connection.open(connection.dialect().tablesQuery());
    for (int row = 0; row < names.recordCount(); ++row) {
        const QString part = names.valueAt(row, 0).toString();
        const QString table = names.valueAt(row, 1).toString();
        const QString name = part.isEmpty() ? table : part + '.' + table;
        const QString quoted = part.isEmpty() ? db::quotedIdentifier(table)
                                              : db::quotedIdentifier(part) + '.' + db::quotedIdentifier(table);
        tables.insert(name.toLower(),
                      {name, connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted)).toLongLong()});
    }
    return tables;
}

// The rows of a database as init leaves it: made again in memory, so that they are what this
// program's init makes.
QHash<QString, TableRows> newDatabaseRows() {
    db::Connection fresh(db::ConnectionSettings::sqlite(QStringLiteral(":memory:")));
    Schema::create(fresh);
    return tableRows(fresh);
}

}  // namespace

QStringList rowsBeyondInit(db::Connection& connection) {
    const QHash<QString, TableRows> made = newDatabaseRows();
    const QHash<QString, TableRows> held = tableRows(connection);
    QStringList beyond;
    for (auto table = held.begin(); table != held.end(); ++table) {
        const auto ofNew = made.find(table.key());
        const qint64 surplus = table->rows - (ofNew == made.end() ? 0 : ofNew->rows);
        if (surplus > 0)
            beyond << QStringLiteral("%1 (%2 %3)")
                          .arg(ofNew == made.end() ? table->name : ofNew->name)
                          .arg(surplus)
                          .arg(surplus == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    }
    beyond.sort(Qt::CaseInsensitive);
    return beyond;
}

}  // namespace database
