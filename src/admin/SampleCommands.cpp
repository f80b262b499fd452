/*
 * Registers load-sample, which opens the command's target as an existing database, loads the
 * sample hospital into it and reports the target by its display name.
 */
#include "admin/AdminTool.h"

#include "database/sample/SampleHospital.h"
#include "platform/db/Connection.h"

namespace admin {

void addSampleCommands() {
    addCommand({QStringLiteral("load-sample"), QStringLiteral("[TARGET]"),
                QStringLiteral("fill a new inventory database with a small sample hospital"),
                [](CommandContext& context) {
                    const db::ConnectionSettings target = commandTarget(context);
                    const auto connection = openExistingDatabase(target, true);
                    database::loadSampleHospital(*connection);
                    context.out << "Loaded the sample hospital into " << target.displayName()
                                << ".\n";
                }});
}

}  // namespace admin
