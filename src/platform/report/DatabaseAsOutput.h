#pragma once

#include "platform/core/Error.h"

#include <QByteArray>
#include <QString>

namespace db {
struct ConnectionSettings;
}

namespace report {

// An output's name refused because writing there would destroy a database.
class DatabaseAsOutput : public inv::Error {
public:
    explicit DatabaseAsOutput(const QString& text) : inv::Error(-1, QStringLiteral("Report"), text) {}
};

// Refuses (DatabaseAsOutput) a report's output file named name in the open folder that would destroy a
// database: one of the files of the database given (null: none) there or still to come (such as
// its journal), found as the same name in the same folder or as the same file (a link to one
// included), or any SQLite database. The output is looked at in that folder only, never opened
// through a link; path is how the message names it, its control characters written out, so
// that the message stays one line.
void refuseDatabaseAsOutput(int folder, const QByteArray& name, const QString& path,
                            const db::ConnectionSettings* database);

}  // namespace report
