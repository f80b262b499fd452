/*
 * The System Settings dialog, which edits two kinds of settings. Workstation settings live in
 * shell globals and are written by SaveWorkstationSettings: local server, default location,
 * markups, rounding, auto-compute flags and schedule days. Site settings go to the database
 * through SaveSiteSettings: delivery months, ceiling buffer, both option pairs and the default
 * officers. load() fills the controls and keeps the held settings row, the officers read and the
 * codes shown; the save compares against all three. cmdSave_Click checks every box and saves the
 * site part first. Only if that succeeds does it copy the workstation part and close.
 */
#include "settings/frmOptions.h"

#include "business/clsEmployee.h"
#include "platform/core/Error.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/EnterAsTab.h"
#include "session/Session.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/entry/NumberText.h"
#include "settings/NumberEntry.h"
#include "settings/SiteSettings.h"
#include "shell/SharedState.h"
#include "shell/WorkstationSettings.h"
#include "shell/employee_picker/EmployeeCode.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace settings {

namespace {

using signon::named;

// A right-aligned box of fixed width for figures, ten characters by default.
QLineEdit* numberBox(QWidget* parent, const char* name, int maxLength = 10) {
    auto* box = named(new QLineEdit(parent), name);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(ui::twipsToPixels(1300));
    return box;
}

// Index 0 is Monday; the index pairs each box with gScheduleDays.
const char* const kDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Unticks both of an option pair: neither is chosen.
void clearOptions(QRadioButton& first, QRadioButton& second) {
    // With auto-exclusive on, Qt will not uncheck the checked button of a group. Exclusivity is
    // therefore lifted while both are cleared, then restored.
    first.setAutoExclusive(false);
    second.setAutoExclusive(false);
    first.setChecked(false);
    second.setChecked(false);
    first.setAutoExclusive(true);
    second.setAutoExclusive(true);
}

// Creates the shared employee object on first use. The dialog and RefreshSharedSiteSettings work
// on the same object.
business::clsEmployee& officers() {
    if (!shell::gEmployee)
        shell::gEmployee = std::make_shared<business::clsEmployee>();
    return *shell::gEmployee;
}

}  // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("System Settings"));

    txtLocalServer = named(new QLineEdit(this), "txtLocalServer");
    cboLocation = named(new shell::DataCombo(this), "cboLocation");
    auto* workstation = new QFormLayout;
    workstation->addRow(QStringLiteral("Local Server"), txtLocalServer);
    workstation->addRow(QStringLiteral("Default Location"), cboLocation);

    auto* server = named(new QGroupBox(QStringLiteral("Current Server"), this), "fraServer");
    // Shows "(local)" until load puts the server name in.
    lblServer = named(new QLabel(QStringLiteral("(local)"), server), "lblServer");
    (new QVBoxLayout(server))->addWidget(lblServer);

    auto* others = named(new QGroupBox(QStringLiteral("Others"), this), "fraOthers");
    txtOtherMarkup = numberBox(others, "txtOtherMarkup");
    auto* othersLayout = new QFormLayout(others);
    othersLayout->addRow(QStringLiteral("Markup"), txtOtherMarkup);

    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSave, cmdCancel}) {
        // A click does not leave the field being typed in: Cancel never runs its check, and
        // Save runs every check itself.
        button->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(button);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(buildSellingPrice(), 0, 0);
    grid->addWidget(buildForOrder(), 0, 1);
    grid->addWidget(buildSignatories(), 1, 0);
    grid->addWidget(buildPriceUpdate(), 1, 1);
    grid->addWidget(buildSchedule(), 2, 0);
    grid->addWidget(server, 2, 1);
    grid->addWidget(others, 3, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(workstation);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    shell::installEntryConventions(this);
    connectControls();
}

QGroupBox* frmOptions::buildSellingPrice() {
    auto* frame = named(new QGroupBox(QStringLiteral("Selling Price "), this), "fraSellingPrice");
    txtMarkupOut = numberBox(frame, "txtMarkupOut");
    txtMarkupIn = numberBox(frame, "txtMarkupIn");
    txtRoundOutPatient = numberBox(frame, "txtRoundOutPatient");
    txtRoundInPatient = numberBox(frame, "txtRoundInPatient");
    chkOutPatient = named(new QCheckBox(frame), "chkOutPatient");
    chkInPatient = named(new QCheckBox(frame), "chkInPatient");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Out-Patient"), frame), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("In-Patient"), frame), 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Default Markup"), frame), 1, 0);
    layout->addWidget(txtMarkupOut, 1, 1);
    layout->addWidget(txtMarkupIn, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Rounding Off"), frame), 2, 0);
    layout->addWidget(txtRoundOutPatient, 2, 1);
    layout->addWidget(txtRoundInPatient, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("Auto Compute Selling Price"), frame), 3, 0);
    layout->addWidget(chkOutPatient, 3, 1, Qt::AlignHCenter);
    layout->addWidget(chkInPatient, 3, 2, Qt::AlignHCenter);
    return frame;
}

