/*
 * Registers the Reports menu's ledger, issuance and sales entries with MainCommands. Each entry is
 * a lambda that opens a report window through commands.open, with an Opening whose inputs set a
 * report number and whose controls make extra widgets visible. Most entries go through two helpers
 * that differ only by that number. The old-format count report is the only one here opened
 * modelessly, under its own instance name.
 */
#include "app/MainCommands.h"
#include "reports/accounting/frmConsolidated.h"
#include "reports/accounting/frmDateRange.h"
#include "reports/accounting/frmIssuance.h"
#include "reports/accounting/frmIssuanceTransType.h"
#include "reports/accounting/frmIssuancesTabular.h"
#include "reports/accounting/frmPurchaseLedger.h"
#include "reports/accounting/frmPurchaseLedger_Supplier.h"

#include <QCheckBox>
#include <QGroupBox>

namespace app {

namespace {

// The old-format count report opens modelessly beside the summaries of issuances, which share
// its window: it has an instance of its own, so that a summary can be asked for meanwhile.
const QString gPhysicalCountOld = QStringLiteral("gPhysicalCountOld");

// The four old-format ledgers are one modal window told apart by reportType: mnuSubsidiaryLedger
// passes 1 and mnuReplacements passes 4.
void openOldFormatLedger(MainCommands& commands, int reportType) {
    commands.open<reports::frmPurchaseLedger>(
        {.shown = Shown::Modal, .inputs = [reportType](auto& w) { w.setReportType(reportType); }});
}

// Every summary opened here shows Frame1; the modeless count report at mnuPhysicalOld sets no
// controls, so it does not make Frame1 visible.
void openIssuanceSummary(MainCommands& commands, int reportOption) {
    commands.open<reports::frmIssuance>({.shown = Shown::Modal,
                                         .inputs = [reportOption](auto& w) { w.setReportOption(reportOption); },
                                         .controls = [](auto& w) { w.Frame1->setVisible(true); }});
}

}  // namespace

// Reports menu: the purchase subsidiary ledgers, the summaries of issuances and of sales.
void addAccountingReportCommands(MainCommands& commands) {
    // Every lambda captures commands by reference, so the MainCommands must outlive all the
    // entries registered here.
    commands.add(QStringLiteral("mnuSLAS"), [&commands] {
        commands.open<reports::frmIssuanceTransType>({.shown = Shown::Modal,
                                                      .inputs = [](auto& w) { w.setReportOption(2); },
                                                      .controls = [](auto& w) { w.chkAll->setVisible(true); }});
    });
    // The supplier ledger is a different window class from the old-format ledgers, even though it
    // also takes report type 1.
    commands.add(QStringLiteral("mnuSLBS"), [&commands] {
        commands.open<reports::frmPurchaseLedger_Supplier>(
            {.shown = Shown::Modal, .inputs = [](auto& w) { w.setReportType(1); }});
    });
    commands.add(QStringLiteral("mnuRRConsolidated"), [&commands] {
        // The consolidated receiving report needs no inputs; only its chkAll box is made visible.
        commands.open<reports::frmDateRange>(
            {.shown = Shown::Modal, .controls = [](auto& w) { w.chkAll->setVisible(true); }});
    });
    commands.add(QStringLiteral("mnuSubsidiaryLedger"), [&commands] { openOldFormatLedger(commands, 1); });
    commands.add(QStringLiteral("mnuFreeGoods"), [&commands] { openOldFormatLedger(commands, 2); });
    commands.add(QStringLiteral("mnuInitialStocks"), [&commands] { openOldFormatLedger(commands, 3); });
    commands.add(QStringLiteral("mnuReplacements"), [&commands] { openOldFormatLedger(commands, 4); });

    // Options 1, 5 and 7 go to the modal summary window; option 6 is reached only through the
    // modeless instance below.
    commands.add(QStringLiteral("mnuRPDetailed"), [&commands] { openIssuanceSummary(commands, 1); });
    commands.add(QStringLiteral("mnuRPByItem"), [&commands] { openIssuanceSummary(commands, 5); });
    commands.add(QStringLiteral("mnuClass"), [&commands] { openIssuanceSummary(commands, 7); });
    commands.add(QStringLiteral("mnuPhysicalOld"), [&commands] {
        commands.open<reports::frmIssuance>(
            {.shown = Shown::Modeless, .inputs = [](auto& w) { w.setReportOption(6); }, .separate = true},
            gPhysicalCountOld);
    });
    commands.add(QStringLiteral("mnuSIYR"), [&commands] {
        commands.open<reports::frmIssuancesTabular>(
            {.shown = Shown::Modal, .inputs = [](auto& w) { w.setReportType(1); }});
    });
    // The summary of sales is frmConsolidated with report option 2.
    commands.add(QStringLiteral("mnuSummaryOfSales"), [&commands] {
        commands.open<reports::frmConsolidated>(
            {.shown = Shown::Modal, .inputs = [](auto& w) { w.setReportOption(2); }});
    });
}

}  // namespace app
