#pragma once

#include "shell/entry/LineFindings.h"
#include "stock_movements/ReturnDocument.h"
#include "stock_movements/ReturnLimits.h"

#include <QDate>
#include <QString>

namespace stock_movements {

class ReturnLinesModel;

// The line boxes of the return window and what OK checks before the line goes into the grid.
// No database, no window: the window refreshes the item's figures on the invoice first, then
// shows what the checks find.

// What the boxes hold for one line: quantity and unit cost as typed.
struct ReturnEntry {
    QString itemID{};
    QString description{};
    QString unitCost{};
    QString quantity{};
    QDate expiry{};
    QString lotNumber{};
};

enum class ReturnField { ItemCode, Quantity, UnitCost };

struct ReturnCheckInput {
    ReturnEntry entry{};
    int row = 0;           // the grid line being entered
    bool newLine = false;  // it is the empty line at the end: a line being added
    bool correction = false;
    // The item on the invoice: received, and returned on other documents and the other lines.
    ReturnFigures figures{};
};

// The refusals of a quantity above what is left of the invoice's item, and of a correction above
// what was returned.
inline const QString kOverReturn = QStringLiteral("Quantity returned should not be greater than the quantity purchased.");
inline const QString kCorrectionOverReturned = QStringLiteral("Correction exceeds actual returned quantity!");

// The checks of OK, in order: a second line of the item (and lot), the quantity, the code, the
// unit cost, a negative quantity, then what may be returned: in a correction entry no more than
// was returned, otherwise no more than is left of the invoice.
shell::LineFindings<ReturnField> returnLineFindings(const ReturnCheckInput& input, const ReturnLinesModel& lines);

// The line that OK writes: code trimmed, the numbers of the boxes, the total they give.
ReturnLine committedReturnLine(const ReturnEntry& entry);

}  // namespace stock_movements
