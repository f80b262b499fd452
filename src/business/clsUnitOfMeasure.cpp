#include "business/clsUnitOfMeasure.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "shell/lookup/LookupProtocol.h"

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
        ui::showMessage(e.source(), ui::Icon::None, ui::Buttons::Ok);
        return false;
    }
}

bool clsUnitOfMeasure::SearchUOM(const QString& UOMID) {
    return searchCode(shell::LookupUnitOfMeasure, UOMID, [this](int code) { return LoadUOM(code); });
}

}  // namespace business
