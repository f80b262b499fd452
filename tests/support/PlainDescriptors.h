#pragma once

// What a library in the process does to a database's files without a word to SQLite. Header-only.

#include "platform/db/SqliteFiles.h"

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

namespace test_support {

// Opens and closes a descriptor of every file of the database at mainPath that stands there.
inline void openAndCloseEveryFile(const QString& mainPath) {
    for (const QString& file : db::sqlite::databaseFiles(mainPath))
        if (const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC); descriptor >= 0)
            ::close(descriptor);
}

}  // namespace test_support
