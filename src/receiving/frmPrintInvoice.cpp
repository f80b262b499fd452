/*
 * A dialog that takes a supplier code and a document number, looks the document up, and on OK
 * shows the invoice, return or receiving report. Leaving the supplier box checks the code through
 * SearchSupplierInto. Leaving the number box runs findSupplierDocument and caches the number
 * looked up, whether it was found, and the document key. pickDocument fills the same cache from
 * frmInvoiceList. print looks the number up again only when it differs from the cached one. For
 * WhatReport 2 it also confirms that the found record is still on file before accept() closes the
 * dialog.
 */
#include "receiving/frmPrintInvoice.h"

#include "platform/core/Error.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TabOrder.h"
#include "receiving/PrintedDocuments.h"
#include "receiving/ReceivingPrinting.h"
#include "receiving/frmInvoiceList.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/lookup/SupplierBox.h"
#include "shell/register/DocumentRegister.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace receiving {

namespace {

// This caption is the window title for receipts, and it is also passed as the title when a return
// document is shown.
const QString kInvoiceCaption = QStringLiteral("Print Invoice");


}  // namespace

frmPrintInvoice::frmPrintInvoice(QWidget* parent) : QDialog(parent), picker_(new frmInvoiceList(this)) {
    using signon::named;
    setObjectName(QStringLiteral("frmPrintInvoice"));
    setWindowTitle(kInvoiceCaption);
    // Sizes are given in twips and converted to pixels, here 7800 by 2000 twips.
    resize(ui::twipsToPixels(7800), ui::twipsToPixels(2000));

    lblSupplier = named(new QLabel(QStringLiteral("Supplier"), this), "lblSupplier");
    txtSupplierCode = named(new QLineEdit(this), "txtSupplierCode");
    cmdSearch = shell::newButton(this, QStringLiteral("..."), "cmdSearch");
    txtSupplierName = named(new QLineEdit(this), "txtSupplierName");
    txtSupplierName->setReadOnly(true);
    txtSupplierName->setFocusPolicy(Qt::NoFocus);
    lblDocNum = named(new QLabel(QStringLiteral("Invoice Number"), this), "lblDocNum");
    txtDocNum = named(new QLineEdit(this), "txtDocNum");
    // Document numbers are capped at 20 characters.
    txtDocNum->setMaxLength(20);
    cmdInvoice = shell::newButton(this, QStringLiteral("..."), "cmdInvoice");
    cmdOptions[0] = shell::newButton(this, QStringLiteral("&OK"), "cmdOptions_0");
    cmdOptions[1] = shell::newButton(this, QStringLiteral("&Cancel"), "cmdOptions_1");
    for (QLineEdit* code : {txtSupplierCode, txtDocNum})
        code->setFixedWidth(ui::twipsToPixels(1800));
    for (QPushButton* narrow : {cmdSearch, cmdInvoice})
        narrow->setFixedWidth(ui::twipsToPixels(400));

    auto* grid = new QGridLayout;
    grid->addWidget(lblSupplier, 0, 0);
    grid->addWidget(txtSupplierCode, 0, 1);
    grid->addWidget(cmdSearch, 0, 2);
    grid->addWidget(txtSupplierName, 0, 3);
    grid->addWidget(lblDocNum, 1, 0);
    grid->addWidget(txtDocNum, 1, 1, 1, 1);
    grid->addWidget(cmdInvoice, 1, 2);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    // txtSupplierName is left out of the chain because it is read only and takes no focus.
    ui::setTabOrder({txtSupplierCode, cmdSearch, txtDocNum, cmdInvoice, cmdOptions[0], cmdOptions[1]});

    shell::installEntryConventions(this);
    // A check that returns false on leaving the box holds the user there.
    shell::ValidateOnLeave(*txtSupplierCode, [this] { return checkSupplier(); });
    shell::ValidateOnLeave(*txtDocNum, [this] { return checkDocument(); });
    // Cancel skips the on-leave checks, so the dialog can be closed while a box holds a bad entry.
    shell::SkipValidationFor(*cmdOptions[1]);
    // A document found is the supplier's: another supplier's number is looked up anew.
    connect(txtSupplierCode, &QLineEdit::textChanged, this, [this] { checkedNumber_.clear(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmPrintInvoice::searchSupplier);
    connect(cmdInvoice, &QPushButton::clicked, this, &frmPrintInvoice::pickDocument);
    connect(cmdOptions[0], &QPushButton::clicked, this, &frmPrintInvoice::print);
    connect(cmdOptions[1], &QPushButton::clicked, this, &frmPrintInvoice::reject);
}

frmPrintInvoice::~frmPrintInvoice() = default;

void frmPrintInvoice::setSummaryCode(const QString& summaryCode) {
    summaryCode_ = summaryCode;
    setWindowTitle(receiving() ? kInvoiceCaption : QStringLiteral("Print Returns to Supplier by Document #..."));
}

// The force flag is read and cleared at once, so it applies to this one check only. An empty code
// with no force clears the name and is accepted. A forced search passes an empty code, so
// SearchSupplierInto fills both boxes from its own search.
bool frmPrintInvoice::checkSupplier() {
    const bool forced = shell::gForceLookup;
    shell::gForceLookup = false;
    if (txtSupplierCode->text().trimmed().isEmpty() && !forced) {
        txtSupplierName->clear();
        return true;
    }
    // found stays true unless the lambda assigns it.
    bool found = true;
    shell::RunReportingErrors(
        [&] {
            found = shell::SearchSupplierInto(forced ? QString() : txtSupplierCode->text(), *txtSupplierCode,
                                              *txtSupplierName);
        },
        this);
    return found;
}

// The supplier search button forces a lookup even on an empty code. On success focus moves on to
// the number, on failure it goes back to the code.
void frmPrintInvoice::searchSupplier() {
    shell::gForceLookup = true;
    if (checkSupplier())
        txtDocNum->setFocus();
    else
        txtSupplierCode->setFocus();
}

// An empty number is accepted without a lookup, and the cache is left as it was. Every lookup
// records its number and result, and stores the key only when the document was found.
bool frmPrintInvoice::checkDocument() {
    const QString number = txtDocNum->text().trimmed();
    if (number.isEmpty())
        return true;
    bool found = true;
    shell::RunReportingErrors(
        [&] {
            const std::optional<database::DocumentKey> document =
                findSupplierDocument(session::SQLConnection(), number, txtSupplierCode->text(), summaryCode_);
            found = document.has_value();
            checkedNumber_ = number;
            checkedFound_ = found;
            if (found)
                document_ = *document;
            else
                ui::showMessage(QStringLiteral("Invoice number does not exist..."), ui::Icon::None,
                                ui::Buttons::Ok, QString(), this);
        },
        this);
    return found;
}

// The picker is opened with no invoice or location filter, for the current supplier and summary
// code. For "PU" the box takes the picker's InvoiceNum, and for returns its DocNum. A non-empty
// result counts as found without a further lookup, and cancelling the picker leaves an empty
// number marked not found.
void frmPrintInvoice::pickDocument() {
    picker_->setInvoiceNum(QString());
    picker_->setSupplierID(txtSupplierCode->text());
    picker_->setLocationID(QString());
    picker_->setSummaryCode(summaryCode_);
    ui::showModal(picker_);
    txtDocNum->setText(receiving() ? picker_->InvoiceNum() : picker_->DocNum());
    document_ = picker_->Document();
    checkedNumber_ = txtDocNum->text().trimmed();
    checkedFound_ = !checkedNumber_.isEmpty();
    cmdOptions[0]->setFocus();
}

// The document printed is the one in the box: a number typed or changed since it was last
// found is looked up again, so the receiving report of another document is never printed.
void frmPrintInvoice::print() {
    const QString number = txtDocNum->text().trimmed();
    if (number.isEmpty()) {
        ui::showMessage(QStringLiteral("Invalid Invoice Number..."), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        txtDocNum->setFocus();
        return;
    }
    // A number typed since the last lookup is checked now. For example, "123" was found, then
    // "124" is typed and OK is pressed at once: 124 is looked up before anything prints.
    if (number != checkedNumber_ && !checkDocument()) {
        txtDocNum->setFocus();
        return;
    }
    // The same number last failed its lookup, and that lookup already showed its message, so
    // nothing is shown again.
    if (!checkedFound_)
        return;
    if (whatReport_ == 2 && !foundDocumentOnFile())
        return;
    // These values are copied into locals before accept() so that the calls below use them as they
    // stood at OK.
    const QString supplier = txtSupplierCode->text().trimmed();
    const qint64 record = document_.recordNumber;
    const int what = whatReport_;
    const bool invoice = receiving();
    accept();
    // After accept(), report errors are raised with no parent widget.
    shell::RunReportingErrors([&] {
        if (what == 2)
            showReceivingReport(record, false);
        else if (invoice)
            showInvoice(number, supplier);
        else
            showReturnDocument(number, supplier, kInvoiceCaption);
    });
}

// The receiving report printed by its record number is the very document found: one deleted
// since, its record number perhaps taken by another receipt, is refused, and the number in the
// box is looked up anew at the next OK.
bool frmPrintInvoice::foundDocumentOnFile() {
    // onFile stays empty if the lookup fails, and only an answer of false means the record is
    // gone.
    std::optional<bool> onFile;
    shell::RunReportingErrors(
        [&] { onFile = database::documentOnFile(session::SQLConnection(), QStringLiteral("tbInvRRHeader"), document_); },
        this);
    // Clearing checkedNumber_ makes the next OK look the typed number up again.
    if (onFile == false) {
        shell::refuseAsDeleted(QStringLiteral("receiving report"), this);
        checkedNumber_.clear();
    }
    // A failed lookup counts as not on file, so nothing prints.
    return onFile.value_or(false);
}

}  // namespace receiving
