#pragma once

#include "platform/core/Error.h"
#include "platform/core/ShellWord.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace db {
class Connection;
struct ConnectionSettings;
}  // namespace db

namespace admin {

// Where the tool reads secrets from: a stream, and whether it is a terminal (then the prompt is
// shown, the typing is not echoed and a password is asked twice). The program reads its own
// standard input; a test gives its own stream, never the terminal it was started from.
struct SecretInput {
    std::istream& stream;
    bool terminal = false;
};
SecretInput standardInput();

// What a command receives: the target database, its own arguments and where secrets come from.
struct CommandContext {
    const db::ConnectionSettings& target;
    QStringList arguments;
    QTextStream& out;
    SecretInput input;
    bool targetGiven = false;  // by --database, rather than the workstation's configured one
};

struct Command {
    QString name;
    QString usage;    // arguments, for the help text
    QString summary;  // one line
    std::function<void(CommandContext&)> run;  // throws inv::Error on failure
    QString details = {};  // further lines of help, when the usage needs explaining
};

// A command line the tool cannot take (an argument missing, unknown or not of its kind): the tool
// says why and exits 2, before anything is opened.
class WrongCommandLine : public inv::Error {
public:
    explicit WrongCommandLine(const QString& problem) : inv::Error(problem) {}
};

// Every command of the tool, in the order the help lists them.
std::vector<Command>& commands();
void addCommand(Command command);

// Parses "[--database TARGET] COMMAND ARGS..." and runs the command; returns the exit code:
// 0 done (help included), 1 the command failed, 2 the command line was wrong. Help goes to
// standard output, errors to standard error.
int runAdminTool(const QStringList& arguments, SecretInput input);

// "COMMAND [TARGET]": the target may follow the command as well as precede it; anything more, an
// option, or a target in both places, is a wrong command line.
db::ConnectionSettings commandTarget(const CommandContext& context);

// One line of the command's input for a secret (a password, the access code), never taken from
// the command line where other users could see it; on a terminal the prompt is shown and the
// typing not echoed.
QString readSecret(CommandContext& context, const QString& prompt);

// A text the tool was given or found (a path, a name), as it writes it to a terminal in any line,
// an error's or a success's: each control character written out, a line break as \x0a.
QString shownOnTerminal(const QString& text);

using inv::shellWord;

// Opens a database that must exist already, creating nothing: an SQLite file that is not there
// is refused with a plain message, and so is a database without the inventory schema when
// needsSchema is set, and one whose schema is newer than the tool's (which would write it as
// it does not know it).
std::unique_ptr<db::Connection> openExistingDatabase(const db::ConnectionSettings& target, bool needsSchema);

// The database commands (init and the like).
void addDatabaseCommands();
// add-user and set-password.
void addUserCommands();
// set-access-code: the site's access code to User Settings.
void addAccessCodeCommands();
// load-sample: the sample hospital in a new database.
void addSampleCommands();
// generate: bulk data of a chosen size for the benchmarks.
void addGenerateCommand();
// report: a report file rendered to PDF, spreadsheet or text.
void addReportCommand();
// code-list: the modes of procurement and currencies that purchase orders name.
void addCodeListCommand();

}  // namespace admin
