/*
 * Turns the QVariants the drivers hand back into the program's values. normalisedValue recognises
 * SQLite's stored date-time text, and each field reader maps a null to an empty or zero value
 * before converting. number is the base of integer and flag, so a Decimal or a numeric text
 * reaches all three alike. decimal rounds every number to a fixed scale and throws inv::Error for
 * text that does not parse or a type that is not numeric.
 */
#include "platform/db/FieldValue.h"

#include "platform/core/Error.h"

#include <cmath>

namespace db {

namespace {

bool isDecimal(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<inv::Decimal>();
}

}  // namespace

QVariant normalisedValue(const QVariant& value) {
    // Only a text can carry a stored date-time; every other type passes through unchanged.
    if (value.metaType().id() != QMetaType::QString)
        return value;
    const QString s = value.toString();
    // "yyyy-MM-ddTHH:mm:ss" with optional fraction: how date-times are kept in SQLite.
    if (s.size() >= 19 && s.size() <= 26 && s[4] == '-' && s[7] == '-' && s[10] == 'T' &&
        s[13] == ':' && s[16] == ':') {
        // The separator check only filters; a text shaped like a date-time that is no real one
        // fails here and stays text.
        const QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (dt.isValid())
            return dt;
    }
    return value;
}

namespace field {

QString text(const QVariant& value) {
    if (value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODate);
    if (isDecimal(value))
        return value.value<inv::Decimal>().toString();
    return value.toString();
}

double number(const QVariant& value) {
    if (value.isNull())
        return 0.0;
    if (isDecimal(value))
        return value.value<inv::Decimal>().toDouble();
    return value.toDouble();
}

qint64 integer(const QVariant& value) {
    return value.isNull() ? 0 : qint64(std::llround(number(value)));
}

bool flag(const QVariant& value) {
    if (value.isNull())
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    // A text that does not parse reads as 0.0 and so as false.
    return number(value) != 0.0;
}

QDateTime dateTime(const QVariant& value) {
    // Normalised first so that a stored date-time text converts; a plain date becomes its
    // midnight.
    const QVariant v = normalisedValue(value);
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

inv::Decimal decimal(const QVariant& value, int scale) {
    if (value.isNull())
        return inv::Decimal();
    inv::Decimal exact;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The rounding at the end trims the binary noise: 0.30000000000000004 becomes 0.30000 at
        // scale 5.
        exact = inv::Decimal::fromDouble(value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool:
        exact = inv::Decimal(value.toLongLong());
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const std::optional<inv::Decimal> parsed = inv::Decimal::parse(value.toString());
        if (!parsed)
            throw inv::Error(QStringLiteral("'%1' is not a number.").arg(value.toString()));
        exact = *parsed;
        break;
    }
    default:
        if (!isDecimal(value))
            throw inv::Error(QStringLiteral("A value of type %1 is not a number.")
                                 .arg(QString::fromLatin1(value.metaType().name())));
        exact = value.value<inv::Decimal>();
    }
    // Halves go away from zero: "1.234565" at scale 5 gives 1.23457, "-1.234565" gives -1.23457.
    return exact.rounded(scale, inv::Rounding::HalfAwayFromZero);
}

}  // namespace field

}  // namespace db
