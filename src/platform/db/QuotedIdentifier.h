#pragma once

#include <QString>

namespace db {

// A name written as an identifier, quoted ("..."), its double quotes doubled: whatever it holds,
// it stays one name in the statement.
inline QString quotedIdentifier(const QString& name) {
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace db
