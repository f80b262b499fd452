#pragma once

#include "requisitions/RequisitionLine.h"
#include "shell/entry/EntryLinesModel.h"

namespace requisitions {

// The lines of a requisition as the entry window's line grid (geList, a CellPad) shows them, in
// the grid's columns (RequisitionLineColumns.h); the grid's titles and layout go over them. A
// text stored into a cell becomes the line's value: a figure its leading number, a date its
// "MM/dd/yyyy" form, a mark its exact text. A line without an item shows no zero figure, and no
// line shows a quantity of 0.
class RequisitionLinesModel : public shell::EntryLinesModel<RequisitionLine> {
public:
    explicit RequisitionLinesModel(QObject* parent = nullptr) : EntryLinesModel(parent) {}

    // A cell as the grid shows it.
    static QString cellText(const RequisitionLine& line, int column);
    // The line with a text taken into a cell; a number beyond the figures' range leaves the line
    // as it was (false).
    static bool takeCellText(RequisitionLine& line, int column, const QString& text);

    // Another line than `row` holds the code, compared trimmed.
    bool hasOtherLineOf(int row, const QString& itemID) const;

protected:
    int columns() const override;
    QString shownText(const RequisitionLine& line, int column) const override { return cellText(line, column); }
    bool setCellText(RequisitionLine& line, int column, const QString& text) override {
        return takeCellText(line, column, text);
    }
};

}  // namespace requisitions
