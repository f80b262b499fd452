#pragma once

#include <QString>
#include <sys/stat.h>

// What this process has open of SQLite databases. Where the system refuses open-file-description
// locks (SqliteLocks.h), SQLite's locks are POSIX locks, held by the process for each file: closing
// any descriptor of a file drops every lock its connections hold on it, and another process may
// then take the database for unused and delete its log under them.
namespace db::sqlite {

// While alive, the database at mainPath counts as open in this process (once for each
// connection).
class DatabaseInUse {
public:
    explicit DatabaseInUse(QString mainPath);
    ~DatabaseInUse();
    DatabaseInUse(const DatabaseInUse&) = delete;
    DatabaseInUse& operator=(const DatabaseInUse&) = delete;

private:
    QString mainPath_;
};

// Whether the file (as fstat or stat found it) is one of the files of a database open in this
// process: its main file, a part or a journal of one.
bool openInThisProcess(const struct stat& file);

// Takes a descriptor the program opened of a file open in this process: it is never closed (that
// would drop the locks of the connections), but kept open until the process ends.
void keepOpen(int descriptor);

// Closes a descriptor, unless its file is open in this process: then it is kept open (keepOpen).
void closeUnlessInUse(int descriptor);

}  // namespace db::sqlite
