/*
 * Builds the purchase subsidiary ledger window from a source location box, a purchase type row
 * whose widgets come from a PurchaseTypeChoice, and a two-date period row. load sets the title
 * from the report option, puts both dates at today and has the choice fill itself. check refuses a
 * bad period. request sends the same four values, in the order start, end, location key and
 * purchase type, to the main report and to its InvoiceSummary subreport.
 */
#include "reports/accounting/frmIssuanceTransType.h"

#include "reports/accounting/PurchaseTypeChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace reports {

frmIssuanceTransType::frmIssuanceTransType(QWidget* parent)
    : ReportWindow(QStringLiteral("frmIssuanceTransType"), QString(), parent),
      purchaseType_(new PurchaseTypeChoice(this)) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas, true, QStringLiteral("Source Location"));
    // The public fields point at the choice's own check box and combo, so the window and the
    // choice share one pair of widgets.
    chkAll = purchaseType_->chkAll;
    cboTransType = purchaseType_->cboTransType;
    auto* types = new QWidget(this);
    types->setObjectName(QStringLiteral("fraPurchaseType"));
    auto* typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(cboTransType, 1);
    typeRow->addWidget(chkAll);
    // The row label's mnemonic focuses the combo instead of the frame that holds it.
    addRow(QStringLiteral("Purchase Type"), types)->setBuddy(cboTransType);
    dtpPeriod = addPeriodRow(QStringLiteral("Report Period"), "dtpPeriod_0", "dtpPeriod_1");
    addButtons();
    // cmdOptions holds what addButtons just made, so these names can only be set after that call.
    cmdOK = cmdOptions[0];
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = cmdOptions[1];
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

void frmIssuanceTransType::load() {
    // Only option 2 sets a title here; any other value keeps whatever the base window showed.
    if (reportOption_ == 2)
        setWindowTitle(QStringLiteral("Purchase Subsidiary Ledger"));
    for (QDateEdit* box : dtpPeriod)
        box->setDate(QDate::currentDate());
    purchaseType_->load();
}

bool frmIssuanceTransType::check() {
    return checkPeriod(dtpPeriod[0]->date(), dtpPeriod[1]->date(), QStringLiteral("Invalid Report Period..."));
}

ReportRun frmIssuanceTransType::request(db::Connection&) {
    // One list feeds both parameter sets, so the main report and the subreport take their values
    // in the same order.
    const QVariantList values{dtpPeriod[0]->date(), dtpPeriod[1]->date(), locationID(), purchaseType_->value()};
    return {.file = QStringLiteral("rptSubsidiaryLedger_New.rpt"),
            .parameters = values,
            .subreport = QStringLiteral("InvoiceSummary"),
            .subreportParameters = values,
            .caption = windowTitle()};
}

}  // namespace reports
