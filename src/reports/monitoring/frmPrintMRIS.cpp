#include "reports/monitoring/frmPrintMRIS.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "reports/monitoring/MrisReprint.h"
#include "session/Session.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/frmIssuanceList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

frmPrintMRIS::frmPrintMRIS(QWidget* parent)
    : ReportWindow(QStringLiteral("frmPrintMRIS"), QStringLiteral("Print MRIS"), parent) {
    cboTargetLocation = addLocationBox(LocationList::All, false, QStringLiteral("Target Location"));
    cboTargetLocation->setObjectName(QStringLiteral("cboTargetLocation"));
    txtDocNum = shell::newBox(this, "txtDocNum", 20);
    cmdInvoice = shell::newLookupButton(this, "cmdInvoice");
    auto* document = new QHBoxLayout;
    document->addWidget(txtDocNum);
    document->addWidget(cmdInvoice);
    const int row = grid().rowCount();
    auto* label = new QLabel(QStringLiteral("Document No."), this);
    label->setBuddy(txtDocNum);
    grid().addWidget(label, row, 0);
    grid().addLayout(document, row, 1);
    addButtons();
    shell::ValidateOnLeave(*txtDocNum, [this] { return checkDocumentOnLeave(); });
    // The picker replaces the number: going to it does not check the one typed.
    shell::SkipValidationFor(*cmdInvoice);
    connect(cmdInvoice, &QPushButton::clicked, this, &frmPrintMRIS::pickTransfer);
}

void frmPrintMRIS::load() { txtDocNum->clear(); }

void frmPrintMRIS::refuse(const QString& message) {
    ui::showMessage(message, ui::Icon::None, ui::Buttons::Ok, QString(), this);
    txtDocNum->setFocus();
}

// A number that no transfer to the target location bears keeps the focus; a failing read is
// shown and lets the focus go on (OK checks again).
bool frmPrintMRIS::checkDocumentOnLeave() {
    if (txtDocNum->text().trimmed().isEmpty())
        return true;
    try {
        if (mrisExists(session::SQLConnection(), cboTargetLocation->tag(), txtDocNum->text()))
            return true;
        ui::showMessage(QStringLiteral("MRIS number does not exist..."), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return false;
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return true;
    }
}

void frmPrintMRIS::pickTransfer() {
    stock_movements::frmIssuanceList picker(this);
    picker.setTargetLocationID(cboTargetLocation->tag());
    picker.setDocNum(QString());
    ui::showModal(&picker);
    txtDocNum->setText(picker.DocNum());
    cmdOptions[0]->setFocus();
}

// Only a transfer that is found is printed: an empty number, one that no transfer to the
// location bears, or a read that fails stops here with its message.
bool frmPrintMRIS::check() {
    if (txtDocNum->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Invalid MRIS Number..."));
        return false;
    }
    try {
        if (mrisExists(session::SQLConnection(), cboTargetLocation->tag(), txtDocNum->text()))
            return true;
        refuse(QStringLiteral("MRIS number does not exist..."));
    } catch (const inv::Error& e) {
        refuse(e.description());
    }
    return false;
}

ReportRun frmPrintMRIS::request(db::Connection&) {
    const QString target = cboTargetLocation->tag().trimmed();
    return {.file = mrisReportFile(target),
            .parameters = {target, txtDocNum->text().trimmed()},
            .caption = QStringLiteral("MRIS Report"),
            .groupTree = false};
}

}  // namespace reports
