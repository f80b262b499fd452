#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>

namespace receiving {

// One line of a receiving report as the entry window's grid holds it. Quantities count the
// item's own unit (the unit OnHand counts) and NetCost is the net cost of one such unit.
struct ReceivingLine {
    QString itemID{};  // empty: the empty line at the end of the grid
    QString description{};
    inv::Decimal listCost{};
    inv::Decimal packing{};  // of this delivery
    inv::Decimal quantity{};
    inv::Decimal totalCost{};
    inv::Decimal netCost{};
    inv::Decimal qtyOrdered{};
    inv::Decimal backOrder{};
    QDate expiry{};  // invalid: none entered
    QString lotNumber{};
    inv::Decimal discount{};  // percent
    inv::Decimal deal1{};     // paid quantity of the deal
    inv::Decimal deal2{};     // free quantity of the deal
    inv::Decimal vat{};       // percent
    // The item's mark-ups and the selling prices the line's list cost gives, kept for the
    // reminder when the line is committed again; the list cost the item had before.
    int markupIn = 0;
    int markupOut = 0;
    inv::Decimal sellPriceIn{};
    inv::Decimal sellPriceOut{};
    inv::Decimal oldListCost{};
    bool removed = false;  // deleted by the user: kept hidden, not saved
    bool freeGoods = false;
    bool donation = false;
    bool regular = false;  // ordered and paid
    qint64 poRecordNumber = 0;
    bool ads = false;       // the quantity goes to the location's ADS stock
    bool transfer = false;  // converted into the item's transfer code after posting
    inv::Decimal averageCost{};
    bool vatInclusive = false;
    qint64 sequenceNumber = 0;  // of the purchase-order line, 0 for none

    bool isEmpty() const { return itemID.trimmed().isEmpty(); }
};

}  // namespace receiving
