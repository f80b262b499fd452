/*
 * Hands out user-visible numbers inside the caller's transaction. nextNumber takes a key's maximum
 * plus one, under a named lock where the dialect has one. nextCounter increments a stored counter
 * row and reads it back. Both throw inv::Error when no transaction is open.
 */
#include "platform/db/Numbering.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace db {

namespace {
// Called first in both, so no lock is taken and no read runs outside a transaction.
void requireTransaction(const Connection& connection, const QString& what) {
    if (!connection.inTransaction())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("%1 must be taken inside a transaction.").arg(what));
}
}  // namespace

qint64 nextNumber(Connection& connection, const QString& table, const QString& keyExpression,
                  const QString& where, const QVariantList& params) {
    requireTransaction(connection, QStringLiteral("A new number of %1").arg(table));
    // Serialise the takers of this number until the transaction ends (SQLite's immediate
    // transaction already holds the one write lock).
    const QString lock = connection.dialect().lockName();
    // An empty lock name means the dialect needs none; the key is table and expression lowercased,
    // so "Orders" with "RecordNumber" and "orders" with "recordnumber" both lock
    // "orders.recordnumber".
    if (!lock.isEmpty())
        connection.open(lock, {table.toLower() + '.' + keyExpression.toLower()});
    // MAX over no rows is NULL, which COALESCE turns into 0, giving 1.
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(keyExpression, table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return connection.scalar(sql, params).toLongLong();
}

qint64 nextCounter(Connection& connection, const QString& table, const QString& counterColumn,
                   const QString& keyColumn, const QVariant& key) {
    requireTransaction(connection, QStringLiteral("A counter of %1").arg(table));
    // The update locks the row; the read in the same transaction sees our own increment.
    const int touched = connection.execute(
        QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 WHERE %3 = ?")
            .arg(table, counterColumn, keyColumn),
        {key});
    // No row matched the key, so there is no counter to read back.
    if (touched < 1)
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("No row of %1 holds the counter for '%2'.")
                             .arg(table, key.toString()));
    return connection
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(counterColumn, table, keyColumn),
                {key})
        .toLongLong();
}

}  // namespace db
