#pragma once

#include <QString>

namespace purchase_orders {

// The columns of an order's line grid (geList of frmPODetails), named once. The grid shows the
// window's OrderLinesModel.
namespace line {

enum Column : int {
    Added = 0,          // "+": a line added in the entry window
    RIV = 1,            // requisition number
    Code = 2,           // item code
    Description = 3,    // item name and description
    AvgCons = 4,        // average monthly consumption
    MinStock = 5,       // minimum stock level
    OnHand = 6,         // on hand at the order's location
    UOM = 7,            // unit of measure
    ForOrder = 8,       // the For Order proposal of a listed line, else Units
    Packing = 9,        // pieces in one unit
    Units = 10,         // quantity ordered, in the item's own unit ("B.O." in a re-order)
    Cost = 11,          // cost of one unit
    Total = 12,         // Units × Cost
    Discount = 13,      // percent
    NetTotal = 14,      // Total less the discount
    Free = 15,          // free quantity
    Mark = 16,          // "*": a line chosen for the order
    DeliveryTime = 17,  // months to deliver
    StartDate = 18,     // consumption period, "MM/dd/yyyy"
    EndDate = 19,
    MinOrAvg = 20,      // "*": the quantity follows the minimum stock level
    New = 21,           // "N": a line loaded from a stored order
    BackOrder = 22,     // back-ordered quantity of a loaded line ("Qty" in a re-order)
    Percent = 23,       // not used
    POQty = 24,         // not used
    PONumber = 25,      // not used
    GLCode = 26,
    UOMID = 27,         // unit of measure code
    RIVRecord = 28,     // requisition record number
    OrigItemID = 29,    // the item the requisition asked for
    VAT = 30,           // "Y": the cost includes VAT
    Sequence = 31,      // sequence number of the requisition line
};

inline constexpr int kColumnCount = 32;

inline const QString kAddedMark = QStringLiteral("+");
inline const QString kChosenMark = QStringLiteral("*");
inline const QString kLoadedMark = QStringLiteral("N");

// The grid's titles; a re-order shows the back order to order again as "B.O." and the
// quantity first ordered as "Qty".
inline QString formatString(bool reorder) {
    return QStringLiteral("<  |<RIV |<Code |<Name of Item & Description |>Avg. Cons. |>Min. Stock |>On Hand "
                          "|>UOM |>For Order |>Packing |%1|>Cost |>Total|>Disc(%)|>Net Total |<Free |<Mark "
                          "|<Delivery Time |<StartDate |<EndDate |<MinOrAvg |<New |%2|<Percent |< POQty "
                          "|< PO # |< GLCODE |< UOM ID |< RIV # |< ORIGItemID |<VAT")
        .arg(reorder ? QStringLiteral(">B.O. ") : QStringLiteral(">Units "),
             reorder ? QStringLiteral("<Qty ") : QStringLiteral("<B.O. "));
}

}  // namespace line

}  // namespace purchase_orders
