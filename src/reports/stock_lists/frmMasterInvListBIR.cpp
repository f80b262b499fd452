/*
 * Builds a location-and-date report window whose reportType_ chooses among three reports. "1"
 * gives the below-minimum report, "3" the per-location price list, and any other value the
 * physical inventory list. load sets the report date to today, and check keeps the focus on the
 * location box until one is chosen.
 */
#include "reports/stock_lists/frmMasterInvListBIR.h"

#include "reports/stock_lists/StockListFills.h"
#include "session/Session.h"
#include "shell/picklists/DataCombo.h"

#include <QDateEdit>

namespace reports {

frmMasterInvListBIR::frmMasterInvListBIR(QWidget* parent)
    : ReportWindow(QStringLiteral("frmMasterInvListBIR"), QStringLiteral("Master Inventory List"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Date"), DateForm::Day);
    addButtons();
}

void frmMasterInvListBIR::load() { dtpReportDate->setDate(QDate::currentDate()); }

bool frmMasterInvListBIR::check() {
    if (!locationID().isEmpty())
        return true;
    cboLocation->setFocus();
    return false;
}

ReportRun frmMasterInvListBIR::request(db::Connection& connection) {
    const QString location = locationID();
    const session::Session& site = session::current();
    // Only the file varies here, and the date box is not read. A warehouse-supplied location gets
    // one of two layouts by the site rule; any other location gets the plain one.
    if (reportType_ == QLatin1String("1")) {
        QString file = QStringLiteral("MinimumStockLevelReportForOrder.rpt");
        // A location stocked from the warehouses shows their stock beside its own.
        if (isWarehouseSupplied(connection, location))
            file = site.gSiteRules.printsBelowMinimumStockByGeneric()
                       ? QStringLiteral("MinimumStockLevelReportForOrder_JUX.rpt")
                       : QStringLiteral("MinimumStockLevelReportForOrder_WithWhouse.rpt");
        return {.file = file,
                .parameters = {location},
                .caption = QStringLiteral("Minimum Stock Level Report"),
                .groupTree = false};
    }
    // The company name and first address line come from the session, ahead of the location.
    if (reportType_ == QLatin1String("3"))
        return {.file = QStringLiteral("PriceListAllWithSC.rpt"),
                .parameters = {site.gCompany, site.gAddress1, location},
                .caption = QStringLiteral("Price List - Per Location")};
    // Only this report passes the report date. It leaves groupTree unset, unlike the "1" report,
    // which turns it off.
    return {.file = QStringLiteral("ReportInventoryMasterListBIR.rpt"),
            .parameters = {location, locationName(), dtpReportDate->date()},
            .caption = QStringLiteral("Physical Inventory")};
}

}  // namespace reports
