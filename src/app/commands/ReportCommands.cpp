#include "app/MainCommands.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Modal.h"
#include "receiving/frmPrintInvoice.h"
#include "session/Session.h"
#include "reports/stock_card/frmStockCard.h"
#include "reports/master_lists/frmMasterInvConsolidated.h"
#include "reports/master_lists/frmMasterInvList.h"
#include "reports/master_lists/frmMasterInvListForDate.h"
#include "reports/master_lists/frmMasterInvListFormulary.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"

namespace app {

namespace {

// Every active item's selling prices at every location, straight into a viewer.
void showPriceListOfAllLocations() {
    const ui::BusyCursor busy;
    const QString file = session::current().gSiteRules.printsPriceListWithSC()
                             ? QStringLiteral("PriceListAllWithSC.rpt")
                             : QStringLiteral("PriceListAll.rpt");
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
        commands.open<reports::frmStockCard>({.shown = Shown::ModelessFocus, .positionTwips = QPoint(30, 200)});
    });
    commands.add(QStringLiteral("mnuMasterInv"),
                 [&commands] { commands.open<reports::frmMasterInvList>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuReportMasterListConsolidated"),
                 [&commands] { commands.open<reports::frmMasterInvConsolidated>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuReportMasterListFormulary"),
                 [&commands] { commands.open<reports::frmMasterInvListFormulary>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuMasterForDateRange"),
                 [&commands] { commands.open<reports::frmMasterInvListForDate>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuPriceAll"), showPriceListOfAllLocations);
    addAccountingReportCommands(commands);
    commands.add(QStringLiteral("mnuPrintInvoice"), [] { printSupplierDocument(1, QStringLiteral("PU")); });
    commands.add(QStringLiteral("mnuPrintReturnsByDoc"), [] { printSupplierDocument(1, QStringLiteral("RS")); });
    commands.add(QStringLiteral("mnuPRR"), [] { printSupplierDocument(2, QStringLiteral("PU")); });
}

}  // namespace app
