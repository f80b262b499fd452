/*
 * Turns the procedure arguments that callers pass as QVariants into exact decimals and date-times;
 * text that reads as neither raises inv::Error carrying the procedure's source.
 */
#include "database/procedures/ProcedureArgs.h"

#include "platform/core/Error.h"
#include "platform/db/FieldValue.h"

namespace database {

inv::Decimal decimalArg(const QVariant& value, const QString& source) {
    if (value.metaType() == QMetaType::fromType<inv::Decimal>())
        return value.value<inv::Decimal>();
    if (value.metaType().id() == QMetaType::QString) {
        if (const auto parsed = inv::Decimal::parse(value.toString()))
            return *parsed;
        throw inv::Error(-1, source, QStringLiteral("'%1' is not a number.").arg(value.toString()));
    }
    // Neither a decimal nor text: the database's own reading of a number decides the value.
    return db::field::decimal(value);
}

QDateTime dateArg(const QVariant& value, const QString& source) {
    QDateTime date = db::normalisedValue(value).toDateTime();
    // The stored form is tried first, then the windows' text with a time of day, and only then the
    // date-only form, which would not match text that carries a time.
    if (!date.isValid())
        date = QDateTime::fromString(value.toString().trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!date.isValid())
        date = QDateTime::fromString(value.toString().trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw inv::Error(-1, source, QStringLiteral("'%1' is not a date.").arg(value.toString()));
    return date;
}

}  // namespace database
