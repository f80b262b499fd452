/*
 * Adds the set-access-code command to the admin tool's list. When run, it refuses any argument,
 * reads the code as a secret from the context's input, then opens the chosen database with its
 * inventory schema required and stores the code there through signon::setAccessCode.
 */
#include "admin/AdminTool.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/AccessCode.h"

namespace admin {

void addAccessCodeCommands() {
    addCommand({QStringLiteral("set-access-code"), QStringLiteral("(code on standard input)"),
                QStringLiteral("set the site's access code to User Settings and lift a lock-out"),
                [](CommandContext& context) {
                    // The database comes only from --database or the workstation's configured one,
                    // because a TARGET written after this command is refused here.
                    if (!context.arguments.isEmpty())
                        throw WrongCommandLine(QStringLiteral("usage: set-access-code  (code on standard input)"));
                    const QString code = readSecret(context, QStringLiteral("Access code: "));
                    // The schema is required, so the command ends with an error before anything is
                    // written if the file is missing or the database holds no inventory schema.
                    const auto connection = openExistingDatabase(context.target, true);
                    signon::setAccessCode(*connection, code);
                    context.out << "Set the access code to User Settings of "
                                << context.target.displayName() << ".\n";
                }});
}

}  // namespace admin
