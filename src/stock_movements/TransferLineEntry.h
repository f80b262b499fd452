#pragma once

#include "platform/core/Decimal.h"
#include "shell/entry/LineFindings.h"
#include "stock_movements/TransferDocument.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace stock_movements {

class TransferLinesModel;

// The item entry frame of the transfer window and what OK checks before the line goes into the
// grid; the arithmetic of the frame. No database, no window: the window shows what the checks
// find and the figures.

// What the frame holds for one line: the code and quantity as typed, the rest as the window
// set it (the transfer cost is worked out, never typed).
struct TransferEntry {
    QString itemID{};
    QString description{};
    QString quantity{};
    std::optional<inv::Decimal> unitCost{};  // none: the transfer cost could not be worked out
    bool forRetail = true;
    bool ads = false;
    QDate expiry{};
    bool convert = false;  // tagged "Transfer into Code"
};

// What the window knows of the entry's item: its stock and packing at the source and, in a
// correction entry, the quantity issued on the corrected document.
struct TransferItemFacts {
    inv::Decimal onHand{};
    int packing = 0;
    inv::Decimal issued{};
};

enum class TransferField { ItemCode, Quantity, UnitCost };

struct TransferCheckInput {
    TransferEntry entry{};
    TransferItemFacts facts{};
    int row = 0;           // the grid line being entered
    bool newLine = false;  // it is the empty line at the end: a line being added
    bool correction = false;
};

// The checks of OK, in order: a second line of the item, the quantity, the code, the unit cost,
// a correction above the issued quantity, the question for a quantity above the stock at the
// source (a line being added only), a negative quantity, and a tagged line of an item without
// packing.
shell::LineFindings<TransferField> transferLineFindings(const TransferCheckInput& input,
                                                        const TransferLinesModel& lines);

// Said of an item whose transfer cost cannot be worked out (a site that prices per piece, an
// item without packing).
inline QString noTransferCostText(const QString& itemID) {
    return QStringLiteral("The transfer cost of item %1 cannot be worked out: its packing is 0.").arg(itemID);
}

// The line that OK writes: code trimmed, the quantity's number.
TransferLine committedTransferLine(const TransferEntry& entry);

// The frame's total: the quantity (0 when it is not a number) times the unit cost (0 for none).
inv::Decimal entryTotal(const TransferEntry& entry);

// The quantity in pieces shown for a line tagged for conversion: packing times the quantity.
inv::Decimal piecesOf(int packing, QStringView quantity);

}  // namespace stock_movements
