#pragma once

#include <QString>
#include <QStringList>

namespace db::sqlite {

// The tables of an SQLite file (SQLite's own aside), read for reading only: nothing is created
// beside the file, not even for one in write-ahead-log mode, and nothing in it changes.
struct TableNames {
    enum class Outcome {
        Read,
        Damaged,  // SQLite found the file damaged
        Unread,   // not read for another reason (no right to it, busy): the opening says why
    };
    Outcome outcome = Outcome::Unread;
    QStringList names;
};

TableNames readTableNames(const QString& path);

}  // namespace db::sqlite
