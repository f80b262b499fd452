#include "platform/signon/WorkstationDatabase.h"

#include <QFileInfo>

namespace signon {

bool isMissingFile(const db::ConnectionSettings& settings) {
    return settings.backend == db::Backend::SQLite &&
           settings.sqlitePath != QLatin1String(":memory:") && !QFileInfo::exists(settings.sqlitePath);
}

}  // namespace signon
