#include "purchase_orders/RequisitionOrderLines.h"

#include "business/clsForOrderCollection.h"
#include "purchase_orders/OrderLineColumns.h"
#include "shell/entry/NumberText.h"

#include <algorithm>

namespace purchase_orders {

namespace {

QString plain(double value) { return shell::numberText(inv::Decimal::fromDouble(value)); }

int wholeCell(const QString& text) { return int(wholeNumber(text)); }

}  // namespace

void handOrderLinesToPicker(int rows, const LineCell& cell, const QDateTime& now,
                            business::clsForOrderCollection& handOver) {
    handOver.Clear();
    for (int row = 1; row < rows; ++row) {
        if (cell(row, line::Code).isEmpty())
            continue;
        handOver.Add(QString(), QString(), cell(row, line::GLCode), cell(row, line::Code), now, now,
                     shell::numberValue(cell(row, line::Packing)).toDouble(), 0, 0, 0, 0, 0,
                     shell::numberValue(cell(row, line::Units)).toDouble(), 0, 0, QString(),
                     wholeCell(cell(row, line::RIVRecord)), cell(row, line::OrigItemID), QString(), 0, 0);
    }
}

int lineHoldingEntry(int rows, const LineCell& cell, const business::ForOrder& entry, bool bySequence) {
    for (int row = 1; row < rows; ++row)
        if (cell(row, line::Code) == entry.ItemID &&
            (!bySequence || wholeCell(cell(row, line::Sequence)) == entry.SequenceNumber))
            return row;
    return 0;
}

LineCells pickedLineCells(const business::ForOrder& entry, const QString& rivNumber, int rivRecord) {
    return {
        {line::Added, line::kAddedMark},
        {line::RIV, rivNumber},
        {line::RIVRecord, QString::number(rivRecord)},
        {line::OrigItemID, entry.OrigItemID},
        {line::Code, entry.ItemID},
        {line::Units, plain(entry.ForOrderQuantity)},
        {line::Packing, plain(entry.Packing)},
        {line::Cost, shell::formatNumber(shell::numberValue(entry.UnitCost), kDialogCostPattern)},
        {line::Sequence, QString::number(entry.SequenceNumber)},
    };
}

LineCells repickedLineCells(const business::ForOrder& entry, const QString& cost, const QString& rivNumber,
                            int rivRecord) {
    const QString units = plain(entry.ForOrderQuantity);
    return {
        {line::Packing, plain(entry.Packing)},
        {line::Units, units},
        {line::Total, lineTotal(units, cost)},
        {line::RIV, rivNumber},
        {line::RIVRecord, QString::number(rivRecord)},
        {line::OrigItemID, entry.OrigItemID},
        {line::Sequence, QString::number(entry.SequenceNumber)},
    };
}

LineCells pickedItemCells(LineCells itemCells, const QString& units, const QString& cost) {
    std::erase_if(itemCells, [](const auto& cell) {
        return cell.first == line::Packing || cell.first == line::Cost || cell.first == line::Total;
    });
    itemCells.emplace_back(line::Total, lineTotal(units, cost));
    return itemCells;
}

}  // namespace purchase_orders
