#pragma once

#include "purchase_orders/OrderLine.h"
#include "shell/entry/EntryLinesModel.h"

namespace purchase_orders {

// The lines of an order as the entry window's line grid (geList, a CellPad) shows them, in the
// grid's columns (OrderLineColumns.h); the grid's own titles and layout go over them. A text
// stored into a cell becomes the line's value: a figure its leading number, a mark its exact
// text. Lines need not hold an item; an empty line shows nothing.
class OrderLinesModel : public shell::EntryLinesModel<OrderLine> {
public:
    explicit OrderLinesModel(QObject* parent = nullptr) : EntryLinesModel(parent) {}

    // A cell as the grid shows it.
    static QString cellText(const OrderLine& line, int column);
    // The line with a text taken into a cell; a text whose number is beyond the figures' range
    // leaves the line as it was (false).
    static bool takeCellText(OrderLine& line, int column, const QString& text);

    // Another line than `row` holds the item, codes compared trimmed.
    bool hasOtherLineOf(int row, const QString& itemID) const;
    // Another line than `row` is for that requisition line (0 is none).
    bool hasOtherSequence(int row, qint64 sequence) const;

protected:
    int columns() const override;
    QString shownText(const OrderLine& line, int column) const override { return cellText(line, column); }
    bool setCellText(OrderLine& line, int column, const QString& text) override {
        return takeCellText(line, column, text);
    }
};

}  // namespace purchase_orders
