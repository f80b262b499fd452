// The requisition entry window: layout, opening, the header's location, requisitioner and
// justification, the keyboard.
#include "requisitions/frmRIVDetails.h"

#include "business/Lookups.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/Twips.h"
#include "requisitions/RequisitionArithmetic.h"
#include "requisitions/RequisitionLinesModel.h"
#include "requisitions/RequisitionStore.h"
#include "requisitions/frmForOrderInfo.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/employee_picker/EmployeeCode.h"
#include "shell/entry/BoxKeys.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/EntryWindowParts.h"
#include "shell/entry/FormRows.h"
#include "shell/register/DocumentRegister.h"
#include "shell/entry/LineRefusals.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/grid_entry/frmChangePacking.h"
#include "shell/lookup/LookupProtocol.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace requisitions {

using signon::named;

namespace {

// The longest texts the requisition header's columns hold (tbInvRIVHeader).
constexpr int kRIVNumberLength = 20;
constexpr int kRequisitionerLength = 10;
// QPlainTextEdit has no maximum length, so this limit is enforced by the textChanged handler in
// connectControls.
constexpr int kPurposeLength = 255;

}  // namespace

// The order of the build calls matters. buildHeader creates the window's top-level QVBoxLayout,
// and buildLines and buildButtons then cast layout() to that type and append to it. lines_ is
// parented to the window, so the model lives as long as the window does.
frmRIVDetails::frmRIVDetails(QWidget* parent) : QDialog(parent), lines_(new RequisitionLinesModel(this)) {
    setObjectName(QStringLiteral("frmRIVDetails"));
    setWindowTitle(QStringLiteral("R.I.V. Details"));
    buildHeader();
    buildLines();
    buildButtons();
    resize(ui::twipsToPixels(19800), ui::twipsToPixels(10200));
    // The line grid's column widths follow its width: lay the window out before it is shown.
    shell::layOutBeforeShowing(*this);
    shell::installEntryConventions(this, cmdClose);
    // connectControls runs last because it wires every control, and all of them must already
    // exist.
    connectControls();
}

frmRIVDetails::~frmRIVDetails() = default;

