#pragma once

#include "shell/entry/EntryLinesModel.h"
#include "stock_movements/TransferDocument.h"

#include <QList>
#include <QStringList>

namespace stock_movements {

// The line grid of the transfer entry window: one row per line in the order entered and always
// one empty line at the end for the next line. Rows are counted from 0 here; the window's
// "grid row" is one more (its header is row 0).
class TransferLinesModel : public shell::EntryLinesModel<TransferLine> {
public:
    enum Column { Code, Description, Quantity, UnitCost, TotalCost, Retail, ADS, ExpiryDate, Transfer, ColumnCount };

    explicit TransferLinesModel(QObject* parent = nullptr);

    // Another line than `row` holds the item (codes compared trimmed).
    bool hasOtherLineOf(int row, const QString& itemID) const;
    // The value of all lines.
    inv::Decimal grandTotal() const;

protected:
    int columns() const override { return ColumnCount; }
    QString shownText(const TransferLine& line, int column) const override;
    QString title(int column) const override { return headings_.value(column).trimmed(); }
    Qt::Alignment alignment(int column) const override {
        return alignments_.value(column, Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    QStringList headings_;
    QList<Qt::Alignment> alignments_;
};

// The shown forms of a line's numbers.
QString quantityText(const inv::Decimal& quantity);
QString unitCostText(const inv::Decimal& cost);
QString totalCostText(const inv::Decimal& total);

}  // namespace stock_movements
