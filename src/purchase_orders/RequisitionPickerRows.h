#pragma once

#include "purchase_orders/RequisitionPickerColumns.h"

#include <QString>
#include <array>
#include <vector>

namespace business {
class clsForOrderCollection;
}
namespace db {
class Connection;
}

namespace purchase_orders {

// One row of the requisition picker's line grid: a generic (with its brands below it), a brand
// of that generic, or an item without a generic.
struct RequisitionPickerRow {
    enum class Shade { None, Generic, Requested, HeldByOrder };

    std::array<QString, riv_line::kColumnCount> cells;
    bool locked = false;
    Shade shade = Shade::None;

    const QString& operator[](int column) const { return cells.at(column); }
    QString& operator[](int column) { return cells.at(column); }
    bool isGeneric() const { return cells[riv_line::GenericRow] == riv_line::kGenericMark; }
    bool isTicked() const { return !cells[riv_line::CheckMark].isEmpty(); }
    bool isOrdered() const { return cells[riv_line::Ordered] == riv_line::kMark; }
    // Ticked or not, a row that is neither a generic nor already ordered shows its tick box.
    bool showsTick() const { return !isGeneric() && !isOrdered(); }
    void setTicked(bool ticked);
};

// Where the lines are ordered: the order's supplier and location; an emergency purchase takes
// every line and every brand whatever its supplier. At some sites a line's quantity to order is
// reduced by what is on order of it already.
struct RequisitionSource {
    QString supplierID;
    QString locationID;
    bool emergency = false;
    bool reduceByOrdered = false;
};

// The rows of one requisition (empty record number: none). A line of an item with a generic
// becomes the generic's row and one row per brand of it (at the location, of the supplier),
// the requested brand ticked; a later line of the same generic updates the brand rows of its
// item; a generic without brands leaves no row. An item without a generic has a row of its own,
// ticked. A line wholly on order (a requested brand: anything on order) shows what is on order
// and is not ticked. Every row names the requisition line it would be ordered for (a brand that
// was not asked for: the line that brought its generic) with that line's quantity, and carries a
// cost of one unit (the requisition's, or the brand's list cost). Failures reach the caller.
std::vector<RequisitionPickerRow> loadRequisitionRows(db::Connection& connection,
                                                      const QString& recordNumber,
                                                      const RequisitionSource& source);

// The rows of the items that the order holds already (the entries handed in): ticked with the
// order's quantity and packing, unlocked, shaded. Items are matched by code alone.
void markItemsOnOrder(std::vector<RequisitionPickerRow>& rows, const business::clsForOrderCollection& onOrder);

}  // namespace purchase_orders
