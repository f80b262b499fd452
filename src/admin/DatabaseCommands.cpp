#include "admin/AdminTool.h"

#include "database/Schema.h"
#include "database/ledger/OpeningCounts.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/Retry.h"
#include "platform/signon/NewDatabase.h"

namespace admin {

void addDatabaseCommands() {
    addCommand({QStringLiteral("init"), QStringLiteral("[TARGET]"),
                QStringLiteral("create the inventory tables in a new database"),
                [](CommandContext& context) {
                    const db::ConnectionSettings target = commandTarget(context);
                    // A new SQLite file is the owner's only, and removed again when the tables fail.
                    signon::NewDatabase fresh(target);
                    database::Schema::create(fresh.connection());
                    fresh.keep();
                    context.out << "Created the inventory database at " << target.displayName()
                                << " (schema version " << database::Schema::currentVersion()
                                << ").\n";
                },
                QStringLiteral("On PostgreSQL, run it as the role every workstation signs on as: that role then\n"
                               "owns the tables, which is all the program needs of them (upgrade runs as it\n"
                               "too). The role must not be a superuser while workstations use it; it needs\n"
                               "only LOGIN, CONNECT and TEMPORARY on the database (a workstation's report rows\n"
                               "are temporary tables), and CREATE on the database (the schemas Password and\n"
                               "FixedAsset) and on its schema public (the tables, a collation and a function).\n"
                               "The owner of the database has all of these. init also makes the role reports\n"
                               "read through, which needs a superuser: give the role SUPERUSER for init only.\n"
                               "  CREATE ROLE inventory LOGIN PASSWORD '...';\n"
                               "  CREATE DATABASE inventory OWNER inventory;\n"
                               "  ALTER ROLE inventory SUPERUSER;    -- then init, then:\n"
                               "  ALTER ROLE inventory NOSUPERUSER;")});
    addCommand({QStringLiteral("upgrade"), QStringLiteral("[TARGET]"),
                QStringLiteral("bring a database made by an older program up to date"),
                [](CommandContext& context) {
                    const db::ConnectionSettings target = commandTarget(context);
                    const auto connection = openExistingDatabase(target, true);
                    const int before = database::Schema::upgrade(*connection);
                    // What the reports need and a restore lost (a superuser makes it again).
                    db::ReadOnlyReads::install(*connection);
                    const int now = database::Schema::currentVersion();
                    if (before == now)
                        context.out << target.displayName() << " is up to date (schema version "
                                    << now << ").\n";
                    else
                        context.out << "Upgraded " << target.displayName() << " from schema version "
                                    << before << " to " << now << ".\n";
                },
                QStringLiteral("Run it as the role every workstation signs on as. On PostgreSQL it also makes\n"
                               "whatever the reports need that is missing: their reader role and its grants,\n"
                               "which a database made before the reader, or restored on another server,\n"
                               "lacks. That needs a superuser once, as for init: give the role SUPERUSER for\n"
                               "the upgrade only.")});
    addCommand({QStringLiteral("opening-counts"), QStringLiteral("[TARGET]"),
                QStringLiteral("give stock that the stock card does not explain an opening count row"),
                [](CommandContext& context) {
                    const db::ConnectionSettings target = commandTarget(context);
                    const auto connection = openExistingDatabase(target, true);
                    const int written = db::retryOnConflict(*connection, [&] {
                        db::Transaction transaction(*connection);
                        const int rows = database::ledger::writeOpeningCounts(
                            *connection, connection->serverNow(), QStringLiteral("ADMIN"));
                        transaction.commit();
                        return rows;
                    });
                    context.out << "Wrote " << written << " opening count rows into " << target.displayName()
                                << ".\n";
                },
                QStringLiteral("An item whose on-hand quantity at a location has no stock-card row behind it\n"
                               "(stock carried over from elsewhere) gets a physical count row \"PC-OPENING\"\n"
                               "of that quantity, dated now, so that the stock card explains it.")});
}

}  // namespace admin
