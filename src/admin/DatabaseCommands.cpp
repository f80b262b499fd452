#include "admin/AdminTool.h"

#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace admin {

void addDatabaseCommands() {
    addCommand({QStringLiteral("init"), QStringLiteral("[TARGET]"),
                QStringLiteral("create the inventory tables in a new database"),
                [](CommandContext& context) {
                    const db::ConnectionSettings target = commandTarget(context);
                    db::Connection connection(target);
                    database::Schema::create(connection);
                    context.out << "Created the inventory database at " << target.displayName()
                                << " (schema version " << database::Schema::currentVersion()
                                << ").\n";
                }});
}

}  // namespace admin
