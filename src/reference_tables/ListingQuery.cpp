/*
 * Builds and runs the SQL for a reference-table list. codeListing assembles the query parts for a
 * plain code table. readListing appends to the select a prefix test on the description, a status
 * test and the chosen order, and binds the search text as parameters.
 */
#include "reference_tables/ListingQuery.h"

#include "platform/db/Connection.h"

namespace reference_tables {

db::Recordset readListing(db::Connection& connection, const ListingQuery& query,
                          const ListingFilter& filter) {
    // The active branch tests IS NULL explicitly because NOT (NULL = 'I') is not true, so a row
    // with a null status would otherwise appear in neither list.
    const QString status = filter.inactive
                               ? QStringLiteral("%1 = 'I'").arg(query.statusColumn)
                               : QStringLiteral("(%1 IS NULL OR NOT %1 = 'I')").arg(query.statusColumn);
    const QString sql = QStringLiteral("%1 WHERE %2 AND %3 ORDER BY %4")
                            .arg(query.select,
                                 db::Dialect::startsWithInsensitive(query.descriptionColumn), status,
                                 filter.byDescription ? query.orderByDescription : query.orderByCode);
    // The search text is trimmed and upper-cased, then given to startsWithParams to bind the
    // placeholders of the startsWithInsensitive test.
    return connection.open(sql, db::Dialect::startsWithParams(filter.searchText.trimmed().toUpper()));
}

ListingQuery codeListing(const QString& table, const QString& keyColumn,
                         const QString& descriptionColumn, const QString& statusColumn) {
    // The description order breaks ties by key. For example, table tbInvClassification with key
    // ItemClassificationID and description ItemClassificationName sorts by
    // "ItemClassificationName, ItemClassificationID" or by "ItemClassificationID".
    return {QStringLiteral("SELECT %1 AS Code, %2 AS Description, %3 AS Status FROM %4")
                .arg(keyColumn, descriptionColumn, statusText(statusColumn), table),
            descriptionColumn, statusColumn,
            QStringLiteral("%1, %2").arg(descriptionColumn, keyColumn), keyColumn};
}

QString statusText(const QString& statusColumn) {
    return QStringLiteral("CASE WHEN %1 = 'I' THEN 'Inactive' ELSE 'Active' END").arg(statusColumn);
}

}  // namespace reference_tables
