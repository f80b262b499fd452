#include "admin/AdminTool.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/UserAccounts.h"

#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace admin {

namespace {

// The password comes on standard input (one line), never on the command line where other
// users could see it; on a terminal it is asked for without echo.
QString readPassword(QTextStream& out) {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        out << "Password: ";
        out.flush();
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        out << '\n';
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

void requireArguments(const CommandContext& context, int count, const char* usage) {
    if (context.arguments.size() != count)
        throw inv::Error(QStringLiteral("usage: %1").arg(QLatin1String(usage)));
}

}  // namespace

void addUserCommands() {
    addCommand({QStringLiteral("add-user"), QStringLiteral("CODE NAME DEPARTMENT  (password on standard input)"),
                QStringLiteral("add a user who may sign on; rights are given in User Settings"),
                [](CommandContext& context) {
                    requireArguments(context, 3, "add-user CODE NAME DEPARTMENT");
                    const QString password = readPassword(context.out);
                    db::Connection connection(context.target);
                    signon::addUser(connection, context.arguments.at(0), context.arguments.at(1),
                                    context.arguments.at(2), password);
                    context.out << "Added the user " << context.arguments.at(0) << ".\n";
                }});
    addCommand({QStringLiteral("set-password"), QStringLiteral("CODE  (password on standard input)"),
                QStringLiteral("give a user a new password and lift a lock-out"),
                [](CommandContext& context) {
                    requireArguments(context, 1, "set-password CODE");
                    const QString password = readPassword(context.out);
                    db::Connection connection(context.target);
                    signon::setPassword(connection, context.arguments.at(0), password);
                    context.out << "Set the password of " << context.arguments.at(0) << ".\n";
                }});
}

}  // namespace admin
