/*
 * Computes line totals, the requisition total and the last-delivery text, and copies the values
 * that the packing dialog, the For Order detail and an item choice hand back into a typed line.
 */
#include "requisitions/RequisitionArithmetic.h"

#include "shell/entry/NumberText.h"

#include <algorithm>

namespace requisitions {

namespace {

// A last-delivery date equal to this string counts as no delivery.
const QString kNoDelivery = QStringLiteral("01-01-1900");

}  // namespace

inv::Decimal lineTotal(const RequisitionLine& line) {
    // The product is rounded once: qty 3 at 1.005 gives 3.015, shown as 3.02.
    return (line.qty * line.unitCost).roundedHalfAwayFromZero(2);
}

QString lineTotalText(const RequisitionLine& line) {
    const inv::Decimal total = lineTotal(line);
    // A zero total shows as an empty cell, not 0.00.
    return total.isZero() ? QString() : shell::formatNumber(total, u"#########0.00");
}

inv::Decimal requisitionTotal(const std::vector<RequisitionLine>& lines) {
    inv::Decimal total;
    // Sums the already rounded line totals, so the total matches the sum of the shown Total cells.
    for (const RequisitionLine& line : lines)
        total = total + lineTotal(line);
    return total;
}

QString requisitionTotalText(const inv::Decimal& total) { return shell::formatNumber(total, u"#,###,###,##0.00"); }

QString lastDeliveryText(const QDate& date, const inv::Decimal& quantity) {
    // An invalid date and the no-delivery date both give an empty day, so no date with quantity 12
    // reads "/12".
    QString day = date.isValid() ? date.toString(QStringLiteral("MM-dd-yyyy")) : QString();
    if (day == kNoDelivery)
        day.clear();
    return day + QLatin1Char('/') + shell::formatNumber(quantity, u"########");
}

void takePacking(RequisitionLine& line, const QString& packing, const QString& quantity, const QString& unitCost) {
    line.packing = shell::numberValue(packing);
    line.qty = shell::numberValue(quantity);
    // Only the unit cost is rounded; packing and quantity are kept as typed.
    line.unitCost = shell::numberValue(unitCost).roundedHalfAwayFromZero(2);
}

void takeForOrderDetail(RequisitionLine& line, const inv::Decimal& amc, const inv::Decimal& quantity,
                        const QDate& start, const QDate& end) {
    // The AMC is rounded to two decimals, half away from zero.
    line.amc = amc.roundedHalfAwayFromZero(2);
    // Nothing to order (stock and transit cover the need) leaves no quantity to ask for.
    line.qty = std::max(quantity, inv::Decimal());
    line.detailStart = start;
    line.detailEnd = end;
}

void takeItem(RequisitionLine& line, const ItemFacts& item) {
    line.itemID = item.itemID;
    // Only the name is trimmed; the description is appended as it stands.
    line.description = item.itemName.trimmed() + QLatin1Char(' ') + item.itemDesc;
    line.packing = item.packing;
    line.uomName = item.uomName;
    line.uom = item.uom;
    line.unitCost = item.listCost;
    line.boh = item.onHand;
    line.dDate = item.lastDeliveryDate;
    // The last delivery quantity becomes a whole number: 2.5 gives 3, −2.5 gives −3.
    line.dQty = item.lastDeliveryQty.roundedHalfAwayFromZero(0);
    line.generic = false;
}

}  // namespace requisitions
