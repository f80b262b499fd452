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
    const int code = a.value(1).toInt(&numeric);
    const QString name = a.value(2).trimmed();
    if (!numeric || code <= 0 || name.isEmpty() ||
        (kind != QLatin1String("procurement") && kind != QLatin1String("currency")))
        throw inv::Error(QStringLiteral("Usage: code-list procurement ID NAME | code-list currency ID NAME VALUE_IN_PESO"));
    const auto database = openExistingDatabase(context.target, true);
    db::Connection& connection = *database;
    if (kind == QLatin1String("procurement")) {
        connection.execute(connection.dialect().upsert(QStringLiteral("tbInvProcurement"),
                                                       {QStringLiteral("ProcurementID")},
                                                       {QStringLiteral("Procurement"), QStringLiteral("Status")}),
                           {code, name, QStringLiteral("A")});
    } else {
        bool valid = false;
        const double value = a.value(3).toDouble(&valid);
        if (!valid || value <= 0)
            throw inv::Error(QStringLiteral("The value of one %1 in pesos is missing.").arg(name));
        connection.execute(connection.dialect().upsert(QStringLiteral("tbInvCurrency"),
                                                       {QStringLiteral("CurrencyID")},
                                                       {QStringLiteral("Currency"), QStringLiteral("ValueInPeso")}),
                           {code, name, value});
    }
    context.out << "Saved " << kind << ' ' << code << ' ' << name << ".\n";
}

}  // namespace

void addCodeListCommand() {
    addCommand({QStringLiteral("code-list"),
                QStringLiteral("procurement ID NAME | currency ID NAME VALUE_IN_PESO"),
                QStringLiteral("add or rename a mode of procurement or a currency of purchase orders"),
                runCodeList});
}

}  // namespace admin
