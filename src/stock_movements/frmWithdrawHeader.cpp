#include "stock_movements/frmWithdrawHeader.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "stock_movements/TransferDocuments.h"
#include "stock_movements/TransferPosting.h"
#include "stock_movements/TransferPrinting.h"
#include "stock_movements/TransferRequests.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace stock_movements {

namespace {

// Grid columns of the list (0 is the register's marker).
constexpr int kRecordColumn = 1;
constexpr int kDocumentColumn = 4;
constexpr int kTargetColumn = 7;

constexpr int kPollInterval = 20000;
constexpr int kBlinkInterval = 500;

shell::DocumentRegister::Design registerDesign() {
    return {.caption = QStringLiteral("Stock Transfer"),
            .gridName = QStringLiteral("grdHeader"),
            .listFrame = QStringLiteral("List of Issuances for Posting"),
            .format = QStringLiteral("  |<RecordNumber|<Source Location|<Target Location|<Document #"
                                     "|<Trans. Date|<LocationId|<TargetLocationID|>Total"),
            .columnWidthsTwips = {300, 0, 2500, 2500, 1500, 1500, 0, 0, 1100},
            .stateColumn = 0,
            .optionCaptions = {QStringLiteral("&New"), QStringLiteral("&Edit"), QStringLiteral("&Print"),
                               QStringLiteral("&Post"), QStringLiteral("&Delete"),
                               QStringLiteral("&Refresh"), QStringLiteral("E&xit")},
            .openAudit = QStringLiteral("Open Withdrawal Posting"),
            .closeAudit = QStringLiteral("Close Withdrawal Posting")};
}

// Counts the register as busy for the length of a scope.
class BusyScope {
public:
    explicit BusyScope(int& counter) : counter_(counter) { ++counter_; }
    ~BusyScope() { --counter_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& counter_;
};

}  // namespace

frmWithdrawHeader::frmWithdrawHeader(QWidget* parent) : DocumentRegister(registerDesign(), parent) {
    setObjectName(QStringLiteral("frmWithdrawHeader"));
    cmdRequest = new QPushButton(QStringLiteral("&Inventory Request"), this);
    cmdRequest->setObjectName(QStringLiteral("cmdRequest"));
    cmdRequest->setEnabled(false);
    setRequestColour(kRequestButtonColour);
    connect(cmdRequest, &QPushButton::clicked, this, [this] { takeRequest(); });

    auto* row = new QHBoxLayout;
    row->addWidget(cmdRequest);
    row->addStretch();
    filterArea()->addLayout(row);

    Timer1 = new ui::Timer(kBlinkInterval, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &ui::Timer::timeout, this, [this] { blink(); });
    Timer2 = new ui::Timer(kPollInterval, this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &ui::Timer::timeout, this, [this] { pollRequests(); });
    cmdOptions[New]->setEnabled(false);
}

void frmWithdrawHeader::setEntryWindow(EntryWindow entryWindow) {
    entryWindow_ = std::move(entryWindow);
    cmdOptions[New]->setEnabled(bool(entryWindow_));
    cmdOptions[Edit]->setEnabled(bool(entryWindow_) && hasRows());
}

void frmWithdrawHeader::setRequestPicker(RequestPicker requestPicker) {
    requestPicker_ = std::move(requestPicker);
    cmdRequest->setEnabled(bool(requestPicker_));
}

void frmWithdrawHeader::prepareOpening() {
    Timer1->stop();
    setRequestColour(kRequestButtonColour);
    Timer2->start();
}

void frmWithdrawHeader::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    Timer2->stop();
    DocumentRegister::closeEvent(event);
}

db::Recordset frmWithdrawHeader::listRows() {
    return openTransfers(shell::SQLConnection(), shell::gCurrentUser->EmployeeCode(), shell::gDeptAccess);
}

// Every open transfer looks the same: no state colours.
QColor frmWithdrawHeader::stateColour(const QString&) const { return {}; }

