/*
 * Reads numbers from typed text and writes them back. numberValue and isNumeric scan the text
 * themselves and pass only the numeric span to inv::Decimal::parse, and cellFigure turns
 * numberValue's overflow error into an empty result. formatNumber applies a display pattern by
 * rounding the value, then trimming, padding and grouping the digits of its fixed text. numberText
 * rounds to 15 significant digits, and formatNumber falls back to it for an empty pattern.
 */
#include "shell/entry/NumberText.h"

#include "platform/core/Error.h"

namespace shell {

namespace {

constexpr int kSignificantDigits = 15;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

inv::Decimal parsePlain(QStringView text) {
    const std::optional<inv::Decimal> value = inv::Decimal::parse(text);
    // A failed parse here means the value is past the decimal type's range, so it is raised as
    // inv::Error for callers such as cellFigure and gridCellText to catch.
    if (!value)
        throw inv::Error(6, QStringLiteral("numberValue"), QStringLiteral("Overflow"));
    return *value;
}

}  // namespace

inv::Decimal numberValue(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    // Digits and a single point may come in any order, so ".5" and "5." both read; a second point
    // ends the scan, so "1.2.3" reads as 1.2.
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            digits = true;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return inv::Decimal();
    return parsePlain(text.mid(start, i - start));
}

std::optional<inv::Decimal> cellFigure(QStringView text) {
    try {
        return numberValue(text);
    } catch (const inv::Error&) {
        return std::nullopt;
    }
}

bool isNumeric(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            digits = true;
        else if (t[i] != u',' || !digits || i + 1 >= t.size() || !isDigit(t[i + 1]))
            break;
    }
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && isDigit(t[i]); ++i)
            digits = true;
    return digits && i == t.size();
}

QString formatNumber(const inv::Decimal& value, QStringView pattern) {
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // first and last mark the span from the first 0 or # to the last one; the text outside
        // that span is kept as literal text, so "$#,##0.00 CR" keeps "$" and " CR".
        if (isPlaceholder(pattern[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A pattern that has no placeholders is returned as its own text.
    if (first < 0)
        return pattern.isEmpty() ? numberText(value) : pattern.toString();

    const QStringView core = pattern.mid(first, last - first + 1);
    const qsizetype pointAt = core.indexOf(u'.');
    const QStringView wholePattern = pointAt < 0 ? core : core.left(pointAt);
    const QStringView placesPattern = pointAt < 0 ? QStringView() : core.mid(pointAt + 1);

    const bool grouping = wholePattern.contains(u',');
    int requiredWhole = 0;
    // Counting starts at the first 0, so each placeholder from there to the point is required:
    // "#,##0" needs 1 whole digit and "#,#00" needs 2.
    for (qsizetype i = wholePattern.indexOf(u'0'); i >= 0 && i < wholePattern.size(); ++i)
        requiredWhole += isPlaceholder(wholePattern[i]) ? 1 : 0;
    int places = 0;
    int requiredPlaces = 0;
    // places counts every placeholder after the point, and requiredPlaces is the position of the
    // last 0: ".0#0#" gives 4 places, of which 3 are required.
    for (const QChar c : placesPattern) {
        if (!isPlaceholder(c))
            continue;
        ++places;
        if (c == u'0')
            requiredPlaces = places;
    }

    const inv::Decimal rounded = value.roundedHalfAwayFromZero(places);
    // The digits come from the absolute value and the sign of the rounded value is added at the
    // end, so -0.001 under "0.00" writes "0.00".
    const QString fixed = (rounded.sign() < 0 ? -rounded : rounded).toFixed(places);
    const qsizetype dot = fixed.indexOf(u'.');
    QString whole = dot < 0 ? fixed : fixed.left(dot);
    QString decimals = dot < 0 ? QString() : fixed.mid(dot + 1);

    // Leading zeros are stripped first: 0.5 under "#.##" writes ".5", while under "0.00" one zero
    // is padded back to give "0.50".
    while (!whole.isEmpty() && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.size() < requiredWhole)
        whole.prepend(QString(requiredWhole - whole.size(), u'0'));
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    while (decimals.size() > requiredPlaces && decimals.back() == u'0')
        decimals.chop(1);

    QString text = whole;
    if (!decimals.isEmpty())
        text += u'.' + decimals;
    else if (pointAt >= 0 && requiredPlaces == 0)
        text += u'.';
    const QString sign = rounded.sign() < 0 ? QStringLiteral("-") : QString();
    return sign + pattern.left(first).toString() + text + pattern.mid(last + 1).toString();
}

QString numberText(const inv::Decimal& value) {
    if (value.isZero())
        return QStringLiteral("0");
    // Position of the first significant digit: 10^magnitude <= |value| < 10^(magnitude + 1).
    const QString digits = (value.sign() < 0 ? -value : value).toString();
    const qsizetype dot = digits.indexOf(u'.');
    const QStringView whole = dot < 0 ? QStringView(digits) : QStringView(digits).left(dot);
    int magnitude = 0;
    if (whole != u"0") {
        magnitude = int(whole.size()) - 1;
    } else {
        // For a value below 1 the zeros after the point give the magnitude, so 0.00123 has two
        // zeros and magnitude -3. The value is not zero here, so a nonzero digit ends this loop.
        int zeros = 0;
        while (digits[dot + 1 + zeros] == u'0')
            ++zeros;
        magnitude = -(zeros + 1);
    }
    // 33.333… has magnitude 1 and keeps 15-1-1 = 13 places. Large values get 0 places, and the
    // places of very small values are capped at kMaxScale.
    const int places = std::clamp(kSignificantDigits - 1 - magnitude, 0, inv::Decimal::kMaxScale);
    return value.roundedHalfAwayFromZero(places).toString();
}

QString signedNumberText(const inv::Decimal& value) {
    const QString text = numberText(value);
    return value.sign() < 0 ? text : u' ' + text;
}

}  // namespace shell
