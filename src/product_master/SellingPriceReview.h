#pragma once

#include "database/procedures/PriceUpdateProcedures.h"

#include <QChar>
#include <QString>
#include <vector>

namespace product_master {

// A row that the apply writes into the work table: its location, item and mark ("Y" or "D").
struct MarkedPrice {
    QString locationID;
    QString itemID;
    QString mark;
};

// The list of the batch selling-price update with the user's marks: "Y" apply the new price,
// "N" leave the row for later, "D" clear its review without a change. Nothing is stored until
// the apply.
class SellingPriceReview {
public:
    SellingPriceReview() = default;
    explicit SellingPriceReview(std::vector<database::PriceReviewRow> rows) : rows_(std::move(rows)) {}

    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const database::PriceReviewRow& row(int index) const { return rows_.at(index); }

    // A double-click: "N" when the row was "Y", else "Y".
    void toggle(int index);
    // A typed key: "Y", "N" or "D" in either case marks the row; false for any other key.
    bool markByKey(int index, QChar key);
    // Every row of the location gets the mark (Exclude Location "N", Include Location "Y"); a
    // location of no row, or an empty one, changes nothing.
    void markLocation(const QString& locationID, const QString& mark);
    // The rows marked "Y" or "D", in list order.
    std::vector<MarkedPrice> markedRows() const;

private:
    std::vector<database::PriceReviewRow> rows_;
};

// How the list shows a row: its background by the location's exclusion code, its text by VAT
// and the supply price formula (the legend of the window names each).
enum class ReviewBackground { None, ExcludedNoMarkup, Excluded, NoMarkup };
enum class ReviewText { Plain, WithVAT, SupplyFormula };
ReviewBackground backgroundOf(const database::PriceReviewRow& row);
ReviewText textOf(const database::PriceReviewRow& row);

}  // namespace product_master
