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

// The database commands (init and the like).
void addDatabaseCommands();

}  // namespace admin
