#include "platform/db/InsertRow.h"

#include "platform/db/Connection.h"

#include <QStringList>

namespace db {

void insertRow(Connection& connection, const QString& table, const ColumnValues& values) {
    QStringList columns;
    QStringList marks;
    Params params;
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        params << value;
    }
    connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       params);
}

}  // namespace db
