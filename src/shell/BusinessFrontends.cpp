/*
 * Adapts the business layer's error reporting and lookup interfaces to window code, so failures
 * become message boxes and code or item searches open lookup windows. The install function hands
 * one static instance of each to the business layer and registers database::reportProcedure as the
 * reader of report procedure data.
 */
#include "shell/BusinessFrontends.h"

#include "business/ErrorReporting.h"
#include "business/Lookups.h"
#include "database/procedures/ReportProcedures.h"
#include "platform/report/ProcedureData.h"
#include "platform/ui/MessageBox.h"
#include "shell/lookup/LookupProtocol.h"

namespace shell {

namespace {

class MessageBoxReporter : public business::ErrorReporter {
public:
    void showFailure(const QString& text) override { ui::showMessage(text, ui::Icon::None, ui::Buttons::Ok); }
};

class LookupWindows : public business::Lookups {
public:
    QString chooseCode(business::LookupType list, const QString& searchText, const QString& openOn) override {
        return RunLookup(list, searchText, openOn);
    }
    QString chooseItem(const QString& searchText, const QString& locationName, const QString& locationCode,
                       const QString& openOn) override {
        return RunItemLookup(searchText, locationName, locationCode, openOn);
    }
};

}  // namespace

void installBusinessFrontends() {
    // These are function-local statics, so the pointers passed on stay valid for the rest of the
    // run. A second call registers the same objects again.
    static MessageBoxReporter reporter;
    static LookupWindows lookups;
    business::setErrorReporter(&reporter);
    business::setLookups(&lookups);
    report::setProcedureReader(database::reportProcedure);
}

}  // namespace shell
