#include "platform/signon/WorkstationDatabase.h"

#include <QFileInfo>

namespace signon {

// A link at the name that leads nowhere is no missing file: the check of the files names it.
bool isMissingFile(const db::ConnectionSettings& settings) {
    return settings.backend == db::Backend::SQLite && settings.sqlitePath != QLatin1String(":memory:") &&
           !QFileInfo::exists(settings.sqlitePath) && !QFileInfo(settings.sqlitePath).isSymLink();
}

}  // namespace signon
