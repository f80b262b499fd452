/*
 * Serves as the base of the two formulary list windows. Each subclass supplies period(), and
 * request refills the formulary work data for that period and location through a stored procedure
 * before naming the report. The report then receives only the period text and the location name.
 */
#include "reports/master_lists/FormularyListWindow.h"

#include "database/procedures/ReportWorkTables.h"
#include "shell/picklists/DataCombo.h"

namespace reports {

FormularyListWindow::FormularyListWindow(const QString& name, QWidget* parent)
    : ReportWindow(name, QStringLiteral("Master Inventory List Formulary"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
}

bool FormularyListWindow::check() {
    // A blank location fails the check and returns focus to the location box.
    if (!locationID().isEmpty())
        return true;
    cboLocation->setFocus();
    return false;
}

ReportRun FormularyListWindow::request(db::Connection& connection) {
    const ReportPeriod chosen = period();
    // This runs before the report is named, because the report is given only captions and has to
    // find its rows in what this call leaves behind.
    database::sp_Inv_MasterInventoryListFormulary(connection, chosen.start, chosen.end, locationID());
    return {.file = QStringLiteral("rptMasterInvList_Formulary.rpt"),
            .parameters = {chosen.text(), locationName()},
            .caption = QStringLiteral("Master Inventory List")};
}

}  // namespace reports
