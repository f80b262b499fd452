/*
 * Writes single values into the JSON or COPY text of a batch of rows. appendRowValue picks the
 * form by the value's type, then hands text to appendText, which escapes it for the format, and
 * date-times to appendDateTime, which writes a fixed-width local timestamp. Both formats take
 * their null marker from nullOf.
 */
#include "platform/db/RowValues.h"

#include "platform/core/Decimal.h"
#include "platform/core/Error.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdio>

namespace db {

namespace {

// COPY's text format reads \N as null, and JSON reads null.
const char* nullOf(RowFormat format) { return format == RowFormat::Json ? "null" : "\\N"; }

void appendText(QByteArray& out, const QString& text, RowFormat format) {
    const bool json = format == RowFormat::Json;
    const QByteArray utf8 = text.toUtf8();
    if (json)
        out += '"';
    // Works on UTF-8 bytes, and bytes of 0x80 and above are never escaped, so multi-byte
    // characters pass through whole.
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (json && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (json && byte < 0x20) {
            char escaped[8];
            out.append(escaped, std::snprintf(escaped, sizeof escaped, "\\u%04x", byte));
        } else if (!json && (c == '\\' || c == '\t' || c == '\n' || c == '\r')) {
            out += '\\';
            out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        } else {
            out += c;
        }
    }
    if (json)
        out += '"';
}

void appendDateTime(QByteArray& out, const QDateTime& value, RowFormat format) {
    if (!value.isValid()) {
        out += nullOf(format);
        return;
    }
    // Local time with milliseconds: the form in which the connection stores a bound date-time
    // (yyyy-MM-ddTHH:mm:ss.zzz), written digit by digit: the locale's formatting costs more
    // than the rest of a row.
    const QDateTime local = value.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const char* quote = format == RowFormat::Json ? "\"" : "";
    char text[40];
    out.append(text, std::snprintf(text, sizeof text, "%s%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", quote,
                                   date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                   time.second(), time.msec(), quote));
}

}  // namespace

void appendRowValue(QByteArray& out, const QVariant& value, RowFormat format, const QString& table) {
    if (value.isNull()) {
        out += nullOf(format);
        return;
    }
    // Checked before the switch because a registered custom type's id is none of the case labels.
    if (value.metaType() == QMetaType::fromType<inv::Decimal>()) {
        out += value.value<inv::Decimal>().toString().toLatin1();
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        out += value.toBool() ? '1' : '0';
        return;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out += value.toString().toLatin1();
        return;
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        // JSON has no NaN or infinity. The shortest form round-trips, so 0.1 is written as 0.1,
        // not 0.1000000000000000055.
        if (!std::isfinite(number))
            throw inv::Error(-1, QStringLiteral("Database"),
                             QStringLiteral("A row for %1 holds a number that is not finite.").arg(table));
        out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        return;
    }
    case QMetaType::QDate:
        appendDateTime(out, value.toDate().isValid() ? QDateTime(value.toDate(), QTime(0, 0)) : QDateTime(),
                       format);
        return;
    case QMetaType::QDateTime:
        appendDateTime(out, value.toDateTime(), format);
        return;
    case QMetaType::QString:
        // A null QString writes the null marker; an empty one writes "" in JSON and an empty field
        // in COPY.
        if (value.toString().isNull())
            out += nullOf(format);
        else
            appendText(out, value.toString(), format);
        return;
    default:
        appendText(out, value.toString(), format);
        return;
    }
}

}  // namespace db
