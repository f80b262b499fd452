#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {

class Connection;

// Column names and values of one row, in statement order.
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// Inserts one row into table (a code-chosen name) with every value bound.
void insertRow(Connection& connection, const QString& table, const ColumnValues& values);

}  // namespace db
