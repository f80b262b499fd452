#pragma once

#include <QString>
#include <vector>

namespace db {

// Where a statement's "?" marks are: outside its quoted texts and names.
std::vector<qsizetype> placeholders(const QString& sql);

}  // namespace db
