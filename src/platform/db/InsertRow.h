#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {

class Connection;

// Column names and values of one row, in statement order.
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// Inserts one row into table (a code-chosen name) with every value bound.
void insertRow(Connection& connection, const QString& table, const ColumnValues& values);

// Inserts the row unless the table holds one of its key already, also one another transaction
// inserts meanwhile: false then, and nothing is written.
bool insertNewRow(Connection& connection, const QString& table, const QStringList& keyColumns,
                  const ColumnValues& values);

}  // namespace db
