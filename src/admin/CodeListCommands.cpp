/*
 * Registers the code-list command, which adds or renames one row of the procurement modes or
 * foreign currencies that purchase orders name. runCodeList checks the whole command line before
 * it opens anything, so a malformed call ends as a wrong command line with the database untouched.
 * It then opens an existing database that has the inventory schema and writes a single upsert
 * keyed by the ID, so that giving an ID that is already stored renames that row instead of adding
 * a second one.
 */
#include "admin/AdminTool.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace admin {

namespace {

// The two lists a purchase order names that no window maintains: modes of procurement and
// foreign currencies (CurrencyID 0 is the home currency and is not stored).
void runCodeList(CommandContext& context) {
    const QStringList& a = context.arguments;
    const QString kind = a.value(0).toLower();
    bool numeric = false;
    // A missing argument fails toInt just as a non-number does, so the check below refuses a
    // missing ID, as well as 0 or a negative one.
    const int code = a.value(1).toInt(&numeric);
    const QString name = a.value(2).trimmed();
    const bool currency = kind == QLatin1String("currency");
    // The count depends on the kind: procurement takes three arguments and currency four, so
    // "currency 2 Dollar" is refused for its missing value.
    if (!numeric || code <= 0 || name.isEmpty() || a.size() != (currency ? 4 : 3) ||
        (kind != QLatin1String("procurement") && !currency))
        throw WrongCommandLine(
            QStringLiteral("Usage: code-list procurement ID NAME | code-list currency ID NAME VALUE_IN_PESO"));
    bool valid = false;
    // This parse runs for both kinds, but its result is checked only for a currency; for
    // procurement it has no bearing.
    const double value = a.value(3).toDouble(&valid);
    if (currency && (!valid || value <= 0))
        throw WrongCommandLine(
            QStringLiteral("VALUE_IN_PESO must be a positive number: the value of one %1 in pesos.").arg(name));
    const auto database = openExistingDatabase(context.target, true);
    db::Connection& connection = *database;
    if (!currency) {
        // The upsert writes Status as "A" on every save, so saving an existing ID overwrites both
        // its name and its status.
        connection.execute(connection.dialect().upsert(QStringLiteral("tbInvProcurement"),
                                                       {QStringLiteral("ProcurementID")},
                                                       {QStringLiteral("Procurement"), QStringLiteral("Status")}),
                           {code, name, QStringLiteral("A")});
    } else {
        connection.execute(connection.dialect().upsert(QStringLiteral("tbInvCurrency"),
                                                       {QStringLiteral("CurrencyID")},
                                                       {QStringLiteral("Currency"), QStringLiteral("ValueInPeso")}),
                           {code, name, value});
    }
    // The name is text the user typed and may hold control characters; the kind needs no such
    // care, because it has been checked to be one of two words.
    context.out << "Saved " << kind << ' ' << code << ' ' << shownOnTerminal(name) << ".\n";
}

}  // namespace

void addCodeListCommand() {
    addCommand({QStringLiteral("code-list"),
                QStringLiteral("procurement ID NAME | currency ID NAME VALUE_IN_PESO"),
                QStringLiteral("add or rename a mode of procurement or a currency of purchase orders"),
                runCodeList});
}

}  // namespace admin
