#pragma once

#include <QString>

namespace purchase_orders {

// The columns of the requisition picker's line grid (flexMSHDetails of frmListRIV), named once.
// Every cell holds text; figures are read as the number a cell begins with. Quantities count
// the item's own unit, as the requisition and order lines do; Packing is the pieces in one unit.
namespace riv_line {

enum Column : int {
    Tick = 0,          // tick picture of a line that can be ticked
    Description = 1,   // item; a brand's indented by four blanks; a generic's name
    Code = 2,          // item code; on a generic row the generic's code
    ForOrder = 3,      // quantity to order
    Requested = 4,     // quantity the requisition line asks for
    Percent = 5,       // hidden: the quantity to order as a share of the one asked for
    Packing = 6,       // pieces in one unit
    POQty = 7,         // on a line already ordered: what is on order of it
    PONumber = 8,      // and the latest order holding it
    Generic = 9,       // generic's name on generic and brand rows
    GenericID = 10,    // generic's code
    CheckMark = 11,    // "*" while ticked
    QtyTotal = 12,     // copy of the quantity of the requisition line named in Sequence
    Parent = 13,       // "*" with CheckMark
    GenericRow = 14,   // "T" on a generic row
    Ordered = 17,      // "*" on a line already ordered
    UnitCost = 18,     // cost of one unit
    Sequence = 19,     // the requisition line's sequence number
};

inline constexpr int kColumnCount = 20;

inline const QString kMark = QStringLiteral("*");
inline const QString kGenericMark = QStringLiteral("T");

// Titles of columns 0 to 15; column 18 is titled apart.
inline const QString kFormatString = QStringLiteral(
    "  |<Description |<Code |>For Order |>Requested |>%  |>Packing |>PO Qty |<PO # |<Generic "
    "|<GenericID |Check Mark |Qty Total |Parent |UnitCost | Sequence #");

}  // namespace riv_line

// The columns of the picker's other suppliers' items (geList of frmListRIV).
namespace riv_other {
enum Column : int { Code = 1, GLCode = 2, Description = 3, SupplierID = 4, SupplierName = 5, ForOrder = 6, Packing = 7 };
inline constexpr int kColumnCount = 8;
inline const QString kFormatString = QStringLiteral(
    "  |<Code  |<GL Code  |<Description |<SupplierID|<Supplier Name               |<For Order|<Packing ");
}  // namespace riv_other

}  // namespace purchase_orders
