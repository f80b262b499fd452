#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

namespace db {
struct ConnectionSettings;
}

namespace admin {

// What a command receives: the target database and its own arguments.
struct CommandContext {
    const db::ConnectionSettings& target;
    QStringList arguments;
    QTextStream& out;
};

struct Command {
    QString name;
    QString usage;    // arguments, for the help text
    QString summary;  // one line
    std::function<void(CommandContext&)> run;  // throws inv::Error on failure
};

// Every command of the tool, in the order the help lists them.
std::vector<Command>& commands();
void addCommand(Command command);

// Parses "[--database TARGET] COMMAND ARGS..." and runs the command; returns the exit code.
int runAdminTool(const QStringList& arguments);

// "COMMAND [TARGET]": the target may follow the command as well as precede it.
db::ConnectionSettings commandTarget(const CommandContext& context);

// A secret (a password, the access code) comes on standard input, one line, never on the
// command line where other users could see it; on a terminal it is asked for without echo.
QString readPassword(QTextStream& out, const QString& prompt = QStringLiteral("Password"));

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
