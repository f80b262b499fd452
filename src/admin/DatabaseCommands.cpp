/*
 * Registers the init, upgrade and opening-counts commands. init and upgrade both call
 * targetAndSuperuser, which takes --superuser out of the arguments and then reads the target from
 * what is left. Both also run the reader step through asTheSuperusersStep, which renames a failed
 * superuser connection. init builds the schema in a new database, runs the reader step inside the
 * schema's creation and takes it back if anything fails. upgrade opens an existing database, runs
 * the reader step, upgrades the schema and reports what it changed. opening-counts writes opening
 * count rows in a transaction that is retried on conflict.
 */
#include "admin/AdminTool.h"

#include "database/Schema.h"
#include "database/ledger/OpeningCounts.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/ReaderStep.h"
#include "platform/db/Retry.h"
#include "platform/signon/NewDatabase.h"

#include <optional>

namespace admin {

namespace {

// "--superuser CONNECTION" among the command's arguments, taken out of them: a superuser's
// connection string for the server, whose database is always the target's.
std::optional<db::ConnectionSettings> takeSuperuser(CommandContext& context) {
    std::optional<db::ConnectionSettings> superuser;
    QStringList& args = context.arguments;
    // i moves on only past other arguments; after a removal it stays where it is, so
    // ["a","--superuser","host=x","b"] becomes ["a","b"] with i at "b".
    for (int i = 0; i < args.size();) {
        if (args[i] != QLatin1String("--superuser")) {
            ++i;
            continue;
        }
        // A second --superuser is refused instead of quietly replacing the first.
        if (superuser)
            throw WrongCommandLine(QStringLiteral("give --superuser once."));
        // The value is the next argument: --superuser given last, or followed by a blank word, is
        // refused before any parse is attempted.
        if (i + 1 >= args.size() || args[i + 1].trimmed().isEmpty())
            throw WrongCommandLine(QStringLiteral("--superuser needs a PostgreSQL connection string of a superuser."));
        superuser = db::ConnectionSettings::parse(args[i + 1]);
        if (superuser->backend != db::Backend::PostgreSQL)
            throw WrongCommandLine(QStringLiteral("--superuser takes a PostgreSQL connection string (\"host=... user=...\")."));
        // The option and its value are removed together, so commandTarget sees only the TARGET and
        // does not take the connection string for one.
        args.remove(i, 2);
    }
    return superuser;
}

// The target, and the superuser's connection given for it with --superuser (in its database).
struct TargetAndSuperuser {
    db::ConnectionSettings target;
    std::optional<db::ConnectionSettings> superuser;
};

TargetAndSuperuser targetAndSuperuser(CommandContext& context) {
    TargetAndSuperuser given;
    given.superuser = takeSuperuser(context);  // first: the TARGET is what remains
    given.target = commandTarget(context);
    if (given.superuser) {
        if (given.target.backend != db::Backend::PostgreSQL)
            throw WrongCommandLine(QStringLiteral("--superuser is for a PostgreSQL database; an SQLite file has no roles."));
        if (given.target.database.isEmpty())
            throw WrongCommandLine(QStringLiteral("with --superuser, name the database in the TARGET (dbname=...)."));
        // The superuser always connects to the target's database, whatever its own string named:
        // "dbname=postgres" in --superuser with TARGET "dbname=inventory" connects it to
        // inventory.
        given.superuser->database = given.target.database;
    }
    return given;
}

// The superuser's step (ReaderStep), run by `step`: that connection failing is named as the
// superuser's, for the target's own has worked.
template <typename Step>
auto asTheSuperusersStep(const TargetAndSuperuser& given, Step step) {
    try {
        return step();
    } catch (const inv::Error& e) {
        // Only connection failures are renamed; any other error, for example one from the role's
        // statements, is rethrown unchanged.
        if (e.kind() != inv::ErrorKind::Connection)
            throw;
        // The user part is left out when the superuser's string named no user. It is shown through
        // shownOnTerminal because it is text taken from the command line.
        const QString user = given.superuser->user.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" (user %1)").arg(shownOnTerminal(given.superuser->user));
        // The new error keeps the original's number, source and kind, so callers still treat it as
        // a connection failure; only the description is new.
        throw inv::Error(e.number(), e.source(),
                         QStringLiteral("The superuser's connection given with --superuser%1 failed: %2")
                             .arg(user, e.description()),
                         e.kind());
    }
}

const QString kSuperuserHelp = QStringLiteral(
    "Making the role that reports read through needs a PostgreSQL superuser, once: give a\n"
    "superuser's connection string with --superuser (\"host=... user=postgres\"; its database is\n"
    "the TARGET's). That connection does only this, with nothing of the program's role run, and\n"
    "the role itself is never made superuser.");

}  // namespace

