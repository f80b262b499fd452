#include "product_master/BoxNumbers.h"

#include "platform/core/Decimal.h"

#include <QRegularExpression>

namespace product_master {

double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

std::optional<double> numberIn(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString fixedText(double value, int decimals) {
    return inv::Decimal::fromDouble(value).toFixed(decimals);
}

QString plainText(double value) {
    return inv::Decimal::fromDouble(value).toString();
}

}  // namespace product_master
