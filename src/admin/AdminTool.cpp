/*
 * Runs the inventory-admin command line. Commands put themselves into one shared list through
 * addCommand, and runAdminTool reads the leading options (only --database is known), finds the
 * command by name and runs it with a CommandContext. It turns what the command throws into exit
 * codes. Commands use commandTarget to choose between a TARGET they were given and the --database
 * one, and openExistingDatabase to open a database that already exists after checking its schema.
 */
#include "admin/AdminTool.h"

#include "database/Schema.h"
#include "platform/core/ControlCharacters.h"
#include "platform/core/Error.h"
#include "platform/core/ShellWord.h"
#include "platform/db/Connection.h"
#include "platform/signon/WorkstationDatabase.h"

#include <new>

namespace admin {

namespace {

// These are the process exit codes. Code 2 covers bad command lines, including a WrongCommandLine
// thrown from inside a command.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;

void printUsage(QTextStream& stream) {
    stream << "usage: inventory-admin [--database TARGET] COMMAND [ARGUMENTS]\n"
           << "       inventory-admin --help\n"
           << "TARGET is a PostgreSQL connection string (\"host=... port=... dbname=... user=...\"\n"
           << "or a postgresql:// URI) or an SQLite file path; a path that reads as a connection\n"
           << "string is given as ./PATH. Without it the workstation's configured database is used.\n"
           << "\ncommands:\n";
    // Commands are listed in the order they were added. Each newline in the details gains six
    // spaces, so text over several lines stays aligned under the summary.
    for (const Command& c : commands()) {
        stream << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
        if (!c.details.isEmpty())
            stream << "      " << QString(c.details).replace('\n', QStringLiteral("\n      ")) << '\n';
    }
}

// This check is used both before the command name and as a command's first argument, where it
// prints that command's own usage.
bool isHelp(const QString& argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
           argument == QLatin1String("help");
}

}  // namespace

// The list is a function-local static, so it exists from the first addCommand call onward.
std::vector<Command>& commands() {
    static std::vector<Command> list;
    return list;
}

void addCommand(Command command) { commands().push_back(std::move(command)); }

// Lets a command take one TARGET as its only argument. For example, "cmd b.db" gives b.db, and a
// bare "cmd" gives the --database or configured target. "--database a.db cmd b.db" is refused
// because two databases were named.
db::ConnectionSettings commandTarget(const CommandContext& context) {
    const QStringList& args = context.arguments;
    if (args.size() > 1)
        throw WrongCommandLine(QStringLiteral("give one TARGET at most: %1 arguments were given.").arg(args.size()));
    if (args.isEmpty())
        return context.target;
    // Options are read only before the command name, so an option written after it is reported
    // here as unknown.
    if (args.first().startsWith('-'))
        throw WrongCommandLine(QStringLiteral("unknown option '%1' (a TARGET follows --database or the command).")
                                   .arg(args.first()));
    const db::ConnectionSettings named = db::ConnectionSettings::parse(args.first());
    if (context.targetGiven)
        throw WrongCommandLine(QStringLiteral("two databases were given, %1 by --database and %2 after the command: "
                                              "give one.")
                                   .arg(context.target.displayName(), named.displayName()));
    return named;
}

// Line breaks are shown as well as other control characters.
QString shownOnTerminal(const QString& text) {
    return inv::withControlCharactersShown(text, inv::LineBreaks::Shown);
}

std::unique_ptr<db::Connection> openExistingDatabase(const db::ConnectionSettings& target, bool needsSchema) {
    const QString name = target.displayName();
    // The missing-file check runs before any Connection is made, so the error can point the user
    // to init.
    if (signon::isMissingFile(target))
        throw inv::Error(QStringLiteral("The database %1 does not exist (inventory-admin init %2 creates it).")
                             .arg(name, inv::shellWord(name)));
    auto connection = std::make_unique<db::Connection>(target);
    bool holdsSchema = false;
    // If the schema check itself fails, the error matters only when a schema is required.
    // Otherwise the database is still opened.
    try {
        holdsSchema = database::Schema::exists(*connection);
    } catch (const inv::Error& e) {
        if (needsSchema)
            throw inv::Error(QStringLiteral("%1 is not an inventory database: %2").arg(name, e.description()));
    }
    // A database that holds the schema is checked by refuseNewer even when no schema was required.
    if (holdsSchema)
        database::Schema::refuseNewer(*connection);
    else if (needsSchema)
        throw inv::Error(QStringLiteral("The database %1 holds no inventory schema (inventory-admin init "
                                        "creates it in an empty database).")
                             .arg(name));
    return connection;
}

int runAdminTool(const QStringList& arguments, SecretInput input) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = arguments;
    std::optional<QString> given;
    // Reading stops at the first word without a leading dash or at a help word. "--database=X"
    // keeps everything after the first '=', so "--database=host=a port=5" gives "host=a port=5". A
    // final "--database" with nothing after it yields an empty target, which is refused below.
    while (!args.isEmpty() && args.first().startsWith('-') && !isHelp(args.first())) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--database") || option.startsWith(QLatin1String("--database="))) {
            const QString target = option.contains('=') ? option.section('=', 1)
                                   : args.isEmpty()     ? QString()
                                                        : args.takeFirst();
            if (given) {
                err << "inventory-admin: --database is given twice: give one TARGET.\n";
                return kWrongCommandLine;
            }
            if (target.trimmed().isEmpty()) {
                err << "inventory-admin: --database needs a TARGET: an SQLite file path or a PostgreSQL "
                       "connection string.\n";
                return kWrongCommandLine;
            }
            given = target;
            continue;
        }
        err << "inventory-admin: unknown option '" << option << "' (inventory-admin --help lists the "
            << "options and commands)\n";
        return kWrongCommandLine;
    }
    // With no command, the usage goes to stderr and the exit code is 2. When help is asked for, it
    // goes to stdout and the exit code is 0.
    if (args.isEmpty()) {
        printUsage(err);
        return kWrongCommandLine;
    }
    if (isHelp(args.first())) {
        printUsage(out);
        return kDone;
    }
    const QString name = args.takeFirst();
    // The search is linear, so if two commands share a name, the first one added is the one run.
    for (const Command& command : commands()) {
        if (command.name != name)
            continue;
        // A command's help is printed without opening or parsing any database.
        if (!args.isEmpty() && isHelp(args.first())) {
            out << "usage: inventory-admin [--database TARGET] " << command.name << ' ' << command.usage
                << "\n" << command.summary << '\n';
            if (!command.details.isEmpty())
                out << command.details << '\n';
            return kDone;
        }
        try {
            // Read here, so that a target refused is refused as the command's failure.
            const db::ConnectionSettings target =
                given ? db::ConnectionSettings::parse(*given) : db::ConnectionSettings::configured();
            // The last field records whether --database was given, which lets commandTarget refuse
            // a second target.
            CommandContext context{target, args, out, input, given.has_value()};
            command.run(context);
            out.flush();
            // A full disk or a closed pipe: what the command printed is not all there.
            if (out.status() != QTextStream::Ok)
                throw inv::Error(QStringLiteral("its output could not be written to standard output."));
            return kDone;
        } catch (const inv::Error& e) {
            // The command's own output is flushed before the error is written, so it appears ahead
            // of the message.
            out.flush();
            err << "inventory-admin " << name << ": " << inv::withControlCharactersShown(e.description()) << '\n';
            // WrongCommandLine is caught as an inv::Error, and the cast picks exit code 2 for it
            // rather than 1.
            return dynamic_cast<const WrongCommandLine*>(&e) ? kWrongCommandLine : kFailed;
        } catch (const std::bad_alloc&) {
            // Unwound, so that the database's files are closed as they should be.
            out.flush();
            err << "inventory-admin " << name << ": the work needs more memory than this workstation has, and was stopped.\n";
            return kFailed;
        }
    }
    // An unknown command name is treated as a bad command line.
    err << "inventory-admin: unknown command '" << name << "' (inventory-admin --help lists the commands)\n";
    return kWrongCommandLine;
}

}  // namespace admin