QGroupBox* frmOptions::buildForOrder() {
    auto* frame = named(new QGroupBox(QStringLiteral("For Order Computation"), this), "fraForOrder");
    txtDelivery = numberBox(frame, "txtDelivery");
    txtSSL = numberBox(frame, "txtSSL");
    optAC = named(new QRadioButton(QStringLiteral("Min-Stock Computation"), frame), "optAC");
    optMSL = named(new QRadioButton(QStringLiteral("Floor-Ceiling Computation"), frame), "optMSL");
    auto* layout = new QGridLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Default Delivery time"), frame), 0, 0);
    layout->addWidget(txtDelivery, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("months"), frame), 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Ceiling Buffer"), frame), 1, 0);
    layout->addWidget(txtSSL, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("months"), frame), 1, 2);
    layout->addWidget(optAC, 2, 0, 1, 3);
    layout->addWidget(optMSL, 3, 0, 1, 3);
    return frame;
}

QGroupBox* frmOptions::buildPriceUpdate() {
    auto* frame = named(new QGroupBox(QStringLiteral("Price Update Option"), this), "fraPriceUpdate");
    optAverage = named(new QRadioButton(QStringLiteral("Based on Average Cost"), frame), "optAverage");
    optListCost = named(new QRadioButton(QStringLiteral("Based on List Cost"), frame), "optListCost");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(optAverage);
    layout->addWidget(optListCost);
    return frame;
}

