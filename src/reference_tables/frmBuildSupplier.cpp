/*
 * Edits the supplier table through the shared reference-table window and links each supplier to a
 * terms-of-payment row by its number. Loading fills the boxes from a SupplierEntry and remembers
 * the terms box text in checkedTermCode_. Saving re-checks the terms code only if that text has
 * changed since, then builds a SupplierEntry with entry() and hands it, with the held copy, to
 * saveSupplier. The terms check runs from three places: leaving the terms box (through
 * eventFilter), the "..." button, and save. All three go through checkTerms, which clears
 * lookupAll_ on every call, so the button's all-terms search applies to one check only.
 */
#include "reference_tables/frmBuildSupplier.h"

#include "business/clsTerms.h"
#include "platform/core/Decimal.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/Twips.h"
#include "reference_tables/SupplierRecord.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/NumberText.h"
#include "shell/report_output/ReportOutput.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

namespace reference_tables {

namespace {

// Decimal text of a stored double, used for the two month boxes.
QString numberText(double value) { return inv::Decimal::fromDouble(value).toString(); }

}  // namespace

// The supplier type buttons are numbered 0 to 2 in the order Regular, Outside, Miscellaneous.
// fillRecord and entry() map these indexes to and from "R", "O" and "M".
frmBuildSupplier::frmBuildSupplier(QWidget* parent)
    : ReferenceTableWindow({.name = QStringLiteral("frmBuildSupplier"),
                            .caption = QStringLiteral("Build File (Supplier)"),
                            .clientTwips = {10485, 6435},
                            .positionTwips = {100, 100}},
                           100, parent) {
    chkFree = shell::newCheck(fraEdit, "chkFree", QStringLiteral("Free Goods Supplier"));
    txtContact = shell::newBox(fraEdit, "txtContact", 100);
    txtAddress1 = shell::newBox(fraEdit, "txtAddress1", 50);
    txtAddress2 = shell::newBox(fraEdit, "txtAddress2", 50);
    txtAddress3 = shell::newBox(fraEdit, "txtAddress3", 50);
    txtTelNum = shell::newBox(fraEdit, "txtTelNum", 50);
    txtTermCode = shell::newBox(fraEdit, "txtTermCode");
    Command1 = new QPushButton(QStringLiteral("..."), fraEdit);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFixedWidth(ui::twipsToPixels(450));
    txtTermDesc = shell::newBox(fraEdit, "txtTermDesc", 0, true);
    txtDelivery = shell::newBox(fraEdit, "txtDelivery", 10);
    txtSSL = shell::newBox(fraEdit, "txtSSL", 10);
    chkVAT = shell::newCheck(fraEdit, "chkVAT", QStringLiteral("VAT Supplier"));

    // The three radio buttons share Frame1 as their parent, which makes them auto-exclusive:
    // checking one unchecks the others.
    Frame1 = new QGroupBox(fraEdit);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFlat(true);
    auto* types = new QHBoxLayout(Frame1);
    types->setContentsMargins(0, 0, 0, 0);
    const char* typeCaptions[] = {"Regular ", "Outside", "Miscellaneous"};
    for (int i = 0; i < 3; ++i) {
        optSupplierType[i] = new QRadioButton(QString::fromLatin1(typeCaptions[i]), Frame1);
        optSupplierType[i]->setObjectName(QStringLiteral("optSupplierType_%1").arg(i));
        types->addWidget(optSupplierType[i]);
    }
    types->addStretch();

    QGridLayout* grid = editGrid();
    addCodeRows(QStringLiteral("Supplier Code"), QStringLiteral("Supplier Name"), 5);
    grid->addWidget(chkFree, 0, 2, 1, 4);
    addCaption(7, QStringLiteral("Contact Person"), 2);
    grid->addWidget(txtContact, 2, 1, 1, 5);
    addCaption(2, QStringLiteral("Address"), 3);
    grid->addWidget(txtAddress1, 3, 1, 1, 5);
    grid->addWidget(txtAddress2, 4, 1, 1, 5);
    grid->addWidget(txtAddress3, 5, 1, 1, 5);
    addCaption(6, QStringLiteral("Telephone #"), 6);
    grid->addWidget(txtTelNum, 6, 1, 1, 5);
    addCaption(5, QStringLiteral("Terms"), 7);
    auto* terms = new QHBoxLayout;
    terms->addWidget(txtTermCode, 1);
    terms->addWidget(Command1);
    terms->addWidget(txtTermDesc, 4);
    grid->addLayout(terms, 7, 1, 1, 5);
    addCaption(4, QStringLiteral("Supplier Type"), 8);
    grid->addWidget(Frame1, 8, 1, 1, 5);
    // Each caption made by monthsLabel is also kept in lab1, here under indexes 7, 8, 11 and 10.
    grid->addWidget(monthsLabel(7, QStringLiteral("Delivery time")), 9, 0);
    grid->addWidget(txtDelivery, 9, 1);
    grid->addWidget(monthsLabel(8, QStringLiteral("months")), 9, 2);
    grid->addWidget(monthsLabel(11, QStringLiteral("Ceiling Buffer")), 9, 3);
    grid->addWidget(txtSSL, 9, 4);
    grid->addWidget(monthsLabel(10, QStringLiteral("months")), 9, 5);
    addStatusRow(10, 5);
    grid->addWidget(chkVAT, 11, 1, 1, 5);

    // Tab follows the screen, row by row: "Free Goods Supplier" stands beside the code, above
    // the name.
    ui::setTabOrder({txtCode, chkFree, txtDescription, txtContact, txtAddress1, txtAddress2, txtAddress3, txtTelNum,
                     txtTermCode, Command1, optSupplierType[0], optSupplierType[1], optSupplierType[2], txtDelivery,
                     txtSSL, optStatus[0], optStatus[1], chkVAT});

    // The filter lets eventFilter see the terms box lose focus. The button runs a lookup that
    // offers every term.
    txtTermCode->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmBuildSupplier::lookUpAllTerms);
}

