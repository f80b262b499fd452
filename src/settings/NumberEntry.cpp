#include "settings/NumberEntry.h"

#include <QLocale>
#include <cmath>

namespace settings {

std::optional<double> typedNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString wholeNumberText(double value) { return QString::number(std::round(value), 'f', 0); }

QString fourDecimalsText(double value) {
    return QString::number(std::round(value * 10000) / 10000, 'f', 4);
}

QString plainNumberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace settings
