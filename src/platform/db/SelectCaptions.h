#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The output column names of a SELECT as written in its select list: the alias when there is
// one (quotes removed, blanks kept), else the column's own name. Empty when the statement is
// not a plain SELECT.
QStringList selectListNames(const QString& sql);

}  // namespace db