// Stores the label in lab1 under the given index; a repeated index would replace the earlier
// entry.
QLabel* frmBuildSupplier::monthsLabel(int index, const QString& caption) {
    auto* label = new QLabel(caption, fraEdit);
    label->setObjectName(QStringLiteral("lab1_%1").arg(index));
    lab1[index] = label;
    return label;
}

// Type letters "O" and "M" are spelled out, and any other value shows as Regular. The left outer
// join keeps suppliers whose TermsID matches no term, leaving their Terms column empty.
ListingQuery frmBuildSupplier::listing() const {
    return {QStringLiteral(
                "SELECT A.SupplierID AS Code, A.SupplierName AS \"Supplier Name/Description\", "
                "CASE A.SupplierType WHEN 'O' THEN 'Outside' WHEN 'M' THEN 'Miscellaneous' "
                "ELSE 'Regular' END AS \"Supplier Type\", %1 AS Status, "
                "A.Address1, A.Address2, A.Address3, B.Terms "
                "FROM tbInvSupplier A LEFT OUTER JOIN tbInvTerms B ON A.TermsID = B.TermsID")
                .arg(statusText(QStringLiteral("A.Status"))),
            QStringLiteral("A.SupplierName"), QStringLiteral("A.Status"),
            QStringLiteral("A.SupplierName, A.SupplierID"), QStringLiteral("A.SupplierID")};
}

// A new record starts as Regular with both check boxes off. checkedTermCode_ is emptied to match
// the cleared terms box, so saving an untouched new record does not run a terms lookup.
void frmBuildSupplier::clearRecord() {
    held_.reset();
    txtCode->setText(QStringLiteral("New"));
    for (QLineEdit* box : {txtDescription, txtAddress1, txtAddress2, txtAddress3, txtTermCode,
                           txtTermDesc, txtTelNum, txtContact, txtSSL, txtDelivery})
        box->clear();
    showStatus(QStringLiteral("A"));
    optSupplierType[0]->setChecked(true);
    chkFree->setChecked(false);
    chkVAT->setChecked(false);
    checkedTermCode_.clear();
}

bool frmBuildSupplier::fillRecord(const QString& code) {
    held_ = heldSupplier(connection(), code);
    const std::optional<SupplierEntry> supplier = loadSupplier(connection(), code);
    if (!supplier)
        return false;
    txtCode->setText(supplier->code);
    txtDescription->setText(supplier->name);
    txtAddress1->setText(supplier->address1);
    txtAddress2->setText(supplier->address2);
    txtAddress3->setText(supplier->address3);
    // A zero terms code shows as an empty box. This mirrors entry(), which turns an empty or
    // non-numeric box into 0.
    txtTermCode->setText(supplier->termsCode == 0 ? QString() : QString::number(supplier->termsCode));
    txtTermDesc->setText(supplier->termsDescription);
    showStatus(supplier->status);
    // "O" maps to 1 and "M" to 2; any other value, empty included, maps to 0, the Regular button.
    const int type = supplier->supplierType == QLatin1String("O")   ? 1
                     : supplier->supplierType == QLatin1String("M") ? 2
                                                                    : 0;
    optSupplierType[type]->setChecked(true);
    txtTelNum->setText(supplier->telephone);
    chkFree->setChecked(supplier->freeGoods);
    chkVAT->setChecked(supplier->vat);
    txtContact->setText(supplier->contact);
    txtSSL->setText(numberText(supplier->ceilingBuffer));
    txtDelivery->setText(numberText(supplier->deliveryMonths));
    // Recording the loaded text as already checked means that leaving the box or saving without an
    // edit runs no terms lookup.
    checkedTermCode_ = txtTermCode->text();
    // showSupplier receives the held copy and an entry rebuilt from the boxes just filled.
    showSupplier(*held_, entry());
    return true;
}

