#include "database/procedures/SellingPriceSql.h"

#include "platform/db/Dialect.h"

namespace database {

namespace {

// A value with at most five decimals as a whole number of hundred-thousandths.
QString units5(const QString& expr) {
    return QStringLiteral("CAST(ROUND(CAST((%1) AS NUMERIC) * 100000, 0) AS BIGINT)").arg(expr);
}

// The whole number n / divisor (a power of ten), halves to the even neighbour. Both backends
// divide whole numbers towards zero and give the remainder the sign of n.
QString halfEvenQuotient(const QString& n, const QString& divisor) {
    const QString quotient = QStringLiteral("(%1 / %2)").arg(n, divisor);
    const QString twiceRest = QStringLiteral("(2 * ABS(%1 - %2 * %3))").arg(n, quotient, divisor);
    return QStringLiteral("(%1 + CASE WHEN %2 < 0 THEN -1 ELSE 1 END * CASE WHEN %3 > %4 OR (%3 = %4 AND "
                          "ABS(%1) % 2 = 1) THEN 1 ELSE 0 END)")
        .arg(quotient, n, twiceRest, divisor);
}

QString passed(const QStringList& keys, const QStringList& more) { return (keys + more).join(QStringLiteral(", ")); }

}  // namespace

QString sellingPricesSql(const QString& source, const QStringList& keys, const std::vector<PriceColumn>& prices) {
    // Stage 1: whole units. Stage 2: price before rounding in 10^-12 (cost + cost x mark-up, or
    // cost x 1.92). Stage 3: rounded to cents. Stage 4: with VAT in 10^-9. Stage 5: cents again.
    QStringList units{QStringLiteral("AddVAT"), QStringLiteral("Supply"),
                      units5(QStringLiteral("Cost")) + QStringLiteral(" AS C"),
                      units5(QStringLiteral("VatPercent")) + QStringLiteral(" AS V")};
    QStringList raw{QStringLiteral("AddVAT"), QStringLiteral("Supply"), QStringLiteral("V")};
    QStringList cents{QStringLiteral("AddVAT"), QStringLiteral("Supply"), QStringLiteral("V")};
    QStringList withVat, result;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const QString m = QStringLiteral("M%1").arg(i), n = QStringLiteral("N%1").arg(i),
                      p = QStringLiteral("P%1").arg(i), q = QStringLiteral("Q%1").arg(i);
        units << units5(prices[i].markup) + QStringLiteral(" AS ") + m;
        raw << QStringLiteral("CASE WHEN Supply = 1 THEN C * 19200000 ELSE C * 10000000 + C * %1 END AS %2")
                   .arg(m, n);
        cents << halfEvenQuotient(n, QStringLiteral("10000000000")) + QStringLiteral(" AS ") + p;
        withVat << QStringLiteral("CASE WHEN AddVAT = 1 AND Supply = 0 THEN %1 * 10000000 + %1 * V "
                                  "ELSE %1 * 10000000 END AS %2")
                       .arg(p, q);
        result << db::Dialect::roundedToScale(halfEvenQuotient(q, QStringLiteral("10000000")) +
                                              QStringLiteral(" / 100.0")) +
                      QStringLiteral(" AS ") + prices[i].price;
    }
    QString sql = QStringLiteral("SELECT %1 FROM (%2) S0").arg(passed(keys, units), source);
    sql = QStringLiteral("SELECT %1 FROM (%2) S1").arg(passed(keys, raw), sql);
    sql = QStringLiteral("SELECT %1 FROM (%2) S2").arg(passed(keys, cents), sql);
    sql = QStringLiteral("SELECT %1 FROM (%2) S3").arg(passed(keys, withVat), sql);
    return QStringLiteral("SELECT %1 FROM (%2) S4").arg(passed(keys, result), sql);
}

}  // namespace database
