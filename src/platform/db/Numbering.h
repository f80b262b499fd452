#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

class Connection;

// New record numbers and document counters: the numbers users see. Both must run inside the
// caller's transaction (they throw otherwise): the number stays reserved for that transaction
// until it commits, so two workstations can never receive the same one. Takers of one table's
// number therefore wait for each other's commit; keys nobody sees (stock-card and audit rows)
// come from the database instead.

// The highest value of keyExpression in table (rows matching the optional where clause, with
// its bound params) plus one; 1 for no rows. keyExpression and where are code-chosen SQL, e.g.
// "RecordNumber" or "CAST(LocationID AS INTEGER)".
qint64 nextNumber(Connection& connection, const QString& table, const QString& keyExpression,
                  const QString& where = QString(), const QVariantList& params = {});

// Adds one to counterColumn of the row of table whose keyColumn equals key and returns the new
// value (a null counter counts as 0). Throws when there is no such row.
qint64 nextCounter(Connection& connection, const QString& table, const QString& counterColumn,
                   const QString& keyColumn, const QVariant& key);

}  // namespace db
