#include "platform/db/BulkInsert.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <utility>
#include <exception>

namespace db {

namespace {

// Rows per batch: large enough that the cost of a statement no longer shows, small enough that
// a batch stays a few megabytes.
constexpr int kRowsPerBatch = 5000;

// How a batch is written: SQLite reads one bound JSON array of rows; PostgreSQL takes the rows
// through COPY, a line per row with tab-separated values.
struct Format {
    bool json;
    const char* null;
    char separator;
};
constexpr Format kJson{true, "null", ','};
constexpr Format kCopy{false, "\\N", '\t'};

void appendText(QByteArray& out, const QString& text, const Format& format) {
    const QByteArray utf8 = text.toUtf8();
    if (format.json)
        out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (format.json && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (format.json && byte < 0x20) {
            char escaped[8];
            out.append(escaped, std::snprintf(escaped, sizeof escaped, "\\u%04x", byte));
        } else if (!format.json && (c == '\\' || c == '\t' || c == '\n' || c == '\r')) {
            out += '\\';
            out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        } else {
            out += c;
        }
    }
    if (format.json)
        out += '"';
}

void appendDateTime(QByteArray& out, const QDateTime& value, const Format& format) {
    if (!value.isValid()) {
        out += format.null;
        return;
    }
    // Local time with milliseconds: the form in which the connection stores a bound date-time
    // (yyyy-MM-ddTHH:mm:ss.zzz), written digit by digit: the locale's formatting costs more
    // than the rest of a row.
    const QDateTime local = value.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const char* quote = format.json ? "\"" : "";
    char text[40];
    out.append(text, std::snprintf(text, sizeof text, "%s%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", quote,
                                   date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                   time.second(), time.msec(), quote));
}

void appendValue(QByteArray& out, const QVariant& value, const QString& table, const Format& format) {
    if (value.isNull()) {
        out += format.null;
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
        if (value.toString().isNull())
            out += format.null;
        else
            appendText(out, value.toString(), format);
        return;
    default:
        appendText(out, value.toString(), format);
        return;
    }
}

}  // namespace

BulkInsert::BulkInsert(Connection& connection, QString table, QStringList columns)
    : connection_(connection), table_(std::move(table)), columns_(std::move(columns)),
      copies_(connection.dialect().backend() == Backend::PostgreSQL) {
    if (columns_.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("A bulk insert into %1 names no column.").arg(table_));
    if (!copies_)
        statement_ = QStringLiteral("INSERT INTO %1 (%2) %3")
                         .arg(table_, columns_.join(QStringLiteral(", ")),
                              connection_.dialect().rowsFromJson(int(columns_.size())));
}

BulkInsert::~BulkInsert() {
    Q_ASSERT_X(pendingRows_ == 0 || std::uncaught_exceptions() > 0, "BulkInsert",
               "finish() was not called");
}

void BulkInsert::add(const QVariantList& values) {
    if (values.size() != columns_.size())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("A row for %1 has %2 values for %3 columns.")
                             .arg(table_)
                             .arg(values.size())
                             .arg(columns_.size()));
    const Format& format = copies_ ? kCopy : kJson;
    if (format.json)
        pending_ += pendingRows_ == 0 ? "[[" : ",[";
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            pending_ += format.separator;
        appendValue(pending_, values[i], table_, format);
    }
    pending_ += format.json ? ']' : '\n';
    if (++pendingRows_ == kRowsPerBatch)
        flush();
}

void BulkInsert::finish() { flush(); }

void BulkInsert::flush() {
    if (pendingRows_ == 0)
        return;
    // The batch leaves the writer before it is sent: a failed statement takes its rows along.
    const QByteArray batch = std::exchange(pending_, QByteArray());
    const int rows = std::exchange(pendingRows_, 0);
    if (copies_)
        connection_.copyRows(table_, columns_, batch);
    else
        connection_.execute(statement_, {QString::fromUtf8(batch + ']')});
    written_ += rows;
}

}  // namespace db
