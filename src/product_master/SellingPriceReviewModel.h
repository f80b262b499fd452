#pragma once

#include "product_master/SellingPriceReview.h"

#include <QAbstractTableModel>

namespace product_master {

// The fifteen columns of the batch update's list over its review: 0 the mark, 1 the code, 2 to
// 10 what the user reads, 11 the location's key, 12 the exclusion code, 13 the VAT percent and
// 14 the supply-formula flag. The mark column is never coloured; the other cells take the
// row's background and text colour (backgroundOf, textOf).
class SellingPriceReviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 15;
    // Column widths in twips.
    static const int kWidths[kColumns];

    explicit SellingPriceReviewModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setReview(SellingPriceReview review);
    const SellingPriceReview& review() const { return review_; }
    // Changes the marks through f and shows them.
    template <typename F>
    void changeMarks(F f) {
        f(review_);
        if (!review_.isEmpty())
            emit dataChanged(index(0, 0), index(review_.size() - 1, 0));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const database::PriceReviewRow& row, int column) const;

    SellingPriceReview review_;
};

}  // namespace product_master
