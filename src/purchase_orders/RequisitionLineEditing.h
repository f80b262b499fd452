#pragma once

#include "platform/core/Decimal.h"
#include "purchase_orders/RequisitionPickerRows.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace business {
class clsForOrderCollection;
}

namespace purchase_orders {

// The rules of the requisition picker's lines while they are edited and handed over.

// A change of pack size on a line converts its quantity: the packs of the given packing that
// hold the quantity (pieces), up to a whole pack.
inv::Decimal GetPackingQty(const inv::Decimal& packing, const inv::Decimal& quantity);

// The packs after a change of packing: the pieces the row held when its cell was entered
// (keptPacking x keptForOrder) in packs of the new packing. A packing typed as 0 or below
// becomes 1; the result is the packing actually taken and the packs ("" for none).
struct PackingChange {
    QString packing;
    QString forOrder;
};
PackingChange changePacking(const QString& typedPacking, const inv::Decimal& keptPacking,
                            const inv::Decimal& keptForOrder);

// The hidden share of the requested quantity that the row orders, in percent with two decimals
// (quantity to order / quantity requested x 100); empty when nothing was requested.
QString percentOfRequested(const RequisitionPickerRow& row);

// A ticked row without a quantity to order (empty, 0, or no number) holds the hand-over back.
bool EntryOK(const std::vector<RequisitionPickerRow>& rows);

// Replaces the hand-over's content with one entry per ticked row, in the rows' order: its item
// (asked for under its own code), quantity, packing, cost of one unit, what is on order, the
// requisition's record number and the requisition line it is ordered for, with what that line
// asks for.
void handOverTickedRows(const std::vector<RequisitionPickerRow>& rows, qint64 rivRecordNumber,
                        const QDateTime& now, business::clsForOrderCollection& handOver);

}  // namespace purchase_orders
