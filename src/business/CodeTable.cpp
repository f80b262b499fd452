#include "business/CodeTable.h"

#include "platform/db/Numbering.h"

#include <cmath>

namespace business {

int NumericKey::newKey(db::Connection& connection, const CodeTableDefinition& table) {
    return int(db::nextNumber(connection, QString::fromLatin1(table.table),
                              QString::fromLatin1(table.keyColumn)));
}

int NumericKey::fromChosen(const QString& code) {
    return int(std::lround(code.trimmed().toDouble()));
}

bool NumberTextKey::isEmpty(const QString& code) { return codeNumber(code) == 0; }

QVariant NumberTextKey::savedKey(db::Connection& connection, const CodeTableDefinition& table,
                                 const QString& code) {
    const QString number = QString::number(codeNumber(code));
    const QString written = code.trimmed();
    if (written == number)
        return number;
    const bool stored = !connection
                             .open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                                       .arg(QLatin1String(table.keyColumn), QLatin1String(table.table)),
                                   {written})
                             .isEmpty();
    return stored ? written : number;
}

QString NumberTextKey::newKey(db::Connection& connection, const CodeTableDefinition& table) {
    // The highest code by value, not by text: "10" follows "9".
    return QString::number(db::nextNumber(
        connection, QString::fromLatin1(table.table),
        QStringLiteral("CAST(%1 AS INTEGER)").arg(QLatin1String(table.keyColumn))));
}

QString LetterKey::newKey(db::Connection& connection, const CodeTableDefinition& table) {
    // Hold the table's numbering lock until the insert commits, as db::nextNumber does, so
    // that two workstations never take the same letter.
    const QString lock = connection.dialect().lockName();
    const QString tableName = QString::fromLatin1(table.table);
    const QString key = QString::fromLatin1(table.keyColumn);
    if (!lock.isEmpty())
        connection.open(lock, {tableName.toLower() + '.' + key.toLower()});
    // The highest of the codes that begin with a capital A to Z, by character value whatever
    // the server's collation; a code begun otherwise (a small letter, a digit) takes no part.
    const db::Recordset rs = connection.open(QStringLiteral("SELECT %1 FROM %2").arg(key, tableName));
    QChar highest;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString code = rs.valueAt(row, 0).toString();
        if (code.isEmpty() || code.at(0) < QLatin1Char('A') || code.at(0) > QLatin1Char('Z'))
            continue;
        if (highest.isNull() || code.at(0) > highest)
            highest = code.at(0);
    }
    if (highest.isNull())
        return QStringLiteral("A");
    if (highest == QLatin1Char('Z'))
        throw Refused(QStringLiteral("No code is left for a new classification: the codes run "
                                     "from A to Z and Z is taken."));
    return QString(QChar(highest.unicode() + 1));
}

}  // namespace business
