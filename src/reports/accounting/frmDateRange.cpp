/*
 * Builds the purchase subsidiary ledger window: a "Purchase Type" group above the "Report Period"
 * frame. The window exposes PurchaseTypeChoice's widgets through its own fields. request() passes
 * the same start date, end date and type value to the report and to its "InvoiceSummary"
 * subreport.
 */
#include "reports/accounting/frmDateRange.h"

#include "reports/accounting/PurchaseTypeChoice.h"
#include "shell/entry/FormRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QPushButton>

namespace reports {

frmDateRange::frmDateRange(QWidget* parent)
    : ReportWindow(QStringLiteral("frmDateRange"), QStringLiteral("Purchase Subsidiary Ledger (All)"), parent),
      purchaseType_(new PurchaseTypeChoice(this)) {
    // purchaseType_ is made in the initializer list, so its widgets exist by the time these
    // aliases are copied.
    chkAll = purchaseType_->chkAll;
    cboTransType = purchaseType_->cboTransType;
    auto* types = new QGroupBox(QStringLiteral("Purchase Type"), this);
    types->setObjectName(QStringLiteral("fraPurchaseType"));
    auto* typeRows = new QGridLayout(types);
    typeRows->addWidget(chkAll, 0, 0);
    typeRows->addWidget(cboTransType, 1, 0);
    addRow(types);
    const auto period = addPeriodFrame("dpStart", "dpEnd");
    dpStart = period[0];
    dpEnd = period[1];
    addButtons();
    // cmdOptions is filled only by addButtons() above. Cancel is renamed and relabelled "&Close"
    // but still rejects the dialog.
    cmdOK = cmdOptions[0];
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = cmdOptions[1];
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setText(QStringLiteral("&Close"));
}

// The server's date, the latest either box takes. OK leaves the box before it reads it.
void frmDateRange::load() {
    for (QDateEdit* box : {dpStart, dpEnd})
        shell::showServerDate(*box);
    // The type list is refilled and the box is unticked and hidden at each opening, after the
    // dates are set.
    purchaseType_->load();
    cboTransType->setFocus();
}

ReportRun frmDateRange::request(db::Connection&) {
    // The end date goes in as chosen, not widened by a day. For example, a type value of 0 asks
    // for every purchase type.
    const QVariantList values{dpStart->date(), dpEnd->date(), purchaseType_->value()};
    return {.file = QStringLiteral("rptSubsidiaryLedger_New_RRSort.rpt"),
            .parameters = values,
            .subreport = QStringLiteral("InvoiceSummary"),
            .subreportParameters = values,
            .caption = QStringLiteral("Purchase Subsidiary Ledger (ALL)")};
}

}  // namespace reports
