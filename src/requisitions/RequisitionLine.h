#pragma once

#include "database/procedures/RequisitionProcedures.h"

#include <QDate>

namespace requisitions {

// One line of a requisition as the entry window holds it (its grid's columns are in
// RequisitionLineColumns.h): what is saved, and the period the line's For Order detail was last
// looked at, which is not. Quantities count the item's own unit, the one its stock and an order
// line count; Packing is the pieces in one pack and takes part in no arithmetic but the packing
// dialog's.
struct RequisitionLine : database::RIVLine {
    QDate detailStart;
    QDate detailEnd;

    // Nothing entered: the empty line the grid keeps to type into, which is never saved.
    bool isEmpty() const {
        return itemID.trimmed().isEmpty() && description.trimmed().isEmpty() && qty.isZero() && unitCost.isZero() &&
               remarks.trimmed().isEmpty();
    }

    bool operator==(const RequisitionLine&) const = default;
};

}  // namespace requisitions
