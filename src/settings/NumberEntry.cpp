/*
 * Reads a number typed into a settings box, accepting plain digits only, and writes numbers back
 * as text: whole, to four decimals, or with up to 15 significant digits.
 */
#include "settings/NumberEntry.h"

#include "shell/entry/NumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace settings {

std::optional<double> typedNumber(const QString& text) {
    // Written in digits: no exponent ("1e308"), no "inf" or "nan".
    static const QRegularExpression digits(QStringLiteral("^[-+]?[0-9][0-9.,]*$|^[-+]?[.,][0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale is tried first, so "1.5" reads the same on every machine; the system locale is
    // the fallback for its own separators.
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || std::abs(value) >= shell::kLargestStoredNumber)
        return std::nullopt;
    return value;
}

QString wholeNumberText(double value) { return QString::number(std::round(value), 'f', 0); }

QString fourDecimalsText(double value) {
    // Rounds to four places before formatting: 2.71828 becomes 27182.8, rounds to 27183 and prints
    // as 2.7183.
    return QString::number(std::round(value * 10000) / 10000, 'f', 4);
}

QString plainNumberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace settings
