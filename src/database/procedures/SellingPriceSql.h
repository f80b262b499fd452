#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace database {

// The selling price of domain::sellingPriceOf (no rounding step) as SQL, for computing many rows
// in one statement: the same figure on both backends as the C++ function. The arithmetic runs
// on whole numbers of the smallest unit each stage needs (costs and percents have at most five
// decimals), so SQLite's binary numbers never round a half the wrong way.
struct PriceColumn {
    QString markup;  // a column of the source: the mark-up percent
    QString price;   // the name of the result column
};

// A SELECT of the key columns and one price column per entry of `prices`, over `source`: a
// SELECT giving the key columns and, per row, Cost, AddVAT (1 adds the VAT), Supply (1: the
// supply price formula, which ignores mark-up and VAT), VatPercent and the mark-up columns.
QString sellingPricesSql(const QString& source, const QStringList& keys, const std::vector<PriceColumn>& prices);

}  // namespace database
