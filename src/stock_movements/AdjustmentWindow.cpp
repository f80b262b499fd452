/*
 * Drives the one-item entry window shared by physical counts and credit memos. The constructor
 * lays out the boxes and the four option buttons, and wires the checks that run on the location,
 * on the product code and on the count. The first show runs opening: the subclass's opened, the
 * server date, its locations, then an empty entry. A close after that runs the subclass's closed,
 * and loaded_ pairs the two once per showing. Save checks the entry again, asks the subclass's
 * checkBeforeSave, and hands an Adjustment to saveAdjustment. On success only the item boxes are
 * emptied, so location, document and date carry over to the next item.
 */
#include "stock_movements/AdjustmentWindow.h"

#include "business/clsItem.h"
#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/entry/BoxKeys.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/report_output/ReportOutput.h"
#include "stock_movements/ItemCodeCheck.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock_movements {

namespace {

// Shows the item's last count with a 12-hour clock and AM/PM, to the second.
const QString kDateTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
// The lookup writes the expiry with this pattern and expiryDate parses it back with the same one,
// so a date shown by the lookup is read back unchanged.
const QString kExpiryFormat = QStringLiteral("MM/dd/yyyy");

}  // namespace

AdjustmentWindow::AdjustmentWindow(AdjustmentKind kind, const QString& caption, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    setWindowTitle(caption);
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    txtDocNum = shell::newBox(this, "txtDocNum", 10);
    txtTransDate = shell::newDateTimeBox(this, "txtTransDate");
    txtProdCode = shell::newBox(this, "txtProdCode", 20);
    txtProdName = shell::newBox(this, "txtProdName", 0, true);
    txtProdDesc = shell::newBox(this, "txtProdDesc", 0, true);
    txtOnHand = shell::newBox(this, "txtOnHand", 0, true);
    txtManualCount = shell::newBox(this, "txtManualCount", 15);
    txtLastInventoryCount = shell::newBox(this, "txtLastInventoryCount", 0, true);
    txtExpiration = shell::newBox(this, "txtExpiration");
    // Only digits go in the month, day and year places. An empty or partly typed box does not
    // parse and gives an invalid date, and the saved adjustment then clears the item's expiry.
    txtExpiration->setInputMask(QStringLiteral("99/99/9999"));
    for (QLineEdit* box : {txtOnHand, txtManualCount})
        box->setAlignment(Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    shell::addRow(grid, row++, 0, QStringLiteral("Location"), {cboLocation});
    shell::addRow(grid, row++, 0, QStringLiteral("Document No."), {txtDocNum});
    shell::addRow(grid, row++, 0, QStringLiteral("Transaction Date"), {txtTransDate});
    shell::addRow(grid, row++, 0, QStringLiteral("Product Code"), {txtProdCode});
    shell::addRow(grid, row++, 0, QStringLiteral("Product Name"), {txtProdName});
    shell::addRow(grid, row++, 0, QStringLiteral("Description"), {txtProdDesc});
    shell::addRow(grid, row++, 0, QStringLiteral("Computer Count"), {txtOnHand});
    shell::addRow(grid, row++, 0, QStringLiteral("Manual Count"), {txtManualCount});
    shell::addRow(grid, row++, 0, QStringLiteral("Last Adjustment Date"), {txtLastInventoryCount});
    shell::addRow(grid, row++, 0, QStringLiteral("Expiration Date"), {txtExpiration});
    grid->setColumnStretch(1, 1);

    layout->addStretch();
    layout->addLayout(
        shell::newOptionRow(this, cmdOption, {"&Save", "E&xit", "&Ignore", "&Print Correction Report"}));
    // Exit and Ignore skip validation, so the user can leave or drop an entry while a box holds a
    // value its check refuses.
    shell::SkipValidationFor(*cmdOption[1]);
    shell::SkipValidationFor(*cmdOption[2]);
    connect(cmdOption[0], &QPushButton::clicked, this, &AdjustmentWindow::save);
    connect(cmdOption[1], &QPushButton::clicked, this, &AdjustmentWindow::exitWindow);
    connect(cmdOption[2], &QPushButton::clicked, this, &AdjustmentWindow::ignoreEntry);
    connect(cmdOption[3], &QPushButton::clicked, this, &AdjustmentWindow::printCorrectionReport);

    // The location is checked through the combo itself. The product code and the count are checked
    // as focus leaves their boxes.
    cboLocation->setValidation([this] { return checkLocation(); });
    shell::ValidateOnLeave(*txtProdCode, [this] { return checkItem(); });
    shell::ValidateOnLeave(*txtManualCount, [this] { return checkQuantity(); });
    shell::SelectAllOnEntry(*txtManualCount);
    shell::SelectAllOnEntry(*txtExpiration);
    shell::installEntryConventions(this, cmdOption[1]);
    resize(560, 400);
}

// Finds the caption by the name "lbl_" plus the control's object name. It returns null when no
// child label carries that name.
QLabel* AdjustmentWindow::captionOf(QWidget* control) const {
    return findChild<QLabel*>(QStringLiteral("lbl_") + control->objectName());
}

// loaded_ makes opening run once per showing. A show that follows an earlier one without a close
// in between reloads nothing.
void AdjustmentWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        opening();
    }
}