QGroupBox* frmOptions::buildSignatories() {
    auto* frame = named(new QGroupBox(QStringLiteral("Signatories"), this), "fraSignatories");
    // Builds one officer row: a ten-character code box, a sunken label for the name, and a search
    // button. The button is kept out of the focus chain and never becomes the dialog's default
    // button.
    const auto officer = [frame](const char* boxName, const char* buttonName, const char* labelName,
                                 QLineEdit*& box, QPushButton*& button, QLabel*& name) {
        box = named(new QLineEdit(frame), boxName);
        box->setMaxLength(10);
        button = named(new QPushButton(QStringLiteral("..."), frame), buttonName);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(ui::twipsToPixels(450));
        name = named(new QLabel(frame), labelName);
        name->setFrameShape(QFrame::Panel);
        name->setFrameShadow(QFrame::Sunken);
        name->setMinimumWidth(ui::twipsToPixels(2800));
    };
    officer("txtRO", "cmdRO", "lblRO", txtRO, cmdRO, lblRO);
    officer("txtVO", "cmdVO", "lblVO", txtVO, cmdVO, lblVO);
    auto* layout = new QGridLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Receiving Officer"), frame), 0, 0);
    layout->addWidget(txtRO, 0, 1);
    layout->addWidget(cmdRO, 0, 2);
    layout->addWidget(lblRO, 1, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Validating Officer"), frame), 2, 0);
    layout->addWidget(txtVO, 2, 1);
    layout->addWidget(cmdVO, 2, 2);
    layout->addWidget(lblVO, 3, 0, 1, 3);
    return frame;
}

QGroupBox* frmOptions::buildSchedule() {
    auto* frame = named(new QGroupBox(QStringLiteral("PR Schedule"), this), "fraSchedule");
    auto* layout = new QHBoxLayout(frame);
    for (int day = 0; day < 7; ++day) {
        // The object names chkSched_0 to chkSched_6 follow the array index.
        chkSched[size_t(day)] = new QCheckBox(QString::fromLatin1(kDays[day]), frame);
        chkSched[size_t(day)]->setObjectName(QStringLiteral("chkSched_%1").arg(day));
        layout->addWidget(chkSched[size_t(day)]);
    }
    return frame;
}

void frmOptions::connectControls() {
    for (QLineEdit* box : {txtMarkupOut, txtMarkupIn})
        shell::ValidateOnLeave(*box, [this, box] { return checkNumber(*box, wholeNumberText); });
    for (QLineEdit* box : {txtRoundOutPatient, txtRoundInPatient})
        shell::ValidateOnLeave(*box, [this, box] { return checkNumber(*box, fourDecimalsText); });
    for (QLineEdit* box : {txtDelivery, txtSSL})
        shell::ValidateOnLeave(*box, [this, box] { return checkMonths(*box); });
    shell::ValidateOnLeave(*txtOtherMarkup, [this] { return checkOtherMarkup(); });
    cboLocation->setValidation([this] { return checkLocation(); });
    // Any change marks the location as typed. checkAll validates the combo only then, and load
    // clears the mark.
    connect(cboLocation, &shell::DataCombo::changed, this, [this] { locationTyped_ = true; });

    // true for the receiving officer, so a pick there moves the focus on to the validating box.
    connect(cmdRO, &QPushButton::clicked, this, [this] { searchOfficer(*txtRO, *lblRO, true); });
    connect(cmdVO, &QPushButton::clicked, this, [this] { searchOfficer(*txtVO, *lblVO, false); });
    // The officer boxes search on Enter before moving on (eventFilter).
    for (QLineEdit* box : {txtRO, txtVO}) {
        ui::EnterAsTab::keepEnter(box);
        // The filter sees Enter in these boxes before Enter-as-Tab would move on.
        box->installEventFilter(this);
    }

    connect(cmdSave, &QPushButton::clicked, this, &frmOptions::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptions::load() {
    // The workstation part comes from the shell globals as they stand.
    txtLocalServer->setText(shell::gLocalServer);
    shell::LoadLocation(*cboLocation, false, true, true);
    txtMarkupOut->setText(plainNumberText(shell::gDefaultMarkupOut));
    txtMarkupIn->setText(plainNumberText(shell::gDefaultMarkupIn));
    txtRoundOutPatient->setText(plainNumberText(shell::gOutPatientRounding));
    txtRoundInPatient->setText(plainNumberText(shell::gInPatientRounding));
    chkOutPatient->setChecked(shell::gAutoComputePriceOut);
    chkInPatient->setChecked(shell::gAutoComputePriceIn);
    for (size_t day = 0; day < chkSched.size(); ++day)
        chkSched[day]->setChecked(shell::gScheduleDays[day]);
    // The other markup is not loaded; it starts empty each time.
    txtOtherMarkup->clear();

    // The officers as stored, for the save's check that no other workstation changed them
    // meanwhile.
    officersRead_ = LoadSignatories();
    business::clsEmployee& employee = officers();
    employee.GetDefaultEmployee();
    txtVO->setText(employee.ValidatingOfficerID);
    txtRO->setText(employee.ReceivingOfficerID);
    lblRO->setText(employee.ReceivingOfficer);
    lblVO->setText(employee.ValidatingOfficer);
    // Taken back from the boxes after setText, which truncates to ten characters. The save then
    // compares with exactly what the boxes held.
    officersShown_ = {txtRO->text(), txtVO->text()};

    // Without a settings row the site's controls keep their design state.
    txtDelivery->clear();
    txtSSL->clear();
    // Design state: average cost chosen, and neither computation option.
    optAverage->setChecked(true);
    clearOptions(*optAC, *optMSL);
    // The held record and the values shown come from two separate reads.
    held_ = HeldSiteSettings();
    if (const std::optional<SiteSettings> site = LoadSiteSettings()) {
        txtDelivery->setText(plainNumberText(site->deliveryMonths));
        txtSSL->setText(plainNumberText(site->ceilingBuffer));
        (site->listCost ? optListCost : optAverage)->setChecked(true);
        (site->floorCeiling ? optMSL : optAC)->setChecked(true);
    }
    // Empty when no user is signed on.
    lblServer->setText(session::current().gCurrentUser ? session::current().gCurrentUser->ServerName() : QString());
    // Cleared last, so no change raised while the location list was filled counts as typed.
    locationTyped_ = false;
}

// Invalid text shows a message and returns false, leaving the box as typed. Valid text is replaced
// by its shown form with anything not above 0 as 0: "-3" becomes "0", " 12.5 " as a whole number
// becomes "13", and 1.5 as four decimals becomes "1.5000".
bool frmOptions::checkNumber(QLineEdit& box, QString (*shownAs)(double)) {
    const std::optional<double> value = typedNumber(box.text());
    if (!value) {
        ui::showMessage(QStringLiteral("Invalid entry..."), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return false;
    }
    box.setText(shownAs(*value > 0 ? *value : 0));
    return true;
}

// Blanks and numbers pass; anything else shows a message and returns false.
bool frmOptions::checkMonths(QLineEdit& box) {
    // An empty box counts as 0 months; anything else must be a number to reach the database.
    if (box.text().trimmed().isEmpty() || typedNumber(box.text()))
        return true;
    ui::showMessage(QStringLiteral("Invalid Down Time value"), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    return false;
}

bool frmOptions::checkOtherMarkup() {
    if (txtOtherMarkup->text().trimmed().isEmpty() || typedNumber(txtOtherMarkup->text()))
        return true;
    ui::showMessage(QStringLiteral("Invalid number"), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    return false;
}

bool frmOptions::checkLocation() { return shell::CheckLocationList(*cboLocation, true); }

// Checks run in screen order and stop at the first failure, putting the focus back in that box.
// The number checks have already shown their message by then.
bool frmOptions::checkAll() {
    const auto keep = [](QWidget* box) {
        box->setFocus();
        return false;
    };
    // checkNumber also rewrites each valid box as it passes, so the save reads the shown forms.
    for (QLineEdit* box : {txtMarkupOut, txtMarkupIn})
        if (!checkNumber(*box, wholeNumberText))
            return keep(box);
    for (QLineEdit* box : {txtRoundOutPatient, txtRoundInPatient})
        if (!checkNumber(*box, fourDecimalsText))
            return keep(box);
    for (QLineEdit* box : {txtDelivery, txtSSL})
        if (!checkMonths(*box))
            return keep(box);
    if (!checkOtherMarkup())
        return keep(txtOtherMarkup);
    // The preselected default stands unless a name was typed or chosen.
    if (locationTyped_ && !cboLocation->validate())
        return keep(cboLocation);
    return true;
}

// A Picked result on the receiving officer moves on to the validating box. An inv::Error from the
// lookup is shown rather than passed on.
void frmOptions::searchOfficer(QLineEdit& box, QLabel& name, bool receiving) {
    try {
        const shell::EmployeeCodeResult result = shell::ResolveEmployeeCode(officers(), box, name, false);
        if (result == shell::EmployeeCodeResult::Picked && receiving)
            txtVO->setFocus();
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
    }
}

void frmOptions::cmdSave_Click() {
    if (!checkAll())
        return;
    SiteSettings site;
    // An empty box saves as 0 months, as checkMonths allowed.
    site.deliveryMonths = typedNumber(txtDelivery->text()).value_or(0);
    site.ceilingBuffer = typedNumber(txtSSL->text()).value_or(0);
    // Floor-and-ceiling unless Min-Stock is ticked, so with neither option ticked
    // floor-and-ceiling is sent.
    site.floorCeiling = !optAC->isChecked();
    site.listCost = optListCost->isChecked();
    // An officer box left as it showed the officer writes nothing.
    const auto changed = [](const QLineEdit& box, const QString& shown) {
        // A trimmed compare: " 00123 " against a shown "00123" is no change, nullopt. A cleared
        // box where an officer was shown gives "", which takes the officer away.
        return box.text().trimmed() == shown.trimmed() ? std::nullopt : std::optional(box.text().trimmed());
    };
    site.receivingOfficerID = changed(*txtRO, officersShown_.receivingOfficerID);
    site.validatingOfficerID = changed(*txtVO, officersShown_.validatingOfficerID);
    try {
        // Empty only when load has not run.
        if (!held_)
            held_ = HeldSiteSettings();
        // NoSettingsRow keeps the dialog open with nothing written. Refusals and failures of type
        // inv::Error are shown below, and the dialog stays open.
        if (SaveSiteSettings(*held_, site, officersRead_) == SaveOutcome::NoSettingsRow) {
            ui::showMessage(QStringLiteral("No Hospital information was found"), ui::Icon::Information,
                            ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
            return;
        }
        // Reached only after a Saved outcome.
        RefreshSharedSiteSettings(site);
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return;
    }
    // The workstation part is copied only once the site save has succeeded. A failure above leaves
    // the globals as they were.
    shell::gDefaultLocation = cboLocation->tag();
    shell::gLocalServer = txtLocalServer->text();
    // Parsed from the text checkAll has already rewritten into its shown form.
    shell::gInPatientRounding = shell::numberValue(txtRoundInPatient->text()).toDouble();
    shell::gOutPatientRounding = shell::numberValue(txtRoundOutPatient->text()).toDouble();
    shell::gDefaultMarkupIn = shell::numberValue(txtMarkupIn->text()).toDouble();
    shell::gDefaultMarkupOut = shell::numberValue(txtMarkupOut->text()).toDouble();
    shell::gAutoComputePriceIn = chkInPatient->isChecked();
    shell::gAutoComputePriceOut = chkOutPatient->isChecked();
    for (size_t day = 0; day < chkSched.size(); ++day)
        shell::gScheduleDays[day] = chkSched[day]->isChecked();
    // Written, then the dialog closes as accepted.
    shell::SaveWorkstationSettings();
    accept();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only the two officer boxes are handled here; every other event goes to the base filter.
    if (box != txtRO && box != txtVO)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Deferred to the event loop, so the focus handling that is still running does not undo
        // the selection.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            searchOfficer(*box, box == txtRO ? *lblRO : *lblVO, box == txtRO);
            // Then on as Tab, unless the search has moved the focus already.
            if (focusWidget() == box)
                focusNextChild();
            // Enter is consumed, so it is not handled a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace settings
