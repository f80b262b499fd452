#include "platform/db/BulkInsert.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <utility>
#include <exception>

namespace db {

namespace {

// Rows per statement: large enough that the cost of a statement no longer shows, small enough
// that a batch stays a few megabytes.
constexpr int kRowsPerStatement = 5000;

void appendJsonText(QString& out, const QString& text) {
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
}

void appendDateTime(QString& out, const QDateTime& value) {
    if (!value.isValid()) {
        out += QLatin1String("null");
        return;
    }
    // Local time with milliseconds: the form in which the connection stores a bound date-time
    // (yyyy-MM-ddTHH:mm:ss.zzz), written digit by digit: the locale's formatting costs more
    // than the rest of a row.
    const QDateTime local = value.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    char text[32];
    const int length = std::snprintf(text, sizeof text, "\"%04d-%02d-%02dT%02d:%02d:%02d.%03d\"", date.year(),
                                     date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                     time.msec());
    out += QLatin1StringView(text, length);
}

void appendJsonValue(QString& out, const QVariant& value, const QString& table) {
    if (value.isNull()) {
        out += QLatin1String("null");
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1Char('1') : QLatin1Char('0');
        return;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out += value.toString();
        return;
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            throw inv::Error(-1, QStringLiteral("Database"),
                             QStringLiteral("A row for %1 holds a number that is not finite.").arg(table));
        out += QString::number(number, 'g', QLocale::FloatingPointShortest);
        return;
    }
    case QMetaType::QDate:
        appendDateTime(out, value.toDate().isValid() ? QDateTime(value.toDate(), QTime(0, 0)) : QDateTime());
        return;
    case QMetaType::QDateTime:
        appendDateTime(out, value.toDateTime());
        return;
    case QMetaType::QString:
        if (value.toString().isNull())
            out += QLatin1String("null");
        else
            appendJsonText(out, value.toString());
        return;
    default:
        appendJsonText(out, value.toString());
        return;
    }
}

// The column types the dialect converts the values to, in the order of columns.
QStringList columnTypes(Connection& connection, const QString& table, const QStringList& columns) {
    const QString query = connection.dialect().columnTypesQuery();
    if (query.isEmpty())
        return QStringList(columns.size(), QString());
    const Recordset rs = connection.open(query, {table});
    QHash<QString, QString> typeOf;
    for (int row = 0; row < rs.recordCount(); ++row)
        typeOf.insert(rs.valueAt(row, 0).toString().toLower(), rs.valueAt(row, 1).toString());
    QStringList types;
    for (const QString& column : columns) {
        const QString type = typeOf.value(column.toLower());
        if (type.isEmpty())
            throw inv::Error(-1, QStringLiteral("Database"),
                             QStringLiteral("The table %1 has no column %2.").arg(table, column));
        types << type;
    }
    return types;
}

}  // namespace

BulkInsert::BulkInsert(Connection& connection, QString table, QStringList columns)
    : connection_(connection), table_(std::move(table)), columns_(std::move(columns)) {
    if (columns_.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("A bulk insert into %1 names no column.").arg(table_));
    statement_ = QStringLiteral("INSERT INTO %1 (%2) %3")
                     .arg(table_, columns_.join(QStringLiteral(", ")),
                          connection_.dialect().rowsFromJson(columnTypes(connection_, table_, columns_)));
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
    pending_ += pendingRows_ == 0 ? QLatin1String("[[") : QLatin1String(",[");
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            pending_ += QLatin1Char(',');
        appendJsonValue(pending_, values[i], table_);
    }
    pending_ += QLatin1Char(']');
    if (++pendingRows_ == kRowsPerStatement)
        flush();
}

void BulkInsert::finish() { flush(); }

void BulkInsert::flush() {
    if (pendingRows_ == 0)
        return;
    // The batch leaves the writer before it is sent: a failed statement takes its rows along.
    pending_ += QLatin1Char(']');
    const QString batch = std::exchange(pending_, QString());
    const int rows = pendingRows_;
    pendingRows_ = 0;
    connection_.execute(statement_, {batch});
    written_ += rows;
}

}  // namespace db
