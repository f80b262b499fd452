/*
 * Converts report values between the forms windows hand over, the database returns and pages
 * print. dateValue and readNumber normalise dates and numbers. formatNumber applies a digit
 * pattern that parseNumberPattern takes apart once, kept in a small per-thread cache. formatValue
 * chooses a printing by the column's type, falling back on the value's own type for text.
 * parameterValue checks and converts a value given for a parameter field, throwing inv::Error on a
 * wrong one, and spreadsheetFormat rewrites a date pattern in spreadsheet letters.
 */
#include "platform/report/ValueFormat.h"

#include "platform/core/Error.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {

// Both mark a digit place; only in the fraction does a "0" differ, counting as a decimal always
// shown.
bool isDigitChar(QChar c) { return c == '0' || c == '#'; }

// Date texts the windows hand over: month first, or ISO.
const QStringList kDateFormats = {
    QStringLiteral("MM/dd/yyyy"),           QStringLiteral("M/d/yyyy"),
    QStringLiteral("yyyy-MM-dd"),           QStringLiteral("MM/dd/yyyy hh:mm:ss AP"),
    QStringLiteral("M/d/yyyy h:mm:ss AP"),  QStringLiteral("MM/dd/yyyy HH:mm:ss"),
    QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
    QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")};

// Returns the first format that reads the whole trimmed text, trying toDate where toDateTime
// fails; a date-time at exactly midnight comes back as a plain QDate, and no match gives a null
// QVariant.
QVariant parseDate(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QString& format : kDateFormats) {
        const QDateTime dt = QLocale::c().toDateTime(trimmed, format);
        if (dt.isValid())
            return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
        const QDate d = QLocale::c().toDate(trimmed, format);
        if (d.isValid())
            return d;
    }
    return {};
}

}  // namespace

// A QDate stays as it is, a midnight QDateTime becomes its day, and a text is parsed; any other
// type gives a null QVariant.
QVariant dateValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : value;
    }
    case QMetaType::QString:
        return parseDate(value.toString());
    default:
        return {};
    }
}

namespace {

// A number pattern taken apart: what stands before and after its digits, whether they are
// grouped by thousands, and how many decimals are always and at most shown.
struct NumberPattern {
    QString pattern;
    bool hasDigits = false;
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Example "$#,##0.00 USD": the first digit place is at 1 and the last at 8, giving prefix "$",
// suffix " USD", grouping, and 2 decimals both at least and at most. "0.0#" gives 1 and 2. A ","
// or "." before the first digit place belongs to the prefix.
NumberPattern parseNumberPattern(const QString& p) {
    NumberPattern parsed;
    parsed.pattern = p;
    int first = -1;
    int last = -1;
    for (int i = 0; i < p.size(); ++i) {
        if (isDigitChar(p[i]) || ((p[i] == ',' || p[i] == '.') && first >= 0)) {
            if (first < 0)
                first = i;
            if (isDigitChar(p[i]))
                last = i;
        }
    }
    if (first < 0)
        return parsed;
    parsed.hasDigits = true;
    parsed.prefix = p.left(first);
    parsed.suffix = p.mid(last + 1);
    const QString digits = p.mid(first, last - first + 1);
    const int point = digits.indexOf('.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    parsed.grouping = whole.contains(',');
    parsed.minDecimals = int(fraction.count('0'));
    parsed.maxDecimals = int(fraction.size());
    return parsed;
}

// A report formats whole columns with a few patterns: each is taken apart once, not for every value.
const NumberPattern& numberPattern(const QString& given) {
    // Keeps the last eight patterns of this thread, dropping the oldest; the returned reference
    // holds only until another pattern is added, so formatNumber uses it before any further call.
    // An empty pattern means "#,##0.00".
    constexpr size_t kKept = 8;
    const QString pattern = given.isEmpty() ? defaultFormat(ValueType::Number) : given;
    thread_local std::vector<NumberPattern> kept;
    for (const NumberPattern& p : kept)
        if (p.pattern == pattern)
            return p;
    if (kept.size() == kKept)
        kept.erase(kept.begin());
    kept.push_back(parseNumberPattern(pattern));
    return kept.back();
}

}  // namespace

QString formatNumber(double value, const QString& pattern) {
    const NumberPattern& p = numberPattern(pattern);
    // A pattern without digit places prints as itself whatever the value.
    if (!p.hasDigits)
        return p.pattern;
    // The magnitude is printed alone, so the sign can be placed before the prefix.
    QString text = QString::number(std::fabs(value), 'f', p.maxDecimals);
    // Trailing zeros are dropped only among the optional decimals: with "0.##", 2.00 becomes "2."
    // and then "2"; with "0.0#", 2.50 becomes "2.5" and 2.00 "2.0".
    if (p.maxDecimals > p.minDecimals) {
        int keep = int(text.size());
        while (keep > 0 && text[keep - 1] == '0' && text.size() - keep < p.maxDecimals - p.minDecimals)
            --keep;
        text.truncate(keep);
        if (text.endsWith('.'))
            text.chop(1);
    }
    const qsizetype dot = text.indexOf('.');
    const qsizetype integral = dot < 0 ? text.size() : dot;
    // A minus is shown only when a nonzero digit is printed, so -0.001 with "0.00" prints "0.00".
    const bool negative =
        value < 0 && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= '1' && c <= '9'; });
    QString result;
    result.reserve(1 + p.prefix.size() + text.size() + integral / 3 + p.suffix.size());
    if (negative)
        result += QLatin1Char('-');
    // The minus stands before the prefix: -5 with "$0" prints "-$5".
    result += p.prefix;
    for (qsizetype i = 0; i < integral; ++i) {
        result += text[i];
        // A comma follows a digit when the integral digits left after it are a multiple of three:
        // 1234567 prints "1,234,567".
        if (p.grouping && i + 1 < integral && (integral - 1 - i) % 3 == 0)
            result += QLatin1Char(',');
    }
    result += QStringView(text).mid(integral);
    result += p.suffix;
    return result;
}

