#include "app/MainCommands.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"

namespace app {

namespace {

// Every active item's selling prices at every location, straight into a viewer.
void showPriceListOfAllLocations() {
    const ui::BusyCursor busy;
    const QString file = shell::gClientName == QLatin1String("PIRVAN")
                             ? QStringLiteral("PriceListAllWithSC.rpt")
                             : QStringLiteral("PriceListAll.rpt");
    shell::OpenReport(report::reportPath(file), {shell::gCompany, shell::gAddress1});
    shell::ShowReport(false, QStringLiteral("PRICE LIST - ALL LOCATION"));
}

}  // namespace

// Menu "Reports".
void addReportCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuPriceAll"), showPriceListOfAllLocations);
}

}  // namespace app
