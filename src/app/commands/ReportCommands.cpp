/*
 * Registers the main Reports menu: the stock card and requisition query, master lists, price
 * lists, the formulary family, a modeless launcher and supplier-document prints. It then calls
 * addAccountingReportCommands and addMonitoringReportCommands for the rest of the menu. Most
 * entries open a held window through MainCommands. The all-location price list skips windows and
 * goes straight to the report viewer, and the supplier documents use a fresh local dialog each
 * time. Where one window class serves several entries, the entry's lambda passes the report number
 * or type that tells them apart.
 */
#include "app/MainCommands.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Modal.h"
#include "receiving/frmPrintInvoice.h"
#include "session/Session.h"
#include "reports/stock_card/frmStockCard.h"
#include "requisitions/frmPRQuery.h"
#include "reports/master_lists/frmMasterInvConsolidated.h"
#include "reports/master_lists/frmMasterInvList.h"
#include "reports/master_lists/frmMasterInvListForDate.h"
#include "reports/master_lists/frmMasterInvListFormulary.h"
#include "reports/price_increase/frmProofList.h"
#include "reports/stock_lists/frmFormulary.h"
#include "reports/stock_lists/frmMasterInvListBIR.h"
#include "reports/stock_lists/frmMasterInvListDate.h"
#include "reports/stock_lists/frmPriceList.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"

#include <QCheckBox>
#include <QDateEdit>

namespace app {

namespace {

// Every active item's selling prices at every location, straight into a viewer.
void showPriceListOfAllLocations() {
    // Held for the whole function, so the busy cursor covers both opening the report and showing
    // it.
    const ui::BusyCursor busy;
    // The site rule decides between the two report files; the viewer title stays the same either
    // way.
    const QString file = session::current().gSiteRules.printsPriceListWithSC()
                             ? QStringLiteral("PriceListAllWithSC.rpt")
                             : QStringLiteral("PriceListAll.rpt");
    // The company name and the first address line are passed to the report in that order.
    shell::OpenReport(report::reportPath(file), {session::current().gCompany, session::current().gAddress1});
    shell::ShowReport(false, QStringLiteral("PRICE LIST - ALL LOCATION"));
}

// One document of a supplier by its number: the invoice as received, the receiving report or a
// return. A fresh dialog each time, as nothing of an earlier print carries over.
void printSupplierDocument(int whatReport, const QString& summaryCode) {
    receiving::frmPrintInvoice window;
    window.setWhatReport(whatReport);
    window.setSummaryCode(summaryCode);
    ui::showModal(&window);
}

}  // namespace

// Menu "Reports".
void addReportCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuStockCard"), [&commands] {
        // The stock card and the requisition query open beside the main window, each at its own
        // offset.
        commands.open<reports::frmStockCard>({.shown = Shown::ModelessFocus, .positionTwips = QPoint(30, 200)});
    });
    commands.add(QStringLiteral("mnuPRQuery"), [&commands] {
        commands.open<requisitions::frmPRQuery>({.shown = Shown::ModelessFocus, .positionTwips = QPoint(30, 30)});
    });
    commands.add(QStringLiteral("mnuMasterInv"),
                 [&commands] { commands.open<reports::frmMasterInvList>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuReportMasterListConsolidated"),
                 [&commands] { commands.open<reports::frmMasterInvConsolidated>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuReportMasterListFormulary"),
                 [&commands] { commands.open<reports::frmMasterInvListFormulary>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuMasterForDateRange"),
                 [&commands] { commands.open<reports::frmMasterInvListForDate>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuProofListPriceIncrease"),
                 [&commands] { commands.open<reports::frmProofList>({.shown = Shown::Modal}); });
    // Registered as a plain function, since it needs no window from commands.
    commands.add(QStringLiteral("mnuPriceAll"), showPriceListOfAllLocations);
    commands.add(QStringLiteral("mnuPhysical"), [&commands] {
        commands.open<reports::frmMasterInvListDate>({.shown = Shown::Modal, .controls = [](auto& w) {
            // The count list shows the negative-balance box and hides the report-date row.
            w.chkNegative->setVisible(true);
            w.setRowVisible(w.dtpReportDate, false);
        }});
    });
    commands.add(QStringLiteral("mnuPriceByClassProduct"),
                 [&commands] { commands.open<reports::frmPriceList>({.shown = Shown::Modal}); });
    // The formulary, For Order and pending-document reports: one window, its report by the entry.
    const std::pair<const char*, int> formularyReports[] = {{"mnuReportFormulary", 1}, {"mnuPriceFormulary", 2},
                                                            {"mnuFOGeneric", 3},       {"mnuFOBB", 4},
                                                            {"mnuUPR", 5},             {"mnuUndPR", 6}};
    // Each entry's lambda keeps its own copy of type; for example, mnuFOBB opens frmFormulary with
    // report type 4.
    for (const auto& [entry, type] : formularyReports)
        commands.add(QLatin1String(entry), [&commands, type] {
            commands.open<reports::frmFormulary>(
                {.shown = Shown::Modal, .inputs = [type](auto& w) { w.setReportType(type); }});
        });
    // The master list, below-minimum and per-location price launcher, open beside the main window;
    // an entry chosen while it is open switches it to the entry's report.
    const auto openLauncher = [&commands](const QString& reportType, bool dateShown, bool dateEnabled) {
        commands.open<reports::frmMasterInvListBIR>(
            {.shown = Shown::Modeless,
             .inputs = [reportType](auto& w) { w.setReportType(reportType); },
             .controls = [dateShown, dateEnabled](auto& w) {
                 w.setRowVisible(w.dtpReportDate, dateShown);
                 w.dtpReportDate->setEnabled(dateEnabled);
             },
             .separate = true});
    };
    // mnuMasterBir passes an empty type with the date shown and editable, mnuBelowStock passes "1"
    // with the date shown but disabled, and mnuPerLocation passes "3" with the date row hidden.
    commands.add(QStringLiteral("mnuMasterBir"), [openLauncher] { openLauncher(QString(), true, true); });
    commands.add(QStringLiteral("mnuBelowStock"), [openLauncher] { openLauncher(QStringLiteral("1"), true, false); });
    commands.add(QStringLiteral("mnuPerLocation"), [openLauncher] { openLauncher(QStringLiteral("3"), false, true); });
    // Called from here, so a single call to addReportCommands registers the whole Reports menu.
    addAccountingReportCommands(commands);
    // mnuPrintInvoice and mnuPrintReturnsByDoc share report 1 and differ by summary code, PU or
    // RS; mnuPRR uses report 2 with PU.
    commands.add(QStringLiteral("mnuPrintInvoice"), [] { printSupplierDocument(1, QStringLiteral("PU")); });
    commands.add(QStringLiteral("mnuPrintReturnsByDoc"), [] { printSupplierDocument(1, QStringLiteral("RS")); });
    commands.add(QStringLiteral("mnuPRR"), [] { printSupplierDocument(2, QStringLiteral("PU")); });
    addMonitoringReportCommands(commands);
}

}  // namespace app
