#include "platform/ui/TypedDate.h"

#include <QStringList>
#include <algorithm>

namespace ui {

namespace {

bool isSeparator(QChar c) { return !c.isLetterOrNumber(); }

bool isPartLetter(QChar c) { return QStringLiteral("MdyhHmsAaPp").contains(c); }

bool isDatePart(QChar kind) { return QStringLiteral("yMd").contains(kind); }

bool isTimePart(QChar kind) { return QStringLiteral("hHms").contains(kind); }

// The largest number a part takes; a year has no limit but its four digits. An hour is read on
// the 24-hour clock also where the box shows AM and PM ("22:10").
int largest(QChar kind) {
    switch (kind.unicode()) {
    case 'M': return 12;
    case 'd': return 31;
    case 'h':
    case 'H': return 23;
    case 'm':
    case 's': return 59;
    default: return 0;
    }
}

// The characters a part holds when typed in full.
int width(QChar kind) { return kind == QLatin1Char('y') ? 4 : 2; }

}  // namespace

TypedDate::TypedDate(const QString& displayFormat) {
    QString literal;
    for (int i = 0; i < displayFormat.size();) {
        const QChar c = displayFormat[i];
        if (!isPartLetter(c)) {
            literal += c;
            ++i;
            continue;
        }
        int end = i + 1;
        const bool amPm = c.toUpper() == QLatin1Char('A');
        if (amPm && end < displayFormat.size() && displayFormat[end].toUpper() == QLatin1Char('P'))
            ++end;
        else
            while (end < displayFormat.size() && displayFormat[end] == c)
                ++end;
        if (parts_.empty())
            lead_ = literal;
        else
            parts_.back().separator = literal;
        literal.clear();
        const QChar kind = c.toUpper() == QLatin1Char('A') || c.toUpper() == QLatin1Char('P') ? QChar(u'A') : c;
        parts_.push_back({kind, displayFormat.mid(i, end - i), QString()});
        twelveHours_ = twelveHours_ || kind == QLatin1Char('A');
        i = end;
    }
    if (!parts_.empty())
        parts_.back().separator = literal;
}

bool TypedDate::isFull(const Part& part, const QString& typed) const {
    if (part.kind == QLatin1Char('A'))
        return typed.size() >= 2 || !typed.back().isLetter();
    if (part.kind == QLatin1Char('y'))
        return typed.size() >= 4 || !typed.back().isDigit();
    if (!typed.back().isDigit())
        return true;
    // Full when no further digit would make a number the part takes ("1" may become "12", "4"
    // of a month cannot).
    return typed.size() >= 2 || typed.toInt() * 10 > largest(part.kind);
}

int TypedDate::after(int part, QChar separator, bool& strange) const {
    const auto has = [&](int at) {
        const QString text = parts_[size_t(at)].separator.trimmed();
        return text.isEmpty() ? separator.isSpace() : text.contains(separator);
    };
    // A separator of a later part skips the parts between ("10:10 AM" without the seconds).
    for (int at = part; at < int(parts_.size()); ++at)
        if (has(at))
            return at + 1;
    strange = true;
    return part + 1;
}

int TypedDate::timeTypedAlone(Typing& typing, int part, QChar separator) const {
    const int next = after(part, separator, typing.strange);
    // The separator of a time part closing digits typed in a part of the date ("9:45" typed at
    // the month): those digits are that time part's, and the date stays the one held.
    const int owner = next - 1;
    if (owner > part && owner < int(parts_.size()) && isDatePart(parts_[size_t(part)].kind) &&
        isTimePart(parts_[size_t(owner)].kind) && typing.typed[size_t(owner)].isEmpty())
        std::swap(typing.typed[size_t(part)], typing.typed[size_t(owner)]);
    return next;
}

TypedDate::Typing TypedDate::replay(int entryPart, const QString& typed) const {
    Typing typing;
    typing.typed.resize(parts_.size());
    typing.current = entryPart;
    const int count = int(parts_.size());
    // Digits that a separator (or the end of the typing) closes are one part where they fit it:
    // "45" of "13/45/" is a day the box refuses, not a day 4 and a year begun; "61" of "10:61"
    // are minutes it refuses.
    const auto fitsWithTheNext = [&](int at, const QString& part) {
        int end = at + 1;
        while (end < typed.size() && typed[end].isDigit())
            ++end;
        return end > at + 1 && (end == typed.size() || isSeparator(typed[end])) &&
               part.size() + (end - at - 1) <= width(parts_[size_t(typing.current)].kind);
    };
    for (int i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        // A separator the format does not have after the part it closes ("/" after the year of a
        // date and time) belongs to a date typed from its first part.
        if (isSeparator(c) && typing.closed) {
            typing.current = std::max(typing.current, timeTypedAlone(typing, typing.current - 1, c));
            typing.closed = false;
            continue;
        }
        if (typing.current >= count) {
            typing.beyond = typed.mid(i);
            break;
        }
        typing.closed = false;
        if (isSeparator(c)) {
            typing.current = timeTypedAlone(typing, typing.current, c);
            continue;
        }
        QString& part = typing.typed[size_t(typing.current)];
        part += c;
        if (isFull(parts_[size_t(typing.current)], part) && !(c.isDigit() && fitsWithTheNext(i, part))) {
            ++typing.current;
            typing.closed = true;
        }
    }
    return typing;
}

std::optional<int> TypedDate::number(const Part& part, const QString& typed) const {
    bool digits = !typed.isEmpty();
    for (const QChar c : typed)
        digits = digits && c.isDigit();
    if (!digits || (part.kind == QLatin1Char('y') && typed.size() != 4))
        return std::nullopt;
    const int value = typed.toInt();
    const int lowest = part.kind == QLatin1Char('M') || part.kind == QLatin1Char('d') ? 1 : 0;
    if (value < lowest || (part.kind != QLatin1Char('y') && value > largest(part.kind)))
        return std::nullopt;
    return value;
}

std::optional<QDateTime> TypedDate::value(const QDateTime& shown, const Typing& typing) const {
    if (!typing.beyond.isEmpty())
        return std::nullopt;
    int year = shown.date().year(), month = shown.date().month(), day = shown.date().day();
    int hour = shown.time().hour(), minute = shown.time().minute(), second = shown.time().second();
    bool afternoon = hour >= 12;
    bool hasDay = false;
    bool hourTyped = false, halfTyped = false, minuteTyped = false, secondTyped = false, moreTyped = false;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        hasDay = hasDay || part.kind == QLatin1Char('d');
        const QString& typed = typing.typed[i];
        if (typed.isEmpty())
            continue;
        const bool isHour = part.kind == QLatin1Char('h') || part.kind == QLatin1Char('H');
        hourTyped = hourTyped || isHour;
        moreTyped = moreTyped || !isHour;
        halfTyped = halfTyped || part.kind == QLatin1Char('A');
        minuteTyped = minuteTyped || part.kind == QLatin1Char('m');
        secondTyped = secondTyped || part.kind == QLatin1Char('s');
        if (part.kind == QLatin1Char('A')) {
            const QString half = typed.toUpper();
            const QStringList halves{QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("AM"), QStringLiteral("PM")};
            if (!halves.contains(half))
                return std::nullopt;
            afternoon = half.startsWith(QLatin1Char('P'));
            continue;
        }
        const std::optional<int> n = number(part, typed);
        if (!n)
            return std::nullopt;
        switch (part.kind.unicode()) {
        case 'y': year = *n; break;
        case 'M': month = *n; break;
        case 'd': day = *n; break;
        case 'h':
        case 'H': hour = *n; break;
        case 'm': minute = *n; break;
        case 's': second = *n; break;
        }
    }
    // An hour typed with more (its date, its minutes) is a time typed in full: what it leaves out
    // is none, and without AM or PM it is read on the 24-hour clock. An hour typed alone keeps
    // the rest of the time shown.
    const bool wholeTime = hourTyped && moreTyped;
    if (wholeTime) {
        minute = minuteTyped ? minute : 0;
        second = secondTyped ? second : 0;
    }
    const bool dayHour = hourTyped && (hour == 0 || hour > 12);
    if (twelveHours_ && dayHour && halfTyped && (hour >= 12) != afternoon)
        return std::nullopt;
    if (twelveHours_ && !dayHour && (halfTyped || !wholeTime))
        hour = hour % 12 + (afternoon ? 12 : 0);
    // A box without a day keeps the shown day where the month has it, else the month's last.
    if (!hasDay)
        day = std::min(day, QDate(year, month, 1).daysInMonth());
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, shown.timeSpec());
}

