#pragma once

#include <QString>

namespace test_support {

// Writes an SQLite database of another program at path: one table of its own, no journal left.
void writeAnotherProgramsDatabase(const QString& path);

}  // namespace test_support
