/*
 * Builds one INSERT with a ? for each field, in the order given, and binds every value; only the
 * table and column names enter the SQL text.
 */
#include "database/sample/InsertRow.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace database {

namespace {
// An invalid QDateTime, and also an invalid QDate, becomes a typed null date-time, so an empty
// date is stored as null; both cases bind as a date-time.
QVariant bindable(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDateTime && !value.toDateTime().isValid())
        return QVariant(QMetaType(QMetaType::QDateTime));
    if (value.metaType().id() == QMetaType::QDate && !value.toDate().isValid())
        return QVariant(QMetaType(QMetaType::QDateTime));
    return value;
}
}  // namespace

void insertRow(db::Connection& connection, const QString& table, const Fields& fields) {
    QStringList columns;
    QStringList marks;
    db::Params values;
    // Columns, marks and values grow in step, so the nth mark binds the nth column's value.
    for (const auto& [column, value] : fields) {
        columns << column;
        marks << QStringLiteral("?");
        values << bindable(value);
    }
    connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")),
                                marks.join(QStringLiteral(", "))),
                       values);
}

}  // namespace database