QString TypedDate::shownText(const Part& part, const QDateTime& shown, const QString& typed) const {
    if (typed.isEmpty() && part.kind == QLatin1Char('h') && twelveHours_) {
        const int hour = shown.time().hour() % 12;
        return QString::number(hour == 0 ? 12 : hour).rightJustified(int(part.format.size()), QLatin1Char('0'));
    }
    if (typed.isEmpty())
        return shown.toString(part.format);
    if (part.kind == QLatin1Char('A'))
        return typed.toUpper();
    return typed;
}

TypedDate::Reading TypedDate::read(const QDateTime& shown, int entryPart, const QString& typed) const {
    const int count = int(parts_.size());
    entryPart = std::clamp(entryPart, 0, std::max(count - 1, 0));
    Typing typing = replay(entryPart, typed);
    if ((!typing.beyond.isEmpty() || typing.strange) && entryPart > 0)
        typing = replay(0, typed);
    Reading reading;
    reading.value = value(shown, typing);
    // The parts not typed show what the box would take ("10:10" typed: ":00 AM").
    const QDateTime& taken = reading.value ? *reading.value : shown;
    reading.text = lead_;
    reading.cursor = -1;
    for (int i = 0; i < count; ++i) {
        const Part& part = parts_[size_t(i)];
        const QString& partTyped = typing.typed[size_t(i)];
        const QString text = shownText(part, taken, partTyped);
        if (i == typing.current) {
            reading.cursor = int(reading.text.size()) + (partTyped.isEmpty() ? 0 : int(text.size()));
            reading.selected = partTyped.isEmpty() ? int(text.size()) : 0;
        }
        reading.text += text + part.separator;
    }
    reading.text += typing.beyond;
    if (reading.cursor < 0)
        reading.cursor = int(reading.text.size());
    return reading;
}

}  // namespace ui
