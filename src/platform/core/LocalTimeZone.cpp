/*
 * Points TZ at the system zone file unless TZ is already set.
 */
#include "platform/core/LocalTimeZone.h"

#include <QtGlobal>

namespace inv {

void readLocalTimeZoneOnce() {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

}  // namespace inv