void addDatabaseCommands() {
    addCommand({QStringLiteral("init"), QStringLiteral("[TARGET] [--superuser CONNECTION]"),
                QStringLiteral("create the inventory tables in a new database"),
                [](CommandContext& context) {
                    // Read before the new database is made, so a wrong command line creates
                    // nothing.
                    const TargetAndSuperuser given = targetAndSuperuser(context);
                    // A new SQLite file is the owner's only, and removed again when the tables fail.
                    signon::NewDatabase fresh(given.target);
                    fresh.run([&](db::Connection& connection) {
                        // Checked first, before any table exists, so a refused database is left as
                        // it was found.
                        database::Schema::refuseOtherEncoding(connection);
                        // The reader, its membership and set_config are changed last, once the
                        // tables are made but not yet committed, and taken back when what comes
                        // after fails: a failed init leaves the server as it found it.
                        std::optional<db::ReaderStep> reader;
                        // The reader is set up only for --superuser and before create, so the
                        // catch below can take back its changes whatever point create reached.
                        if (given.superuser)
                            reader.emplace(*given.superuser);
                        try {
                            // The reader's step runs in the callback that create is given, on the
                            // same connection as the tables.
                            database::Schema::create(connection, database::Schema::currentVersion(), [&] {
                                if (reader)
                                    asTheSuperusersStep(given, [&] { return reader->make(connection); });
                            });
                        } catch (const inv::Error& e) {
                            // If taking the step back fails too, the error that is thrown still
                            // carries the first failure's number, source and kind, and its
                            // description gains the undo's failure, so the cause of the failed
                            // init is not lost.
                            try {
                                if (reader)
                                    reader->undo();
                            } catch (const inv::Error& left) {
                                throw inv::Error(e.number(), e.source(),
                                                 e.description() + QStringLiteral(" What the superuser's step had "
                                                                                  "changed could not be taken back: ") +
                                                     left.description(),
                                                 e.kind());
                            }
                            // The original error is rethrown once the reader is undone, or when
                            // there was none, so fresh.run sees init fail.
                            throw;
                        }
                    });
                    // This line is reached only when run returned without throwing, so a failed
                    // init never keeps the new database.
                    fresh.keep();
                    context.out << "Created the inventory database at " << given.target.displayName()
                                << " (schema version " << database::Schema::currentVersion()
                                << ").\n";
                },
                QStringLiteral("On PostgreSQL, run it as the role every workstation signs on as: that role then\n"
                               "owns the tables, which is all the program needs of them (upgrade runs as it\n"
                               "too). The role is never a superuser; it needs only LOGIN, CONNECT and\n"
                               "TEMPORARY on the database (a workstation's report rows are temporary tables),\n"
                               "and CREATE on the database (the schemas Password and FixedAsset) and on its\n"
                               "schema public (the tables, a collation and a function). The owner of the\n"
                               "database has all of these:\n"
                               "  CREATE ROLE inventory LOGIN PASSWORD '...';\n"
                               "  CREATE DATABASE inventory OWNER inventory ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'\n"
                               "    TEMPLATE template0;\n"
                               "(the program keeps its texts in UTF8: init refuses a database in another encoding).\n") +
                    kSuperuserHelp});
    addCommand({QStringLiteral("upgrade"), QStringLiteral("[TARGET] [--superuser CONNECTION]"),
                QStringLiteral("bring a database made by an older program up to date"),
                [](CommandContext& context) {
                    const TargetAndSuperuser given = targetAndSuperuser(context);
                    const db::ConnectionSettings& target = given.target;
                    // needsSchema is set: a database without the inventory schema, or with one
                    // newer than the tool's, is refused before anything is changed.
                    const auto connection = openExistingDatabase(target, true);
                    // The reader step runs before the upgrade and, unlike in init, nothing takes
                    // it back if the upgrade then fails.
                    if (given.superuser)
                        asTheSuperusersStep(
                            given, [&] { return db::ReaderStep(*given.superuser).make(*connection); });
                    // The upgrade makes the indexes a restore could not build; then the grants of
                    // the reader, which a restore lost.
                    const database::Schema::Upgraded upgraded = database::Schema::upgrade(*connection);
                    db::ReadOnlyReads::install(*connection);
                    const int now = database::Schema::currentVersion();
                    const database::IndexesMade& indexes = upgraded.indexes;
                    // The messages do not exclude one another: an upgrade from an older version
                    // that also remade two differing indexes prints both the "Upgraded" line and
                    // the "Made again" line, and "up to date" is printed only when nothing was
                    // done.
                    if (upgraded.fromVersion == now && indexes.lacking.isEmpty() && indexes.differing.isEmpty())
                        context.out << target.displayName() << " is up to date (schema version "
                                    << now << ").\n";
                    if (upgraded.fromVersion != now)
                        context.out << "Upgraded " << target.displayName() << " from schema version "
                                    << upgraded.fromVersion << " to " << now << ".\n";
                    if (!indexes.lacking.isEmpty())
                        context.out << "Made the indexes that " << target.displayName()
                                    << " lacked: " << indexes.lacking.join(QStringLiteral(", ")) << ".\n";
                    if (!indexes.differing.isEmpty())
                        context.out << "Made again, as this program defines them, the indexes of "
                                    << target.displayName() << " that differed: "
                                    << indexes.differing.join(QStringLiteral(", ")) << ".\n";
                },
                QStringLiteral("Run it as the role every workstation signs on as. It makes every index of the\n"
                               "schema that the database lacks (a restore leaves out one it could not build),\n"
                               "and makes again each one that the database holds under the schema's name with\n"
                               "another definition, naming each. On PostgreSQL it also makes whatever the\n"
                               "reports need that is missing: their reader role and its grants, which a\n"
                               "database made before the reader, or restored on another server, lacks.\n") +
                    kSuperuserHelp});
    addCommand({QStringLiteral("opening-counts"), QStringLiteral("[TARGET]"),
                QStringLiteral("give stock that the stock card does not explain an opening count row"),
                [](CommandContext& context) {
                    const db::ConnectionSettings target = commandTarget(context);
                    const auto connection = openExistingDatabase(target, true);
                    // retryOnConflict may run the lambda more than once. Each attempt has its own
                    // transaction, so a conflicting attempt leaves no rows behind, and the count
                    // printed is the one from the attempt that committed.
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