bool frmWithdrawHeader::optionAvailable(Option option) const {
    return (option != New && option != Edit) || bool(entryWindow_);
}

void frmWithdrawHeader::currentRowChanged() { cmdOptions[Delete]->setEnabled(hasRows()); }

frmWithdrawHeader::Chosen frmWithdrawHeader::chosen() const {
    return {currentCell(kRecordColumn).toLongLong(), currentCell(kDocumentColumn), currentCell(kTargetColumn)};
}

void frmWithdrawHeader::runOption(Option option) {
    const BusyScope busy(busy_);
    switch (option) {
    case New:
        shell::SaveUserLog(QStringLiteral("Click New Withdrawal Posting"));
        openEntryWindow(QString(), 0);
        break;
    case Edit:
        editTransfer();
        break;
    case Print: {
        const Chosen transfer = chosen();
        shell::SaveUserLog(QStringLiteral("Click Print Withdrawal Posting.. Doc#") + transfer.documentNumber);
        printTransfer(transfer);
        break;
    }
    case Post:
        postTransfer();
        break;
    case Delete:
        deleteTransfer();
        break;
    case Refresh:
        shell::gRefreshList = true;
        break;
    default:
        break;
    }
}

void frmWithdrawHeader::openEntryWindow(const QString& requestNumber, qint64 recordNumber) {
    if (entryWindow_)
        entryWindow_(requestNumber, recordNumber);
}

void frmWithdrawHeader::refuseAsPosted() {
    ui::showMessage(QStringLiteral("The selected transfer has already been posted."), ui::Icon::Information,
                    ui::Buttons::Ok, QStringLiteral("Message"), this);
    shell::gRefreshList = true;
}

// The list may be out of date: a transfer posted on another workstation is not opened.
void frmWithdrawHeader::editTransfer() {
    const Chosen transfer = chosen();
    shell::SaveUserLog(QStringLiteral("Click Edit Withdrawal Posting.. Doc#") + transfer.documentNumber);
    if (!grid()->isEnabled())
        return;
    switch (transferState(shell::SQLConnection(), transfer.recordNumber)) {
    case TransferState::Posted:
        refuseAsPosted();
        break;
    case TransferState::Missing:
        shell::gRefreshList = true;
        break;
    case TransferState::Open:
        openEntryWindow(QString(), transfer.recordNumber);
        break;
    }
}

void frmWithdrawHeader::printTransfer(const Chosen& transfer) {
    showTransferDocument(kMRISReport, transfer.targetLocationID, transfer.documentNumber);
}

void frmWithdrawHeader::refuseWithoutLines() {
    ui::showMessage(QStringLiteral("Please check the document to be posted. No Items have been found to be "
                                   "transferred."),
                    ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("WARNING"), this);
}

