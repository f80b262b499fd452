#include "admin/AdminTool.h"

#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace admin {

namespace {

// "init [TARGET]": the target may follow the command as well as precede it.
db::ConnectionSettings initTarget(const CommandContext& context) {
    return context.arguments.isEmpty() ? context.target
                                       : db::ConnectionSettings::parse(context.arguments.first());
}

}  // namespace

void addDatabaseCommands() {
    addCommand({QStringLiteral("init"), QStringLiteral("[TARGET]"),
                QStringLiteral("create the inventory tables in a new database"),
                [](CommandContext& context) {
                    const db::ConnectionSettings target = initTarget(context);
                    db::Connection connection(target);
                    database::Schema::create(connection);
                    context.out << "Created the inventory database at " << target.displayName()
                                << " (schema version " << database::Schema::currentVersion()
                                << ").\n";
                }});
}

}  // namespace admin
