#pragma once

#include <QString>

namespace requisitions {

// The columns of a requisition's line grid (geList of frmRIVDetails), named once. The grid shows
// the window's RequisitionLinesModel.
namespace line {

enum Column : int {
    Code = 0,          // item code; on a generic line the generic's GL code
    Description = 1,   // item name and description, or the generic name
    Packing = 2,       // pieces in one pack
    Qty = 3,           // quantity asked for, in the item's own unit
    UOM = 4,           // unit of measure name
    Price1 = 5,        // unit cost; the total is built on it
    Price2 = 6,        // further unit prices, kept as typed
    Price3 = 7,
    Price4 = 8,
    Total = 9,         // Qty × Price 1
    BOH = 10,          // on hand at the location
    LastDelivery = 11, // "date/quantity"
    UOMID = 12,        // unit of measure code
    AMC = 13,          // average monthly consumption
    DDate = 14,        // last delivery date
    DQty = 15,         // last delivery quantity
    DetailStart = 16,  // the period of the line's For Order detail
    DetailEnd = 17,
    GenericMark = 18,  // "*" on a generic line
    DT = 19,           // delivery time
    SSL = 20,
    Remarks = 21,
};

inline constexpr int kColumnCount = 22;

inline const QString kGenericMark = QStringLiteral("*");

// The grid's titles: the eighteen of the format string, then the three set one by one.
inline const QString kFormatString = QStringLiteral(
    "<Item Code |<Item Description |>Packing|>Qty. |<U.O.M. |>Price 1|>Price 2|>Price 3|>Price 4|>Total |<B.O.H "
    "|<Date/Qty LD |<UOMID |A.M.C. |DDATE |DQTY |DT   |SSL   ");

}  // namespace line

}  // namespace requisitions
