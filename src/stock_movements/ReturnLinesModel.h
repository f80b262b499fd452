#pragma once

#include "shell/entry/EntryLinesModel.h"
#include "stock_movements/ReturnDocument.h"

namespace stock_movements {

// The line grid of the return window: the return's lines in the order entered and always one
// empty line at the end for the next line. Figures are shown positive, as entered.
class ReturnLinesModel : public shell::EntryLinesModel<ReturnLine> {
public:
    enum Column { Code, Description, UnitCost, Quantity, TotalCost, Expiry, LotNumber, ColumnCount };

    explicit ReturnLinesModel(QObject* parent = nullptr);

    // Another line than `row` holds the item and, when a lot is given, that lot (all trimmed).
    bool hasOtherLineOf(int row, const QString& itemID, const QString& lot) const;
    // The quantity of the item over the lines other than `row`.
    inv::Decimal otherLinesQuantity(int row, const QString& itemID) const;
    // "Total Cost:" under the grid: the line totals, each at four decimals.
    inv::Decimal grandTotal() const;

protected:
    int columns() const override { return ColumnCount; }
    QString shownText(const ReturnLine& line, int column) const override;
    QString title(int column) const override;
    Qt::Alignment alignment(int column) const override;
};

}  // namespace stock_movements
