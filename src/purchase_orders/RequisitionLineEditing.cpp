/*
 * Reads the picker's text cells as decimals and applies the line rules to them. A packing change
 * converts the pieces a row held into whole packs. The hidden percent is derived from the
 * requested quantity. Ticked rows must carry a quantity, and ticked rows are copied in order into
 * the hand-over collection.
 */
#include "purchase_orders/RequisitionLineEditing.h"

#include "business/clsForOrderCollection.h"
#include "shell/entry/NumberText.h"

#include <limits>

namespace purchase_orders {

using namespace riv_line;
using inv::Decimal;

namespace {

Decimal valueOf(const QString& text) { return shell::numberValue(text); }

// A whole number of the cell for a member that holds one; beyond its range, its nearest end.
int wholeValue(const QString& text) {
    // Rounds half to even before the range check, so 2.5 gives 2 and 3.5 gives 4; units() is read
    // only once the value fits an int.
    const Decimal value = valueOf(text).roundedHalfEven(0);
    if (value > Decimal(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value < Decimal(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value.units());
}

}  // namespace

Decimal GetPackingQty(const Decimal& packing, const Decimal& quantity) {
    // Dividing to zero decimals while rounding up gives whole packs: 25 pieces in packs of 12 are
    // 25 / 12 = 2.08, so 3 packs.
    return quantity.dividedBy(packing, 0, inv::Rounding::Ceiling);
}

PackingChange changePacking(const QString& typedPacking, const Decimal& keptPacking, const Decimal& keptForOrder) {
    PackingChange change{typedPacking, QString()};
    Decimal packing = valueOf(typedPacking);
    // A packing of zero or below becomes 1 for both the division and the returned text, which
    // keeps the divisor positive.
    if (packing <= Decimal(0)) {
        packing = 1;
        change.packing = QStringLiteral("1");
    }
    // The pieces are the old packing times the old packs: 10 x 3 = 30 pieces, which at a new
    // packing of 12 become 2.5 packs, rounded up to 3.
    change.forOrder = shell::formatNumber(GetPackingQty(packing, keptPacking * keptForOrder), u"############");
    return change;
}

QString percentOfRequested(const RequisitionPickerRow& row) {
    const Decimal requested = valueOf(row[Requested]);
    if (requested <= Decimal(0))
        return QString();
    // With 7 to order of 8 requested, 700 / 8 gives 87.5, kept to two decimals with halves rounded
    // away from zero.
    return (valueOf(row[ForOrder]) * Decimal(100))
        .dividedBy(requested, 2, inv::Rounding::HalfAwayFromZero)
        .toString();
}

bool EntryOK(const std::vector<RequisitionPickerRow>& rows) {
    for (const RequisitionPickerRow& row : rows)
        if (row.isTicked() && valueOf(row[ForOrder]).isZero())
            return false;
    return true;
}

void handOverTickedRows(const std::vector<RequisitionPickerRow>& rows, qint64 rivRecordNumber,
                        const QDateTime& now, business::clsForOrderCollection& handOver) {
    handOver.Clear();
    for (const RequisitionPickerRow& row : rows) {
        if (!row.isTicked())
            continue;
        // Percent and Sequence go in as ints through wholeValue, so a percent of 87.5 becomes 88.
        business::ForOrder& entry = handOver.Add(
            row[Description], QString(), row[GenericID], row[Code], now, now, valueOf(row[Packing]), 0, 0, 0, 0,
            0, valueOf(row[ForOrder]), wholeValue(row[Percent]), valueOf(row[POQty]), row[PONumber],
            int(rivRecordNumber), row[Code], QString(), valueOf(row[UnitCost]), wholeValue(row[Sequence]));
        // RIVQty is not among Add's arguments, so it is set on the returned entry afterwards.
        entry.RIVQty = valueOf(row[QtyTotal]);
    }
}

}  // namespace purchase_orders
