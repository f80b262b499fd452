/*
 * Reads units of measure from tbInvUnitOfMeasure through the CodeTable base, on the signed-on
 * user's connection. SearchUOM runs the lookup and hands the chosen code to LoadUOM.
 */
#include "business/clsUnitOfMeasure.h"

#include "business/ErrorReporting.h"
#include "platform/core/Error.h"

namespace business {

namespace {
const CodeTableDefinition kUnitOfMeasure{"clsUnitOfMeasure", "tbInvUnitOfMeasure", "UnitOfMeasureID",
                                         "UnitOfMeasure",    "Status",             "LoadUOM",
                                         "",                 database::Right::UnitOfMeasureTable};
}

clsUnitOfMeasure::clsUnitOfMeasure() : CodeTable(kUnitOfMeasure) {}

bool clsUnitOfMeasure::LoadUOM(int UnitOfMeasureID) {
    try {
        return loadCodeUnguarded(UnitOfMeasureID, [&] {
            return selectByKey(signedOnConnection(), UnitOfMeasureID);
        });
    } catch (const inv::Error& e) {
        reportFailure(e.source());
        return false;
    }
}

bool clsUnitOfMeasure::SearchUOM(const QString& UOMID) {
    return searchCode(LookupUnitOfMeasure, UOMID, [this](int code) { return LoadUOM(code); });
}

}  // namespace business