void frmRIVDetails::buildHeader() {
    auto* frame = new QGroupBox(QStringLiteral("Transaction Information"), this);
    txtRIV = named(new QLineEdit(frame), "txtRIV");
    // The number box is read only and shows either "NEW" or the stored number, so the length limit
    // only bounds what is set in code.
    txtRIV->setMaxLength(kRIVNumberLength);
    txtRIV->setReadOnly(true);
    txtRIV->setFixedWidth(ui::twipsToPixels(1800));
    dpRIV = shell::newDatePicker(frame, "dpRIV");
    cboLocation = named(new shell::DataCombo(frame), "cboLocation");
    txtReq = named(new QLineEdit(frame), "txtReq");
    txtReq->setMaxLength(kRequisitionerLength);
    txtReq->setFixedWidth(ui::twipsToPixels(1800));
    cmdReq = shell::newLookupButton(frame, "cmdReq");
    lblReq = named(new QLabel(frame), "lblReq");
    lblReq->setFrameShape(QFrame::StyledPanel);
    lblReq->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The name label is given the code box's height so the two sit level in their row.
    lblReq->setFixedHeight(txtReq->sizeHint().height());
    txtRemarks = named(new QPlainTextEdit(frame), "txtRemarks");
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setFixedHeight(ui::twipsToPixels(800));
    // With this setting, Tab moves focus out of the justification instead of typing a tab
    // character into it.
    txtRemarks->setTabChangesFocus(true);
    cmdReason = shell::newLookupButton(frame, "cmdReason");
    fraSub = named(new QGroupBox(frame), "fraSub");
    chkEP = named(new QCheckBox(QStringLiteral("Emergency Purchase"), fraSub), "chkEP");
    (new QHBoxLayout(fraSub))->addWidget(chkEP);

    // Lays the widgets in a row with no margins. The widget passed as stretching takes the spare
    // width. When there is none, a trailing stretch packs the widgets to the left.
    const auto row = [frame](std::initializer_list<QWidget*> widgets, QWidget* stretching = nullptr) {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        for (QWidget* widget : widgets)
            layout->addWidget(widget, widget == stretching ? 1 : 0);
        if (!stretching)
            layout->addStretch();
        return layout;
    };
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("R.I.V. #"), frame), 0, 0);
    grid->addLayout(row({txtRIV, dpRIV}), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Location"), frame), 1, 0);
    grid->addWidget(cboLocation, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Requisitioner"), frame), 2, 0);
    grid->addLayout(row({txtReq, cmdReq, lblReq}, lblReq), 2, 1);
    auto* justification = new QLabel(QStringLiteral("Justification /Reason"), frame);
    justification->setWordWrap(true);
    // The justification label and text span rows 0 and 1 in columns 2 and 3. The reason lookup
    // sits beside them in column 4, and the emergency box goes below in row 2. Columns 1 and 3
    // share the spare width in a 2 to 3 ratio.
    grid->addWidget(justification, 0, 2, 2, 1, Qt::AlignTop);
    grid->addWidget(txtRemarks, 0, 3, 2, 1);
    grid->addWidget(cmdReason, 0, 4, Qt::AlignTop);
    grid->addWidget(fraSub, 2, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    (new QVBoxLayout(this))->addWidget(frame);
}

void frmRIVDetails::buildLines() {
    fraList = named(new QGroupBox(QStringLiteral("List of Items"), this), "fraList");
    geList = named(new shell::CellPad(fraList), "geList");
    // The cell pad displays lines_, so whatever setLines puts in the model is what the grid shows.
    geList->showLines(*lines_);
    cmdAdd = shell::newButton(fraList, QStringLiteral("&Add"), "cmdAdd");
    cmdDelete = shell::newButton(fraList, QStringLiteral("&Delete"), "cmdDelete");
    cmdAddGeneric = shell::newButton(fraList, QStringLiteral("Add from &For Order Computation"), "cmdAddGeneric");
    // The total reads "0.00" only until ShowTotal runs during Load.
    lblTotal = named(new QLabel(QStringLiteral("0.00"), fraList), "lblTotal");
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setFrameShape(QFrame::StyledPanel);
    lblTotal->setMinimumWidth(ui::twipsToPixels(2400));
    QFont bold = lblTotal->font();
    bold.setBold(true);
    lblTotal->setFont(bold);

    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdAdd);
    tools->addWidget(cmdDelete);
    tools->addWidget(cmdAddGeneric);
    tools->addStretch();
    tools->addWidget(new QLabel(QStringLiteral("Total Cost:"), fraList));
    tools->addWidget(lblTotal);
    auto* layout = new QVBoxLayout(fraList);
    layout->addWidget(geList, 1);
    layout->addLayout(tools);
    // The lines frame gets stretch 1, so it grows with the window while the header and buttons
    // keep their heights.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(fraList, 1);
}

void frmRIVDetails::buildButtons() {
    chkShort = named(new QCheckBox(QStringLiteral("Print Short"), this), "chkShort");
    cmdPrint = shell::newButton(this, QStringLiteral("&Print / Save"), "cmdPrint");
    cmdSave = shell::newButton(this, QStringLiteral("&Save"), "cmdSave");
    cmdClose = shell::newButton(this, QStringLiteral("&Close"), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkShort);
    buttons->addStretch();
    for (QPushButton* button : {cmdPrint, cmdSave, cmdClose}) {
        button->setMinimumWidth(ui::twipsToPixels(1500));
        buttons->addWidget(button);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    // txtRIV is read only and is left out of the tab order, which starts at the date.
    ui::setTabOrder({dpRIV, cboLocation, txtReq, cmdReq, txtRemarks, cmdReason, chkEP, geList, cmdAdd, cmdDelete, cmdAddGeneric,
                     chkShort, cmdPrint, cmdSave, cmdClose});
}

// Every handler runs through RunReportingErrors, so a failure is reported with this window as its
// parent instead of escaping the slot.
void frmRIVDetails::handle(const std::function<void()>& handler) { shell::RunReportingErrors(handler, this); }

void frmRIVDetails::reject() {
    // Closing asks for confirmation only when the entered lines differ from openedLines_, which
    // Load captures at its end. For example, opening a new requisition and closing straight away
    // compares equal and closes without asking.
    if (enteredLines() == openedLines_ || shell::confirmExitWithoutSaving(this))
        QDialog::reject();
}

void frmRIVDetails::connectControls() {
    // Connects a signal to a member handler wrapped in handle. The pointer to member is captured
    // by value, so each connection calls its own handler.
    const auto on = [this](auto* sender, auto signal, void (frmRIVDetails::*handler)()) {
        connect(sender, signal, this, [this, handler] { handle([this, handler] { (this->*handler)(); }); });
    };
    on(cmdReq, &QPushButton::clicked, &frmRIVDetails::cmdReq_Click);
    on(cmdReason, &QPushButton::clicked, &frmRIVDetails::cmdReason_Click);
    on(cmdAdd, &QPushButton::clicked, &frmRIVDetails::cmdAdd_Click);
    on(cmdDelete, &QPushButton::clicked, &frmRIVDetails::cmdDelete_Click);
    on(cmdAddGeneric, &QPushButton::clicked, &frmRIVDetails::cmdAddGeneric_Click);
    on(geList, &shell::CellPad::CellLookup, &frmRIVDetails::geList_CellLookup);
    on(geList, &shell::CellPad::EditChange, &frmRIVDetails::geList_EditChange);
    // The cells that take no typing open their lookup with a double click too.
    connect(geList, &shell::CellPad::CellDblClick, this, [this] {
        if (geList->isCellLocked(geList->Row(), geList->Col()))
            handle([this] { geList_CellLookup(); });
    });
    // Each validated cell refreshes the total. The bool argument is not set here, so this handler
    // never refuses an edit.
    connect(geList, &shell::CellPad::CellValidate, this, [this](bool&) { handle([this] { ShowTotal(); }); });
    connect(geList, &shell::CellPad::CellKeyPress, this,
            [this](int& keyAscii) { handle([&] { geList_CellKeyPress(keyAscii); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(false); });
    // Print / Save runs the same save as Save, with printing requested.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { save(true); });
    connect(cmdClose, &QPushButton::clicked, this, &frmRIVDetails::reject);
    // The combo's validation returns the location check's result. If the check throws, handle
    // reports the error and ok stays false, so a failure counts as invalid.
    cboLocation->setValidation([this] {
        bool ok = false;
        handle([&] { ok = cboLocation_Validate(); });
        return ok;
    });
    // The justification holds what its column holds.
    connect(txtRemarks, &QPlainTextEdit::textChanged, this, [this] {
        // Text longer than 255 characters, whether typed or pasted, is cut back to the limit.
        // Signals are blocked so setPlainText does not re-enter this handler, and the cursor is
        // moved to the end again after the text is replaced.
        if (txtRemarks->toPlainText().size() > kPurposeLength) {
            const QSignalBlocker blocker(txtRemarks);
            txtRemarks->setPlainText(txtRemarks->toPlainText().left(kPurposeLength));
            txtRemarks->moveCursor(QTextCursor::End);
        }
    });
    // The requisitioner's code box selects its whole text when it is entered; Enter runs its
    // lookup and moves on.
    shell::SelectAllOnEntry(*txtReq);
    shell::OnEnter(*txtReq, [this] { handle([this] { cmdReq_Click(); }); });
    shell::PickOnKey(*txtReq, *cmdReq);
    shell::PickOnKey(*txtRemarks, *cmdReason);
}

bool frmRIVDetails::Load() {
    bool loaded = false;
    handle([&] {
        // loading_ stays true for the whole load. The rollback restores it on every exit,
        // including the early return and a thrown error. cmdReq_Click reads the flag and passes it
        // to ResolveRequisitioner.
        QScopedValueRollback<bool> loading(loading_, true);
        if (!session::current().gServerDate.isValid())
            shell::GetServerDate();
        const QDate today = session::current().gServerDate.date();
        // The requisition date cannot be later than the server date. It starts on that day, and a
        // stored requisition's valid date replaces it.
        dpRIV->setMaximumDate(today);
        dpRIV->setDate(today);
        shell::LoadLocation(*cboLocation, false, true, false, false, true);
        InitializeGrid();
        // A record number of 0 is treated as new whatever the options say. The New case also sets
        // the number to 0, so a stale number from an earlier document is not kept.
        if (options_ == RequisitionEntryOptions::New || recordNumber_ == 0) {
            recordNumber_ = 0;
            txtRIV->setText(QStringLiteral("NEW"));
            txtReq->setText(session::current().gCurrentUser->EmployeeCode());
            lblReq->setText(session::current().gCurrentUser->EmployeeName().toUpper());
            // A new requisition starts with the current user as requisitioner and one blank line
            // ready for entry.
            lines_->setLines({RequisitionLine{}});
        } else {
            // The requisition is read by document_, so setDocument must be called before Load.
            const std::optional<Requisition> stored = loadRequisition(session::SQLConnection(), document_);
            if (!stored) {
                // Never saved over with the window's defaults: the requisition is gone.
                shell::refuseAsDeleted(QStringLiteral("requisition"), this);
                return;
            }
            showRequisition(*stored);
        }
        ShowTotal();
        geList->setRow(1);
        geList->setCol(0);
        // The lines are captured only after they are set, so reject() compares later edits with
        // what was loaded rather than with an empty grid.
        openedLines_ = enteredLines();
        loaded = true;
    });
    // loaded stays false when the requisition is gone or anything throws. showRequisitionEntry
    // then returns without showing the window.
    return loaded;
}

void frmRIVDetails::showRequisition(const Requisition& requisition) {
    const database::RIVHeader& header = requisition.header;
    // Both the text and the tag are set, because locationID() reads the tag and locationName()
    // reads the text.
    cboLocation->setText(header.location);
    cboLocation->setTag(header.locationID);
    txtRIV->setText(header.rivNumber);
    // If the stored date is invalid, the picker keeps the server date that Load set. rivDate_
    // still holds the stored value exactly as it was read.
    if (header.rivDate.isValid())
        dpRIV->setDate(header.rivDate.date());
    rivDate_ = header.rivDate;
    saveStamp_ = requisition.saveStamp;
    txtRemarks->setPlainText(header.purpose);
    txtReq->setText(header.requisitionerID);
    // The emergency mark of a stored requisition cannot be changed.
    chkEP->setChecked(header.isEP);
    fraSub->setEnabled(false);
    // Running the lookup fills the requisitioner's name from the stored code, with loading_ still
    // true.
    cmdReq_Click();
    std::vector<RequisitionLine> stored = requisition.lines;
    // A requisition stored without lines still shows one blank line, just as a new one does.
    if (stored.empty())
        stored.push_back(RequisitionLine{});
    lines_->setLines(std::move(stored));
}

QString frmRIVDetails::locationID() const { return cboLocation->tag(); }

QString frmRIVDetails::locationName() const { return cboLocation->text(); }

bool frmRIVDetails::cboLocation_Validate() { return shell::CheckLocationList(*cboLocation, true); }

void frmRIVDetails::cmdReq_Click() {
    // While loading, an empty code is skipped, so no lookup opens for a requisition saved without
    // a requisitioner.
    if (loading_ && txtReq->text().isEmpty())
        return;
    // Focus moves on to the justification only when the result is Picked. Any other result leaves
    // focus where it was.
    if (shell::ResolveRequisitioner(*txtReq, *lblReq, loading_) == shell::EmployeeCodeResult::Picked)
        txtRemarks->setFocus();
}

void frmRIVDetails::cmdReason_Click() {
    const QString chosen = shell::RunLookup(business::LookupReason, txtRemarks->toPlainText().trimmed());
    // A lookup closed without a choice leaves the justification as typed.
    if (!chosen.isEmpty())
        txtRemarks->setPlainText(chosen);
}

// The window lives on the stack and is destroyed when this returns. Document and options are set
// before Load because Load reads them. A failed Load has already reported its failure, so the
// window is never shown.
void showRequisitionEntry(RequisitionEntryOptions options, const database::DocumentKey& document) {
    frmRIVDetails window;
    window.setDocument(document);
    window.setOptions(options);
    if (!window.Load())
        return;
    ui::showModal(&window);
}

}  // namespace requisitions
