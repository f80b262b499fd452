#include "product_master/BoxNumbers.h"

#include "platform/core/Decimal.h"
#include "shell/entry/NumberText.h"

#include <QRegularExpression>
#include <cmath>

namespace product_master {

double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

std::optional<double> numberIn(const QString& text) {
    // Written out in digits: "1e3", "inf" and "nan" are no entry of a box.
    static const QRegularExpression digits(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    if (!digits.match(plain).hasMatch())
        return std::nullopt;
    const double value = plain.toDouble();
    if (std::abs(value) >= shell::kLargestStoredNumber)
        return std::nullopt;
    return value;
}

QString fixedText(double value, int decimals) {
    return inv::Decimal::fromDouble(value).toFixed(decimals);
}

QString plainText(double value) {
    return plainText(inv::Decimal::fromDouble(value));
}

QString plainText(const inv::Decimal& value) { return value.toString(); }

}  // namespace product_master