// Text, Boolean and List have no default pattern.
QString defaultFormat(ValueType type) {
    switch (type) {
    case ValueType::Number:
        return QStringLiteral("#,##0.00");
    case ValueType::Date:
        return QStringLiteral("MM/dd/yyyy");
    default:
        return QString();
    }
}

// A null value prints empty whatever the type.
QString formatValue(const QVariant& value, ValueType type, const QString& format) {
    if (value.isNull())
        return QString();
    switch (type) {
    case ValueType::Number: {
        double number = 0;
        // A value that reads as no number prints as its own text.
        if (!readNumber(value, &number))
            return value.toString();
        return formatNumber(number, format);
    }
    case ValueType::Date: {
        const QVariant date = dateValue(value);
        // The day becomes a UTC midnight date-time, and UTC skips no hours, so the day prints as
        // given.
        const QString pattern = format.isEmpty() ? defaultFormat(type) : format;
        // A day at midnight prints its time too where the pattern asks for one.
        if (date.metaType().id() == QMetaType::QDate)
            return QLocale::c().toString(QDateTime(date.toDate(), QTime(0, 0), QTimeZone::utc()), pattern);
        if (date.metaType().id() == QMetaType::QDateTime)
            return QLocale::c().toString(date.toDateTime(), pattern);
        // A value that reads as no date prints as its own text.
        return value.toString();
    }
    case ValueType::Boolean:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case ValueType::List:
        return value.toStringList().join(QStringLiteral(", "));
    case ValueType::Text:
        break;
    }
    // For Text the value's own type decides: dates take the Date branch with the column's format,
    // floating numbers print up to 15 significant digits unless a format is given, and all else
    // prints by toString.
    switch (value.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return formatValue(value, ValueType::Date, format);
    case QMetaType::Double:
    case QMetaType::Float:
        return format.isEmpty() ? QString::number(value.toDouble(), 'g', 15)
                                : formatNumber(value.toDouble(), format);
    default:
        return value.toString();
    }
}

