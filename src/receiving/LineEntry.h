#pragma once

#include "receiving/ReceivingLine.h"

#include <QString>

namespace receiving {

// The item entry frame of the receiving window as texts and ticks: what the user typed for one
// line, before it is committed into the grid, and what a grid line shows when it is copied back.
struct LineEntry {
    QString itemID{};
    QString description{};
    QString listCost{};  // of the line (not the product's list cost)
    QString quantity{};
    QString packing{};  // of this delivery
    QString totalCost{};
    QString netCost{};
    QString qtyOrdered{};
    QString backOrder{};
    QString expiry{};  // "MM/dd/yyyy", or anything else for none
    QString lotNumber{};
    QString discount{};
    QString deal1{};
    QString deal2{};
    QString vat{};
    QString averageCost{};
    QString poRecordNumber{};
    QString sequenceNumber{};
    bool freeGoods = false;
    bool donation = false;
    bool regular = false;
    bool ads = false;
    bool transfer = false;
    bool vatInclusive = false;
};

// What the window keeps about the item of the line being entered: its mark-ups at the location
// as whole numbers, its present selling prices there and the list cost it had before.
struct ItemFacts {
    int markupIn = 0;
    int markupOut = 0;
    inv::Decimal sellPriceIn{};
    inv::Decimal sellPriceOut{};
    inv::Decimal oldListCost{};
};

// The expiry text of an entry as a date; invalid when it is none.
QDate expiryDate(const QString& text);

// The line the entry commits. The ordered quantity is the line's own (qtyOrdered of `current`)
// and the selling prices are the new ones that the reminder computed.
ReceivingLine committedLine(const LineEntry& entry, const ItemFacts& facts,
                            const inv::Decimal& newSellPriceIn, const inv::Decimal& newSellPriceOut,
                            const ReceivingLine& current);

// A grid line copied into the entry frame, with the facts it carries.
LineEntry entryOf(const ReceivingLine& line);
ItemFacts factsOf(const ReceivingLine& line);

}  // namespace receiving
