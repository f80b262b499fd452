#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace database {

// A pick-list entry: the shown name, a run of blanks that keeps the key out of sight, and the
// key, which is read back as the entry's last ten characters, trimmed (keys have at most ten
// characters). The blank run always follows the name in full, so names of any length keep
// their key in the last ten characters.
inline constexpr int kPickListKeyWidth = 10;
inline constexpr int kPickListHideBlanks = 10;

inline QString pickListEntry(const QString& name, const QString& key, int blanks = 100) {
    return name + QString(qMax(blanks, kPickListHideBlanks), QLatin1Char(' ')) + key;
}

inline QString pickListKey(const QString& entry) {
    return entry.right(kPickListKeyWidth).trimmed();
}

// The name of an entry: the text before its blank run; an entry without one (a location name)
// is its own name.
inline QString pickListName(const QString& entry) {
    const int run = entry.indexOf(QString(kPickListHideBlanks, QLatin1Char(' ')));
    return (run < 0 ? entry : entry.left(run)).trimmed();
}

// A one-column list named column of the entries of rows holding (name, key).
inline db::Recordset pickListEntries(const db::Recordset& rows, const QString& column, int blanks = 100) {
    db::Recordset list({column});
    for (int row = 0; row < rows.recordCount(); ++row)
        list.addRow({pickListEntry(rows.valueAt(row, 0).toString(), rows.valueAt(row, 1).toString(), blanks)});
    return list;
}

}  // namespace database
