#pragma once

#include <QString>

namespace test_support {

// Writes an SQLite database of another program at path: one table of its own ("notes"), no
// journal left; in write-ahead-log mode when asked (its header says so, and SQLite makes the log
// and its index beside it whenever the file is opened).
void writeAnotherProgramsDatabase(const QString& path, bool writeAheadLog = false);

}  // namespace test_support
