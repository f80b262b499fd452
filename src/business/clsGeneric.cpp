/*
 * Reads one generic name with its classification name. LoadGeneric runs a parameterised join on
 * the active connection, and the base Record copies the row into GenericFields through the
 * three-column map.
 */
#include "business/clsGeneric.h"

namespace business {

clsGeneric::clsGeneric() : Record(QStringLiteral("clsGeneric")) {}

const ColumnMap<GenericFields>& clsGeneric::columnMap() const {
    using F = GenericFields;
    // ClassificationName fills Classification; the LEFT OUTER JOIN gives a null for a generic
    // without a classification, which columns::text reads as an empty string.
    static const ColumnMap<F> map = {
        columns::text("GenericID", &F::GenericID),
        columns::text("GenericName", &F::GenericName),
        columns::text("ClassificationName", &F::Classification),
    };
    return map;
}

bool clsGeneric::LoadGeneric(const QString& GenericID) {
    return guarded(QStringLiteral("LoadGeneric"), [&] {
        // The first false matches the rule that the row is read again even when the same GenericID
        // is already held.
        return loadRecord(false, false, [&] {
            return activeConnection().open(
                QStringLiteral("SELECT C.GenericID, C.GenericName, D.ClassificationName "
                               "FROM tbforGeneric C LEFT OUTER JOIN tbforClassification D "
                               "ON C.ClassificationID = D.ClassificationID WHERE C.GenericID = ?"),
                {GenericID});
        });
    });
}

}  // namespace business