// Only a window that ran opening runs closed. Resetting loaded_ lets a later show run opening
// again.
void AdjustmentWindow::closeEvent(QCloseEvent* event) {
    if (loaded_) {
        loaded_ = false;
        closed();
    }
    QWidget::closeEvent(event);
}

// The subclass's opened runs before the date and the locations are filled, and the entry is
// emptied last so focus ends on the product code.
void AdjustmentWindow::opening() {
    opened();
    shell::showServerDate(*txtTransDate);
    loadLocations();
    ClearEntry();
}

// The count goes back to "0", not to empty, so checkQuantity finds a number if the box is left
// untouched.
void AdjustmentWindow::ClearEntry() {
    txtProdCode->clear();
    txtProdName->clear();
    txtProdDesc->clear();
    txtOnHand->setText(QStringLiteral("0"));
    txtManualCount->setText(QStringLiteral("0"));
    // The last count and the expiry were the item's: the next item brings its own.
    txtLastInventoryCount->clear();
    txtExpiration->clear();
    // Focus moves only when the box can take it, since a window may hide or disable it.
    if (txtProdCode->isVisible() && txtProdCode->isEnabled())
        txtProdCode->setFocus();
}

bool AdjustmentWindow::checkLocation() { return shell::CheckLocationList(*cboLocation, true); }

// Besides the boxes the shared check fills, the item found sets its last count moment and its
// expiry. An invalid date from the item leaves that box empty.
bool AdjustmentWindow::checkItem() {
    return checkItemCode({.location = cboLocation,
                          .code = txtProdCode,
                          .name = txtProdName,
                          .description = txtProdDesc,
                          .onHand = txtOnHand,
                          .found = [this](business::clsItem& item) {
                              const QDateTime lastCount = item.LastInventoryCount();
                              txtLastInventoryCount->setText(lastCount.isValid() ? lastCount.toString(kDateTimeFormat)
                                                                                 : QString());
                              const QDateTime expiry = item.ExpiryDate();
                              txtExpiration->setText(expiry.isValid() ? expiry.toString(kExpiryFormat) : QString());
                          }});
}

// Refuses text that is not a number, with a message. A negative count becomes "0" and any other is
// rounded half away from zero to a whole number: "12.5" gives "13", "2.4" gives "2", "-3" gives
// "0".
bool AdjustmentWindow::checkQuantity() {
    const QString text = txtManualCount->text();
    if (!shell::isNumeric(text)) {
        ui::showMessage(QStringLiteral("Invalid entry..."));
        return false;
    }
    const inv::Decimal value = shell::numberValue(text);
    txtManualCount->setText(value < inv::Decimal(0) ? QStringLiteral("0")
                                                    : value.roundedHalfAwayFromZero(0).toString());
    return true;
}

