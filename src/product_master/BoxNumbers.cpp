/*
 * Box text counts as a number only when, trimmed and without commas, it matches a digits-only
 * pattern; it is then parsed as a Decimal and kept strictly inside the largest stored number. The
 * double forms go through Decimal too, so every box reads and writes with one rounding.
 */
#include "product_master/BoxNumbers.h"

#include "platform/core/Decimal.h"
#include "shell/entry/NumberText.h"

#include <QRegularExpression>

namespace product_master {

std::optional<inv::Decimal> decimalIn(const QString& text) {
    // Written out in digits: "1e3", "inf" and "nan" are no entry of a box.
    static const QRegularExpression digits(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    // The pattern also refuses an empty text and a lone sign or point: "+" and "." match neither
    // alternative, while "5." and ".5" match.
    if (!digits.match(plain).hasMatch())
        return std::nullopt;
    const std::optional<inv::Decimal> value = inv::Decimal::parse(plain);
    const inv::Decimal largest(qint64(shell::kLargestStoredNumber));
    // Both bounds are exclusive: the largest stored number itself, or its negative, is refused
    // like a larger one.
    if (!value || *value >= largest || -*value >= largest)
        return std::nullopt;
    return value;
}

std::optional<double> numberIn(const QString& text) {
    const std::optional<inv::Decimal> value = decimalIn(text);
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

QString fixedText(double value, int decimals) {
    return inv::Decimal::fromDouble(value).toFixed(decimals);
}

QString plainText(double value) {
    return plainText(inv::Decimal::fromDouble(value));
}

QString plainText(const inv::Decimal& value) { return value.toString(); }

}  // namespace product_master
