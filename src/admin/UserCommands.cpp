#include "admin/AdminTool.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/UserAccounts.h"

#include <functional>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace admin {

QString readPassword(QTextStream& out, const QString& prompt) {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        out << prompt << ": ";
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

namespace {

// A command that takes a fixed number of arguments and a password, works on the target and
// says what it did.
Command passwordCommand(const char* name, const char* arguments, const char* summary,
                        std::function<QString(db::Connection&, const QStringList&, const QString&)> work) {
    const int count = int(QString::fromLatin1(arguments).split(' ').size());
    const QString usage = QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(arguments));
    return {QString::fromLatin1(name), QStringLiteral("%1  (password on standard input)").arg(QLatin1String(arguments)),
            QString::fromLatin1(summary), [=](CommandContext& context) {
                if (context.arguments.size() != count)
                    throw inv::Error(QStringLiteral("usage: %1").arg(usage));
                const QString password = readPassword(context.out);
                db::Connection connection(context.target);
                context.out << work(connection, context.arguments, password) << '\n';
            }};
}

}  // namespace

void addUserCommands() {
    addCommand(passwordCommand("add-user", "CODE NAME DEPARTMENT",
                               "add a user who may sign on; rights are given in User Settings",
                               [](db::Connection& connection, const QStringList& args, const QString& password) {
                                   signon::addUser(connection, args.at(0), args.at(1), args.at(2), password);
                                   return QStringLiteral("Added the user %1.").arg(args.at(0));
                               }));
    addCommand(passwordCommand("set-password", "CODE", "give a user a new password and lift a lock-out",
                               [](db::Connection& connection, const QStringList& args, const QString& password) {
                                   signon::setPassword(connection, args.at(0), password);
                                   return QStringLiteral("Set the password of %1.").arg(args.at(0));
                               }));
}

}  // namespace admin