QDate AdjustmentWindow::expiryDate() const {
    return QDate::fromString(txtExpiration->text().trimmed(), kExpiryFormat);
}

void AdjustmentWindow::save() {
    // Save leaves the box being typed in as a click does, whatever pressed it, and the count is
    // checked again: a refused entry is never saved.
    if (!shell::LeaveBoxFor(*cmdOption[0]))
        return;
    if (!checkQuantity()) {
        txtManualCount->setFocus();
        return;
    }
    // Only the date part is compared, with the client's own date. A later hour today passes, and
    // any day after today is refused.
    if (txtTransDate->dateTime().date() > QDate::currentDate()) {
        ui::showMessage(QStringLiteral("Invalid Transaction Date..."), ui::Icon::Critical);
        txtTransDate->setFocus();
        return;
    }
    // Only an empty code is caught here. The lookup of the code ran when its box was left.
    if (txtProdCode->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Invalid Product code..."), ui::Icon::Critical);
        txtProdCode->setFocus();
        return;
    }
    // The subclass's checks run after the shared ones and tell the user themselves when they
    // refuse.
    if (!checkBeforeSave())
        return;
    try {
        Adjustment adjustment;
        adjustment.kind = kind_;
        adjustment.locationID = cboLocation->tag().trimmed();
        adjustment.itemID = txtProdCode->text().trimmed();
        adjustment.documentNumber = txtDocNum->text().trimmed();
        adjustment.transDate = txtTransDate->dateTime();
        const QString quantity = txtManualCount->text();
        adjustment.quantity = shell::isNumeric(quantity) ? shell::numberValue(quantity) : inv::Decimal(0);
        // For a count, the quantity is raised to 0 if negative and rounded to a whole number once
        // more. A credit memo keeps the box's value, which checkQuantity has already made whole
        // and not negative.
        if (kind_ == AdjustmentKind::PhysicalCount)
            adjustment.quantity = std::max(adjustment.quantity, inv::Decimal(0)).roundedHalfAwayFromZero(0);
        adjustment.expiry = expiryDate();
        adjustment.userID = session::current().gCurrentUser->EmployeeCode();
        // The audit text is built from the boxes as they stand just before the save, so it
        // describes what is saved.
        adjustment.auditText = auditTextOfSave();
        // The result is not used. A failure throws inv::Error, is shown, and leaves the entry as
        // typed for another try.
        saveAdjustment(session::SQLConnection(), adjustment);
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
        return;
    }
    // Emptied only after a save that succeeded; location, document number and date stay for the
    // next item.
    ClearEntry();
}

// Asks only while an item is entered and not saved: after a save there is nothing to lose.
void AdjustmentWindow::exitWindow() {
    if (txtProdCode->text().trimmed().isEmpty() ||
        ui::askYesNo(QStringLiteral("Are you sure you want to exit w/o saving?")))
        close();
}

// Ignore always asks, even when nothing has been entered.
void AdjustmentWindow::ignoreEntry() {
    if (ui::askYesNo(QStringLiteral("Are you sure you want to ignore changes?")))
        ClearEntry();
}

// The report is opened with the location ID and the document number, so it covers the whole
// document rather than only the item on screen. The busy cursor lasts while the report is opened
// and shown.
void AdjustmentWindow::printCorrectionReport() {
    try {
        ui::BusyCursor busy;
        shell::OpenReport(report::reportPath(QStringLiteral("rptCorrection.rpt")),
                          {cboLocation->tag().trimmed(), txtDocNum->text().trimmed()});
        shell::ShowReport(false, QStringLiteral("Correction Report"));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
    }
}

}  // namespace stock_movements
