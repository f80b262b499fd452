/*
 * Adds the add-user and set-password commands and reads the secrets they need from standard input.
 * passwordCommand turns a check and a piece of work into a Command that checks the argument count,
 * runs the check, opens the target database, then reads the password through readPassword and
 * readSecret and prints what the work returns. readSecret hides typing only when standard input is
 * a terminal, as standardInput records.
 */
#include "admin/AdminTool.h"

#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/NewUserRules.h"
#include "platform/signon/UserAccounts.h"

#include <functional>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace admin {

// The terminal flag decides whether prompts are shown, echo is turned off and the password is
// asked for a second time.
SecretInput standardInput() { return {std::cin, isatty(STDIN_FILENO) != 0}; }

QString readSecret(CommandContext& context, const QString& prompt) {
    const bool terminal = context.input.terminal;
    termios saved{};
    if (terminal) {
        context.out << prompt;
        context.out.flush();
        // The current settings are kept so the exact earlier state comes back after the line, not
        // merely echo turned on again.
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(context.input.stream, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed, so a newline ends the prompt's line.
        context.out << '\n';
    }
    // Drops the carriage return of a CRLF line, so a password fed from such a file matches the one
    // typed.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

namespace {

// The password comes on standard input (one line), never on the command line where other
// users could see it; on a terminal it is asked for twice without echo, as the first-run
// window does.
QString readPassword(CommandContext& context) {
    const QString password = readSecret(context, QStringLiteral("Password: "));
    if (const auto problem = signon::newPasswordProblem(password))
        throw inv::Error(problem->message);
    // Piped input gives one line and is not confirmed; only a terminal asks twice.
    if (context.input.terminal && readSecret(context, QStringLiteral("Confirm password: ")) != password)
        throw inv::Error(signon::passwordsDifferMessage());
    return password;
}

// A command that takes a fixed number of arguments and a password, works on the target and
// says what it did. check refuses wrong arguments before the password is asked for.
Command passwordCommand(const char* name, const char* arguments, const char* summary,
                        std::function<void(const QStringList&)> check,
                        std::function<QString(db::Connection&, const QStringList&, const QString&)> work,
                        const QString& details = {}) {
    // The argument count is the number of space-separated words: "CODE NAME DEPARTMENT" gives 3
    // and "CODE" gives 1.
    const int count = int(QString::fromLatin1(arguments).split(' ').size());
    const QString usage = QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(arguments));
    return {QString::fromLatin1(name), QStringLiteral("%1  (password on standard input)").arg(QLatin1String(arguments)),
            QString::fromLatin1(summary),
            [=](CommandContext& context) {
                if (context.arguments.size() != count)
                    throw WrongCommandLine(QStringLiteral("usage: %1").arg(usage));
                check(context.arguments);
                // The database is opened before the password is read, so a wrong target fails
                // without asking for it.
                const auto connection = openExistingDatabase(context.target, true);
                const QString password = readPassword(context);
                context.out << work(*connection, context.arguments, password) << '\n';
            },
            details};
}

}  // namespace

void addUserCommands() {
    addCommand(passwordCommand(
        "add-user", "CODE NAME DEPARTMENT", "add a user who may sign on; rights are given in User Settings",
        [](const QStringList& args) {
            if (const auto problem = signon::newUserProblem(args.at(0).trimmed(), args.at(1).trimmed(), args.at(2)))
                throw inv::Error(problem->message);
        },
        [](db::Connection& connection, const QStringList& args, const QString& password) {
            // The user and its employee record are committed together, only after both calls have
            // returned.
            db::Transaction transaction(connection);
            signon::addUser(connection, args.at(0), args.at(1), args.at(2), password);
            // The employee record and the message use the trimmed code, while addUser receives the
            // code as given.
            database::addEmployeeOfUser(connection, args.at(0).trimmed());
            transaction.commit();
            return QStringLiteral("Added the user %1.").arg(shownOnTerminal(args.at(0).trimmed()));
        },
        QStringLiteral("CODE: at most %1 characters, as the user types it at sign-on. NAME: \"LAST, FIRST\",\n"
                       "for example \"DELA CRUZ, JUAN\"; User Settings finds the user by the last name.\n"
                       "DEPARTMENT: %2 for an administrator, who may open User Settings and give users their\n"
                       "rights there, or %3 for inventory staff, who may not. A new user holds no right, an\n"
                       "administrator neither: most windows stay disabled until User Settings gives them.")
            .arg(signon::kEmployeeCodeLength)
            .arg(signon::kAdministratorDepartment, signon::kInventoryDepartment)));
    addCommand(passwordCommand(
        "set-password", "CODE", "give a user a new password and lift a lock-out", [](const QStringList&) {},
        [](db::Connection& connection, const QStringList& args, const QString& password) {
            signon::setPassword(connection, args.at(0), password);
            return QStringLiteral("Set the password of %1.").arg(shownOnTerminal(args.at(0)));
        }));
}

}  // namespace admin