SupplierEntry frmBuildSupplier::entry() const {
    SupplierEntry supplier;
    supplier.code = codeToSave();
    supplier.name = txtDescription->text();
    supplier.address1 = txtAddress1->text();
    supplier.address2 = txtAddress2->text();
    supplier.address3 = txtAddress3->text();
    supplier.status = chosenStatus();
    // Miscellaneous is tested before Outside, and "R" is the fall-back when neither is checked.
    supplier.supplierType = optSupplierType[2]->isChecked()   ? QStringLiteral("M")
                            : optSupplierType[1]->isChecked() ? QStringLiteral("O")
                                                              : QStringLiteral("R");
    // The box is trimmed, parsed and rounded: "12" gives 12, " 7.6 " gives 8, and an empty box or
    // text such as "net" gives 0.
    bool numeric = false;
    const double terms = txtTermCode->text().trimmed().toDouble(&numeric);
    supplier.termsCode = numeric ? int(std::lround(terms)) : 0;
    supplier.telephone = txtTelNum->text();
    supplier.freeGoods = chkFree->isChecked();
    supplier.vat = chkVAT->isChecked();
    supplier.contact = txtContact->text();
    supplier.ceilingBuffer = shell::numberValue(txtSSL->text()).toDouble();
    supplier.deliveryMonths = shell::numberValue(txtDelivery->text()).toDouble();
    return supplier;
}

void frmBuildSupplier::saveRecord() {
    if (!requireText(txtDescription, QStringLiteral("Invalid Supplier Name...")))
        return;
    // A terms code typed but never checked (the box not left) is checked now, so that only a
    // term that exists is saved.
    if (txtTermCode->text() != checkedTermCode_ && !checkTerms()) {
        // When the check fails, focus returns to the terms box and nothing is saved.
        txtTermCode->setFocus();
        return;
    }
    const SupplierEntry supplier = entry();
    // held_ is fetched only when no record was loaded, keyed by the code the entry carries.
    if (!held_)
        held_ = heldSupplier(connection(), supplier.code);
    saveSupplier(connection(), *held_, supplier);
    loadListing();
}

// Opens the supplier table report with no parameters and shows it titled "Supplier Table".
void frmBuildSupplier::printListing() {
    shell::OpenReport(report::reportPath(QStringLiteral("rptSupplierTable.rpt")), {});
    shell::ShowReport(false, QStringLiteral("Supplier Table"));
}

// lookupAll_ is read and cleared first, so it affects only this call, even when the search fails.
bool frmBuildSupplier::checkTerms() {
    const bool all = lookupAll_;
    lookupAll_ = false;
    // An empty box, without the button, means no terms: the description is cleared and the check
    // succeeds with no database call.
    if (txtTermCode->text().trimmed().isEmpty() && !all) {
        txtTermDesc->clear();
        checkedTermCode_ = txtTermCode->text();
        return true;
    }
    bool found = false;
    // found starts false and is set only inside the action. On success the box is rewritten with
    // the term's number, and that text becomes checkedTermCode_, so a later check of the unchanged
    // text is skipped.
    runAction([&] {
        business::clsTerms terms;
        terms.setActiveConnection(&connection());
        // An empty search string is passed when the button asked for every term; otherwise the box
        // text is the search.
        found = terms.SearchTerms(all ? QString() : txtTermCode->text());
        if (found) {
            txtTermCode->setText(QString::number(terms.Code()));
            txtTermDesc->setText(terms.Description());
            checkedTermCode_ = txtTermCode->text();
        }
    });
    return found;
}

// If nothing is found or picked, focus goes back to the terms box.
void frmBuildSupplier::lookUpAllTerms() {
    lookupAll_ = true;
    if (!checkTerms())
        txtTermCode->setFocus();
}

// The check runs only when focus truly moves away, the edit tab is current and the text differs
// from the last checked text. A failed check refocuses the box through a zero-delay timer, so the
// refocus happens after the current focus change completes. The event always reaches the base
// class afterwards.
bool frmBuildSupplier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTermCode && event->type() == QEvent::FocusOut) {
        // Only a move to another control of the edit tab leaves the box; a message box, the
        // lookup window or leaving the tab does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (leaving && tabBuildFile->currentIndex() == EditTab && txtTermCode->text() != checkedTermCode_ &&
            !checkTerms())
            QTimer::singleShot(0, txtTermCode, [this] { txtTermCode->setFocus(); });
    }
    return ReferenceTableWindow::eventFilter(watched, event);
}

}  // namespace reference_tables
