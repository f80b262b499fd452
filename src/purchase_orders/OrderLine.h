#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace purchase_orders {

// One line of an order as the entry window holds it (its grid's columns are in
// OrderLineColumns.h). Quantities count the item's own unit, the one its stock and a receiving
// line count (Packing pieces each); Cost is the cost of one such unit.
struct OrderLine {
    bool added = false;  // "+": added in the entry window
    QString rivNumber{};  // the requisition's number
    QString itemID{};
    QString description{};
    inv::Decimal avgCons{};  // average monthly consumption
    inv::Decimal minStock{};
    inv::Decimal onHand{};  // at the order's location
    QString uom{};
    inv::Decimal forOrder{};  // the For Order proposal of a listed line, else the units
    inv::Decimal packing{};   // pieces in one unit
    inv::Decimal units{};     // ordered ("B.O." in a re-order)
    inv::Decimal cost{};
    inv::Decimal total{};     // units x cost, as the line last computed it
    inv::Decimal discount{};  // percent
    inv::Decimal netTotal{};  // total less the discount, as the line last computed it
    inv::Decimal free{};
    bool chosen = false;         // "*": chosen for the order
    inv::Decimal deliveryTime{};  // months
    QDate startDate{};            // consumption period
    QDate endDate{};
    bool minOrAvg = false;  // the quantity follows the minimum stock level
    bool loaded = false;    // "N": a line of a stored order
    inv::Decimal backOrder{};  // of a loaded line ("Qty" in a re-order)
    QString glCode{};
    qint64 uomID = 0;      // 0: none
    qint64 rivRecord = 0;  // the requisition's record number, 0 for none
    // The requisition's first save stamp as the picker listed it; none on a line read from a
    // stored order.
    std::optional<qint64> rivFirstSaveStamp{};
    QString origItemID{};  // the item the requisition asked for
    QString withVAT{};     // "Y": the cost includes VAT
    qint64 sequence = 0;   // the requisition line's sequence number, 0 for none
    inv::Decimal rivQty{};  // what the requisition line asked for when it was picked (0: not picked here)

    // The line is totalled: added here, or chosen.
    bool takesPart() const { return added || chosen; }
    // The line is saved: it takes part and holds an item. A line added by Add Item and left
    // without one is dropped.
    bool isSaved() const { return takesPart() && !itemID.trimmed().isEmpty(); }
};

}  // namespace purchase_orders
