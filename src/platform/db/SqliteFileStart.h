#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace db::sqlite {

// The start of a file and its size, read through SQLite's own file layer. SQLite keeps one account
// of each file that its connections in this process hold, and a file it holds locks on stays open
// beneath them until they go; a descriptor the program opened and closed itself would drop every
// lock the process holds on that file (POSIX), and another process would then take the database
// for unused and delete its log under the connections still writing to it.
struct FileStart {
    qint64 size = 0;
    QByteArray bytes;  // up to the bytes asked for
};

// None when the file cannot be opened or read (the opening of the database then says why).
std::optional<FileStart> readFileStart(const QString& path, qint64 bytes);

}  // namespace db::sqlite
