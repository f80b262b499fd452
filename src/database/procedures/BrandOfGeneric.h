#pragma once

#include <QString>

namespace database {

// Item B (kept at the requisition's location as BI, outer-joined where it may be missing) is a
// brand of the generic whose code `generic` gives: of that generic, or under that GL code as the
// For Order chart groups items (the item's GL code at the location, else its own).
inline QString brandOfGeneric(const QString& generic) {
    return QStringLiteral("(B.GenericID = %1 OR COALESCE(NULLIF(TRIM(BI.GLCode), ''), TRIM(B.GLCode)) = %1)")
        .arg(generic);
}

}  // namespace database
