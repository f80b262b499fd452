/*
 * Registers the monitoring part of the Reports menu: stock monitors, expiring-drug lists, the MRIS
 * reprint and the list of receiving reports. frmMonitor and frmExpiringDrugs each serve several
 * entries, told apart by the number their setter receives. Only the inventory report opens
 * frmMonitor modelessly under an instance name of its own; every other entry opens modally.
 */
#include "app/MainCommands.h"
#include "reports/monitoring/frmExpiringDrugs.h"
#include "reports/monitoring/frmMonitor.h"
#include "reports/monitoring/frmPrintMRIS.h"
#include "reports/monitoring/frmReportRangeDate.h"
#include "shell/picklists/DataCombo.h"

#include <QLabel>

namespace app {

namespace {

// Report numbers 1, 3 and 4 come through here; number 2 is opened only by mnuInventoryReport.
void openMonitor(MainCommands& commands, int whatReport) {
    commands.open<reports::frmMonitor>(
        {.shown = Shown::Modal, .inputs = [whatReport](auto& w) { w.setWhatReport(whatReport); }});
}

// mnuExpiredPurchase, mnuExpiredTransfers and mnuExpiredInventory pass 1, 2 and 3 respectively.
void openExpiringDrugs(MainCommands& commands, int expiredType) {
    commands.open<reports::frmExpiringDrugs>(
        {.shown = Shown::Modal, .inputs = [expiredType](auto& w) { w.setExpiredType(expiredType); }});
}

}  // namespace

// Menu "Reports": monitoring, expiring drugs, the MRIS reprint and the list of receiving reports.
void addMonitoringReportCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuReportUnderStock"), [&commands] { openMonitor(commands, 1); });
    // The inventory report stays open beside the main window: an instance of its own, so that
    // the monitoring reports open modally whether or not it is open.
    commands.add(QStringLiteral("mnuInventoryReport"), [&commands] {
        commands.open<reports::frmMonitor>(
            {.shown = Shown::Modeless, .inputs = [](auto& w) { w.setWhatReport(2); }, .separate = true},
            QStringLiteral("InventoryReport"));
    });
    commands.add(QStringLiteral("mnuCCU"), [&commands] { openMonitor(commands, 3); });
    commands.add(QStringLiteral("mnuReportOnCorrections"), [&commands] { openMonitor(commands, 4); });
    commands.add(QStringLiteral("mnuExpiredPurchase"), [&commands] { openExpiringDrugs(commands, 1); });
    commands.add(QStringLiteral("mnuExpiredTransfers"), [&commands] { openExpiringDrugs(commands, 2); });
    commands.add(QStringLiteral("mnuExpiredInventory"), [&commands] { openExpiringDrugs(commands, 3); });
    commands.add(QStringLiteral("mnuPrintMRIS"),
                 [&commands] { commands.open<reports::frmPrintMRIS>({.shown = Shown::Modal}); });
    // This window's report type is set from the string "2", not an integer.
    commands.add(QStringLiteral("mnuRR"), [&commands] {
        commands.open<reports::frmReportRangeDate>(
            {.shown = Shown::Modal,
             .inputs = [](auto& w) { w.setReportType(QStringLiteral("2")); },
             .controls = [](auto& w) {
                 w.setWindowTitle(QStringLiteral("LIST OF RECEIVING REPORTS"));
                 // The location combo and its label are both hidden, so the window shows no
                 // location row.
                 w.cboLocation->hide();
                 // The template keyword is needed because w's type depends on the generic lambda's
                 // parameter.
                 w.template findChild<QLabel*>(QStringLiteral("lbl_cboLocation"))->hide();
             }});
    });
}

}  // namespace app