// Only the listed integer and floating types and number texts count; a Bool or any other type
// gives false. On false, *number is left untouched.
bool readNumber(const QVariant& value, double* number) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long:
        *number = value.toDouble();
        return true;
    case QMetaType::QString: {
        QString text = value.toString().trimmed();
        // Every comma is removed before parsing, so "1,234.5" reads as 1234.5.
        text.remove(',');
        if (text.isEmpty())
            return false;
        bool ok = false;
        const double parsed = QLocale::c().toDouble(text, &ok);
        if (ok)
            *number = parsed;
        return ok;
    }
    default:
        return false;
    }
}

// A null value stays null. Text fields keep even a blank text, while every other type turns a
// blank text into null, a list included.
QVariant parameterValue(const QVariant& given, const ParameterField& field, const QString& reportName) {
    if (given.isNull())
        return {};
    const bool blank = given.metaType().id() == QMetaType::QString && given.toString().trimmed().isEmpty();
    if (blank && field.type != ValueType::Text)
        return {};
    // Typed to return QVariant so each branch can return its call, though it always throws.
    auto wrong = [&](const QString& expected) -> QVariant {
        throw inv::Error(-1, QStringLiteral("Report"),
                         QStringLiteral("Wrong value \"%1\" for the parameter field %2 of the report "
                                        "%3: %4 is expected.")
                             .arg(given.toString(), field.name, reportName, expected));
    };
    switch (field.type) {
    case ValueType::Text:
        switch (given.metaType().id()) {
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            // Dates given to a text parameter become MM/dd/yyyy text, and doubles take up to 15
            // significant digits.
            return formatValue(given, ValueType::Date, QString());
        case QMetaType::Double:
            return QString::number(given.toDouble(), 'g', 15);
        default:
            return given.toString();
        }
    case ValueType::Number: {
        double number = 0;
        if (given.metaType().id() != QMetaType::Bool && readNumber(given, &number))
            return number;
        return wrong(QStringLiteral("a number"));
    }
    case ValueType::Date: {
        const QVariant date = dateValue(given);
        if (date.isNull())
            return wrong(QStringLiteral("a date (MM/dd/yyyy)"));
        return date;
    }
    case ValueType::Boolean: {
        if (given.metaType().id() == QMetaType::Bool)
            return given;
        double number = 0;
        // Numbers and number texts count as true when nonzero, so "0" is false; texts are then
        // matched without case after trimming.
        if (readNumber(given, &number))
            return number != 0;
        const QString text = given.toString().trimmed().toLower();
        if (text == QLatin1String("yes") || text == QLatin1String("true") || text == QLatin1String("y"))
            return true;
        if (text == QLatin1String("no") || text == QLatin1String("false") || text == QLatin1String("n"))
            return false;
        return wrong(QStringLiteral("yes or no"));
    }
    case ValueType::List: {
        // Several texts, or one text as a list of one.
        QStringList texts;
        // A string list or variant list gives its items as trimmed texts; an empty item stays an
        // empty text.
        const QVariantList items = given.metaType().id() == QMetaType::QStringList ||
                                           given.metaType().id() == QMetaType::QVariantList
                                       ? given.toList()
                                       : QVariantList{given};
        for (const QVariant& item : items)
            texts << item.toString().trimmed();
        return texts;
    }
    }
    return given;
}

// Other types return the pattern, or their default when it is empty. For dates every letter is
// lowercased, "AP" in any case becomes "AM/PM" and "z" is dropped, so "MM/dd/yyyy hh:mm AP"
// becomes "mm/dd/yyyy hh:mm AM/PM".
QString spreadsheetFormat(ValueType type, const QString& format) {
    const QString pattern = format.isEmpty() ? defaultFormat(type) : format;
    if (type != ValueType::Date)
        return pattern;
    // Qt's date letters to the spreadsheet's: months and minutes share "m" there.
    QString result;
    for (int i = 0; i < pattern.size(); ++i) {
        // Both letters of "AP" are consumed at once, so its "P" is not copied again.
        if (pattern.mid(i, 2).compare(QLatin1String("AP"), Qt::CaseInsensitive) == 0) {
            result += QStringLiteral("AM/PM");
            ++i;
        } else if (pattern[i] == 'z') {
            continue;
        } else {
            result += pattern[i].toLower();
        }
    }
    return result;
}

}  // namespace report
