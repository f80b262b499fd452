#pragma once

#include "requisitions/RequisitionLine.h"

#include <QString>
#include <vector>

namespace requisitions {

// The arithmetic of a requisition's lines and total, on the typed lines the entry window keeps.
// No database, no window.

// Qty × Price 1 to two decimals (halves away from zero): the line's Total.
inv::Decimal lineTotal(const RequisitionLine& line);
// The Total cell: "#########0.00", empty when the total is 0.
QString lineTotalText(const RequisitionLine& line);
// The sum of the lines' totals, and as the label beside "Total Cost:" shows it.
inv::Decimal requisitionTotal(const std::vector<RequisitionLine>& lines);
QString requisitionTotalText(const inv::Decimal& total);

// The last-delivery text: the date "MM-dd-yyyy" (nothing for no date or 01-01-1900), "/", the
// quantity as a whole number (nothing for 0).
QString lastDeliveryText(const QDate& date, const inv::Decimal& quantity);

// What the packing dialog hands back (its texts): the line's packing and quantity become them,
// Price 1 the unit cost to two decimals.
void takePacking(RequisitionLine& line, const QString& packing, const QString& quantity, const QString& unitCost);

// What the For Order detail hands back: the AMC to two decimals, the For Order quantity (whole
// units of the item's own unit), none when it is below 0, and the period it was worked out over.
void takeForOrderDetail(RequisitionLine& line, const inv::Decimal& amc, const inv::Decimal& quantity,
                        const QDate& start, const QDate& end);

// An item as it fills a line chosen by code or through the item search.
struct ItemFacts {
    QString itemID;
    QString itemName;
    QString itemDesc;
    inv::Decimal packing;
    QString uomName;
    qint64 uom = 0;
    inv::Decimal listCost;
    inv::Decimal onHand;
    QDate lastDeliveryDate;
    inv::Decimal lastDeliveryQty;
};
// The line takes the item: code, "name description", packing, unit, list cost as Price 1, on
// hand and last delivery; it is an item line. Quantity, other prices and remarks stay.
void takeItem(RequisitionLine& line, const ItemFacts& item);

}  // namespace requisitions
