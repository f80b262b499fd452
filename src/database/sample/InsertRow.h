#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// Column name and value of one row to insert. An invalid date or date-time is written as null.
using Fields = std::vector<std::pair<QString, QVariant>>;

// Inserts one row into table (a code-chosen name) with every value bound.
void insertRow(db::Connection& connection, const QString& table, const Fields& fields);

}  // namespace database