// The conversion question comes before the posting, because the conversions are part of it:
// what is posted is posted whole or not at all.
void frmWithdrawHeader::postTransfer() {
    const Chosen transfer = chosen();
    shell::SaveUserLog(QStringLiteral("Click Post Withdrawal Posting.. Doc#") + transfer.documentNumber);
    if (!grid()->isEnabled())
        return;
    db::Connection& connection = shell::SQLConnection();
    switch (transferState(connection, transfer.recordNumber)) {
    case TransferState::Posted:
        refuseAsPosted();
        return;
    case TransferState::Missing:
        return;
    case TransferState::Open:
        break;
    }
    if (!hasLines(connection, transfer.recordNumber)) {
        refuseWithoutLines();
        return;
    }
    if (ui::showMessage(QStringLiteral("Please make sure that all information in this transaction are correct "
                                       "before posting. You can no longer edit this transaction after it has been "
                                       "posted. Proceed ?"),
                        ui::Icon::Warning, ui::Buttons::YesNo, QString(), this) != ui::Answer::Yes)
        return;
    TransferPostingRequest request{.recordNumber = transfer.recordNumber,
                                   .userID = shell::gCurrentUser->EmployeeCode(),
                                   .serverDate = shell::gServerDate};
    if (offersConversions(connection, transfer.recordNumber))
        request.convertTaggedLines =
            ui::showMessage(QStringLiteral("Do you want to directly transfer the tagged item into pieces?"),
                            ui::Icon::Warning, ui::Buttons::YesNo, QString(), this) == ui::Answer::Yes;

    TransferPostingOutcome outcome;
    try {
        const ui::BusyCursor busy;
        outcome = stock_movements::postTransfer(connection, request);
    } catch (const inv::Error& error) {
        ui::showMessage(error.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return;
    }
    switch (outcome.result) {
    case TransferPostingResult::AlreadyPosted:
        refuseAsPosted();
        return;
    case TransferPostingResult::NoLines:
        refuseWithoutLines();
        return;
    case TransferPostingResult::NotFound:
        return;
    case TransferPostingResult::Posted:
        break;
    }
    shell::gRefreshList = true;
    if (outcome.conversions > 0)
        ui::showMessage(QStringLiteral("Items transferred successfully!"), ui::Icon::None, ui::Buttons::Ok,
                        QStringLiteral("MESSAGE"), this);
    if (ui::askYesNo(QStringLiteral("Do you want to print MRIS ? "), QString(), this))
        printTransfer(transfer);
}

void frmWithdrawHeader::deleteTransfer() {
    const Chosen transfer = chosen();
    shell::SaveUserLog(QStringLiteral("Click Delete Withdrawal Posting.. Doc#") + transfer.documentNumber);
    if (!ui::askYesNo(QStringLiteral("Are you sure you want to delete this record?"), QString(), this))
        return;
    shell::gRefreshList = true;
    if (deleteOpenTransfer(shell::SQLConnection(), transfer.recordNumber) == DeleteResult::AlreadyPosted)
        refuseAsPosted();
}

// A request picked from the list becomes a new transfer. The list is read again only when the
// register is next refreshed.
void frmWithdrawHeader::takeRequest() {
    if (!requestPicker_)
        return;
    const BusyScope busy(busy_);
    try {
        const QString requestNumber = requestPicker_();
        if (requestNumber.isEmpty())
            return;
        shell::SaveUserLog(QStringLiteral("Click New Withdrawal Posting"));
        openEntryWindow(requestNumber, 0);
    } catch (const inv::Error& error) {
        qWarning("Withdrawal Posting, request: %s", error.what());
    }
}

bool frmWithdrawHeader::ThereIsRequest() { return requestsWaiting(shell::SQLConnection()); }

// The poll waits while the register is busy, a modal window or question is up (timers tick
// inside modal loops) or the connection is inside another piece of work's transaction. Its
// failure is logged once, not shown every time it comes round.
void frmWithdrawHeader::pollRequests() {
    if (busy_ > 0 || QApplication::activeModalWidget() || !shell::gCurrentUser ||
        shell::SQLConnection().inTransaction())
        return;
    bool waiting = false;
    try {
        waiting = ThereIsRequest();
    } catch (const inv::Error& error) {
        if (pollFailure_ != error.description())
            qWarning("Withdrawal Posting, request poll: %s", error.what());
        pollFailure_ = error.description();
        return;
    }
    pollFailure_.clear();
    if (waiting) {
        if (!Timer1->isActive())
            Timer1->start();
    } else {
        Timer1->stop();
        setRequestColour(kRequestButtonColour);
    }
}

void frmWithdrawHeader::blink() { setRequestColour(nextBlinkColour(requestColour_)); }

void frmWithdrawHeader::setRequestColour(const QColor& colour) {
    requestColour_ = colour;
    cmdRequest->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                             "border: 1px solid gray; padding: 4px 12px; } "
                                             "QPushButton:disabled { color: gray; }")
                                  .arg(colour.name()));
}

}  // namespace stock_movements
