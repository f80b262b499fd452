#include "platform/db/ColumnRules.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/QuotedIdentifier.h"

#include <QRegularExpression>

namespace db {

namespace {

// The rules are triggers whose names start so.
const QString kPrefix = QStringLiteral("inv_rule_");

// One column's bound, taken from capture group 2 of the type pattern: the declared length for
// text, or the scale for numbers.
struct Limit {
    QString column;
    int value = 0;  // characters of a text, decimals of a number
};

// Lists main and any attached schemas, because each needs its own triggers; temp is skipped.
QStringList databaseParts(Connection& connection) {
    QStringList parts;
    Recordset rs = connection.open(QStringLiteral("SELECT name FROM pragma_database_list"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("name")) != QLatin1String("temp"))
            parts << rs.text(QStringLiteral("name"));
    return parts;
}

constexpr auto quoted = &quotedIdentifier;

// Builds an SQL string literal by doubling each single quote, so O'Neil becomes 'O''Neil'.
QString literal(const QString& text) { return '\'' + QString(text).replace('\'', "''") + '\''; }

// Whether a text may be too long (cheap: most rows are far from their limits), and whether
// it is (blanks at the end aside).
QString mayBeTooLong(const Limit& limit) {
    // Serves as the trigger's WHEN, so the body runs only on a raw overflow. tooLong then decides
    // with trailing blanks removed: for VARCHAR(3), "ab  " has length 4 and passes WHEN, but rtrim
    // leaves 2, so nothing is raised.
    return QStringLiteral("length(NEW.%1) > %2").arg(quoted(limit.column)).arg(limit.value);
}

QString tooLong(const Limit& limit) {
    return QStringLiteral("length(rtrim(NEW.%1, ' ')) > %2").arg(quoted(limit.column)).arg(limit.value);
}

QString offScale(const Limit& limit) {
    // Only values stored as real are checked, so integers and text pass. With scale 2, 3.14159
    // differs from round(3.14159, 2), which is 3.14, so the condition holds.
    return QStringLiteral("(typeof(NEW.%1) = 'real' AND NEW.%1 <> round(NEW.%1, %2))")
        .arg(quoted(limit.column))
        .arg(limit.value);
}

QStringList columnsOf(const std::vector<Limit>& limits) {
    QStringList columns;
    for (const Limit& limit : limits)
        columns << quoted(limit.column);
    return columns;
}

// BEFORE INSERT and BEFORE UPDATE OF the text columns: refuse the row with the message of
// the first column that is too long.
QStringList lengthTriggers(const QString& part, const QString& table, const std::vector<Limit>& limits) {
    // Each limit adds one condition, ORed into WHEN, and one SELECT RAISE. The raises run in
    // column order, so the first column that is too long supplies the message.
    QStringList conditions, raises;
    for (const Limit& limit : limits) {
        conditions << mayBeTooLong(limit);
        raises << QStringLiteral("SELECT RAISE(ABORT, %1) WHERE %2;")
                      .arg(literal(tooLongMessage(limit.column, limit.value)), tooLong(limit));
    }
    const QString body = QStringLiteral("WHEN %1 BEGIN %2 END")
                             .arg(conditions.join(QStringLiteral(" OR ")), raises.join(' '));
    // Both triggers share one body; the update trigger fires only when one of the limited columns
    // is named in the UPDATE.
    return {QStringLiteral("CREATE TRIGGER %1.%2 BEFORE INSERT ON %3 %4")
                .arg(quoted(part), quoted(kPrefix + "length_insert_" + table), quoted(table), body),
            QStringLiteral("CREATE TRIGGER %1.%2 BEFORE UPDATE OF %3 ON %4 %5")
                .arg(quoted(part), quoted(kPrefix + "length_update_" + table),
                     columnsOf(limits).join(", "), quoted(table), body)};
}

// AFTER INSERT and AFTER UPDATE OF the number columns: when a value came with more decimals
// than its scale, store it rounded (recursive triggers are off: this update fires none).
QStringList scaleTriggers(const QString& part, const QString& table, const std::vector<Limit>& limits) {
    QStringList conditions, assignments;
    for (const Limit& limit : limits) {
        conditions << offScale(limit);
        assignments << QStringLiteral("%1 = CASE WHEN typeof(%1) = 'real' THEN round(%1, %2) ELSE %1 END")
                           .arg(quoted(limit.column))
                           .arg(limit.value);
    }
    // Once any column is off scale, the UPDATE rounds every listed column that holds a real; the
    // CASE leaves other values unchanged.
    const QString body = QStringLiteral("WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                             .arg(conditions.join(QStringLiteral(" OR ")), quoted(table),
                                  assignments.join(", "));
    return {QStringLiteral("CREATE TRIGGER %1.%2 AFTER INSERT ON %3 %4")
                .arg(quoted(part), quoted(kPrefix + "scale_insert_" + table), quoted(table), body),
            QStringLiteral("CREATE TRIGGER %1.%2 AFTER UPDATE OF %3 ON %4 %5")
                .arg(quoted(part), quoted(kPrefix + "scale_update_" + table),
                     columnsOf(limits).join(", "), quoted(table), body)};
}

}  // namespace

void installColumnRules(Connection& connection) {
    if (connection.dialect().backend() != Backend::SQLite)
        return;
    // Group 2 captures the length, e.g. "varchar(40)" gives 40. The number pattern skips the
    // precision and captures the scale, e.g. "DECIMAL(10, 2)" gives 2. TEXT, or NUMERIC without a
    // scale, matches neither and gets no rule.
    static const QRegularExpression text(
        QStringLiteral("^\\s*(N?VARCHAR|CHARACTER VARYING|N?CHAR|CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(
        QStringLiteral("^\\s*(NUMERIC|DECIMAL)\\s*\\(\\s*\\d+\\s*,\\s*(\\d+)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // Dropping first makes this repeatable, since CREATE TRIGGER fails on a name that already
    // exists.
    dropColumnRules(connection);
    for (const QString& part : databaseParts(connection)) {
        // The escaped underscore makes LIKE skip only tables whose names start with the literal
        // text sqlite_.
        Recordset tables = connection.open(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT "
                           "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")
                .arg(quoted(part)));
        for (tables.moveFirst(); !tables.eof(); tables.moveNext()) {
            const QString table = tables.text(QStringLiteral("name"));
            std::vector<Limit> lengths, scales;
            Recordset columns = connection.open(
                QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid"),
                {table, part});
            for (columns.moveFirst(); !columns.eof(); columns.moveNext()) {
                const QString type = columns.text(QStringLiteral("type"));
                const QString column = columns.text(QStringLiteral("name"));
                // Text is tested first, so a column that matches gets a length rule and never a
                // scale rule.
                if (const auto m = text.match(type); m.hasMatch())
                    lengths.push_back({column, m.captured(2).toInt()});
                else if (const auto m = number.match(type); m.hasMatch())
                    scales.push_back({column, m.captured(2).toInt()});
            }
            QStringList triggers;
            if (!lengths.empty())
                triggers += lengthTriggers(part, table, lengths);
            if (!scales.empty())
                triggers += scaleTriggers(part, table, scales);
            // One statement per call: the trigger bodies hold semicolons of their own.
            for (const QString& trigger : triggers)
                connection.executeScript(trigger);
        }
    }
}

void dropColumnRules(Connection& connection) {
    if (connection.dialect().backend() != Backend::SQLite)
        return;
    for (const QString& part : databaseParts(connection)) {
        const Recordset triggers = connection.open(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'trigger' AND name "
                           "LIKE ? ESCAPE '\\'")
                .arg(quoted(part)),
            {Dialect::escapeLike(kPrefix) + '%'});
        for (int row = 0; row < triggers.recordCount(); ++row)
            connection.executeScript(QStringLiteral("DROP TRIGGER %1.%2")
                                         .arg(quoted(part), quoted(triggers.valueAt(row, 0).toString())));
    }
}

}  // namespace db
