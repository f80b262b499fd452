/*
 * Implements the open-transfer register on top of PostingRegister, whose hooks listRows,
 * runOption, currentRowChanged and prepareOpening it fills in. Each option reads the current row
 * into a Chosen first and logs the click. It then works through the transfer document, posting and
 * printing functions. The entry window and request picker come from outside through setEntryWindow
 * and setRequestPicker. Timer2 polls for waiting requests and starts or stops Timer1, which steps
 * the request button's colour. busy_, raised by BusyScope during options and request taking, holds
 * the poll off.
 */
#include "stock_movements/frmWithdrawHeader.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "session/Session.h"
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
constexpr int kDocumentColumn = 4;
// The indices follow the format: 0 marker, 1 RecordNumber, 2 Source, 3 Target, 4 Document #, 5
// Trans. Date, 6 LocationId, 7 TargetLocationID, 8 Total. Any change to the format must shift
// them.
constexpr int kTargetColumn = 7;

// Both values are in milliseconds: 20000 is the 20-second poll and 500 the blink step.
constexpr int kPollInterval = 20000;
constexpr int kBlinkInterval = 500;

// The nine widths match the nine columns. Width 0 hides RecordNumber, LocationId and
// TargetLocationID, but chosen still reads column 7.
shell::DocumentRegister::Design registerDesign() {
    return {.caption = QStringLiteral("Stock Transfer"),
            .gridName = QStringLiteral("grdHeader"),
            .listFrame = QStringLiteral("List of Issuances for Posting"),
            .format = QStringLiteral("  |<RecordNumber|<Source Location|<Target Location|<Document #"
                                     "|<Trans. Date|<LocationId|<TargetLocationID|>Total"),
            .columnWidthsTwips = {300, 0, 2500, 2500, 1500, 1500, 0, 0, 1100},
            .stateColumn = 0,
            .optionCaptions = {QStringLiteral("&New"), QStringLiteral("&Edit"), QStringLiteral("&Print"),
                               QStringLiteral("P&ost"), QStringLiteral("&Delete"),
                               QStringLiteral("Re&fresh"), QStringLiteral("E&xit")},
            .openAudit = QStringLiteral("Open Withdrawal Posting"),
            .closeAudit = QStringLiteral("Close Withdrawal Posting"),
            .headerTable = QStringLiteral("tbInvWithdrawHeader"),
            .documentWord = QStringLiteral("transfer")};
}

// Counts the register as busy for the length of a scope.
class BusyScope {
public:
    // A counter rather than a flag, so overlapping scopes keep the register busy until the last
    // one ends. The destructor also runs when an exception leaves the scope.
    explicit BusyScope(int& counter) : counter_(counter) { ++counter_; }
    ~BusyScope() { --counter_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& counter_;
};

}  // namespace

frmWithdrawHeader::frmWithdrawHeader(QWidget* parent)
    : PostingRegister(registerDesign(), QStringLiteral("The selected transfer has already been posted."), parent) {
    setObjectName(QStringLiteral("frmWithdrawHeader"));
    cmdRequest = new QPushButton(QStringLiteral("&Inventory Request"), this);
    cmdRequest->setObjectName(QStringLiteral("cmdRequest"));
    // The button stays disabled until setRequestPicker is given a picker. The timers are created
    // here but only started by prepareOpening and the poll.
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
}

void frmWithdrawHeader::setEntryWindow(EntryWindow entryWindow) {
    entryWindow_ = std::move(entryWindow);
    setHasEntryWindow(bool(entryWindow_));
}

void frmWithdrawHeader::setRequestPicker(RequestPicker requestPicker) {
    requestPicker_ = std::move(requestPicker);
    // An empty picker disables the button again.
    cmdRequest->setEnabled(bool(requestPicker_));
}

void frmWithdrawHeader::prepareOpening() {
    // Each opening stops any blink, restores the base colour and restarts the poll.
    Timer1->stop();
    setRequestColour(kRequestButtonColour);
    Timer2->start();
}

void frmWithdrawHeader::closeEvent(QCloseEvent* event) {
    // Both timers stop on close, so no poll queries the connection while the register is closed.
    Timer1->stop();
    Timer2->stop();
    PostingRegister::closeEvent(event);
}

db::Recordset frmWithdrawHeader::listRows() {
    // The list is limited by the signed-in employee and the shared department access.
    return openTransfers(session::SQLConnection(), session::current().gCurrentUser->EmployeeCode(), shell::gDeptAccess);
}

// Every open transfer looks the same: no state colours.
QColor frmWithdrawHeader::stateColour(const QString&) const { return {}; }

// Only Delete depends on there being rows here.
void frmWithdrawHeader::currentRowChanged() { cmdOptions[Delete]->setEnabled(hasRows()); }

frmWithdrawHeader::Chosen frmWithdrawHeader::chosen() const {
    return {chosenDocument(), currentCell(kDocumentColumn), currentCell(kTargetColumn)};
}

void frmWithdrawHeader::runOption(Option option) {
    // The scope covers the whole option, including any modal window it opens, so the poll waits
    // until the option returns.
    const BusyScope busy(busy_);
    switch (option) {
    case New:
        shell::SaveUserLog(QStringLiteral("Click New Withdrawal Posting"));
        // A new transfer has no request number and key 0.
        openEntryWindow(QString(), 0);
        break;
    case Edit:
        editTransfer();
        break;
    case Print: {
        const Chosen transfer = chosen();
        shell::SaveUserLog(QStringLiteral("Click Print Withdrawal Posting.. Doc#") + transfer.documentNumber);
        // Print checks only that the transfer is still listed, unlike Edit and Post, which use
        // stillOpen.
        if (stillListed(transfer.key))
            printTransfer(transfer);
        break;
    }
    case Post:
        postTransfer();
        break;
    case Delete:
        deleteTransfer();
        break;
    // Any other option, such as Refresh or Exit, does nothing here.
    default:
        break;
    }
}

void frmWithdrawHeader::openEntryWindow(const QString& requestNumber, const database::DocumentKey& document) {
    // With no entry window set, New and Edit do nothing.
    if (entryWindow_)
        entryWindow_(requestNumber, document);
}

// The list may be out of date: a transfer posted or deleted on another workstation is not opened.
void frmWithdrawHeader::editTransfer() {
    const Chosen transfer = chosen();
    shell::SaveUserLog(QStringLiteral("Click Edit Withdrawal Posting.. Doc#") + transfer.documentNumber);
    // The click is logged even when the disabled grid stops the edit.
    if (!grid()->isEnabled())
        return;
    if (stillOpen(transfer.key))
        openEntryWindow(QString(), transfer.key);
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
    db::Connection& connection = session::SQLConnection();
    if (!stillOpen(transfer.key))
        return;
    const qint64 recordNumber = transfer.key.recordNumber;
    if (!hasLines(connection, recordNumber)) {
        refuseWithoutLines();
        return;
    }
    // An empty outcome ends the post here with nothing else done.
    const std::optional<database::PostingOutcome> outcome = confirmAndPost(
        transfer.key,
        {.documentNumber = transfer.documentNumber,
         .offersConversions = [&] { return offersConversions(connection, recordNumber); },
         .conversionQuestion = QStringLiteral("Do you want to directly transfer the tagged item into pieces?"),
         .post = [&](const database::PostingRequest& request) {
             // The namespace qualification is required: unqualified, the name would find this
             // member postTransfer instead.
             return stock_movements::postTransfer(connection, request);
         }});
    if (!outcome)
        return;
    switch (outcome->result) {
    // hasLines was checked above, but a NoLines answer from the posting itself gets the same
    // refusal.
    case database::PostingResult::NoLines:
        refuseWithoutLines();
        return;
    case database::PostingResult::AlreadyPosted:
    case database::PostingResult::NotFound:
        return;
    case database::PostingResult::Posted:
        break;
    }
    // The list is marked for rereading only after a successful post.
    shell::gRefreshList = true;
    tellConversions(*outcome);
    if (ui::askYesNo(QStringLiteral("Do you want to print MRIS ? "), QString(), this))
        printTransfer(transfer);
}

void frmWithdrawHeader::deleteTransfer() {
    const Chosen transfer = chosen();
    shell::SaveUserLog(QStringLiteral("Click Delete Withdrawal Posting.. Doc#") + transfer.documentNumber);
    if (!askToDelete())
        return;
    // deleteChosen runs the delete through the base register, with the key taken before
    // askToDelete's question.
    deleteChosen([&] { return deleteOpenTransfer(session::SQLConnection(), transfer.key); });
}

// A request picked from the list becomes a new transfer. The list is read again only when the
// register is next refreshed.
void frmWithdrawHeader::takeRequest() {
    if (!requestPicker_)
        return;
    const BusyScope busy(busy_);
    try {
        // Failures from the picker or the entry window are logged, not shown. An empty number
        // opens nothing.
        const QString requestNumber = requestPicker_();
        if (requestNumber.isEmpty())
            return;
        shell::SaveUserLog(QStringLiteral("Click New Withdrawal Posting"));
        openEntryWindow(requestNumber, 0);
    } catch (const inv::Error& error) {
        qWarning("Withdrawal Posting, request: %s", error.what());
    }
}

bool frmWithdrawHeader::ThereIsRequest() { return requestsWaiting(session::SQLConnection()); }

// The poll waits while the register is busy, a modal window or question is up (timers tick
// inside modal loops) or the connection is inside another piece of work's transaction. Its
// failure is logged once, not shown every time it comes round.
void frmWithdrawHeader::pollRequests() {
    // The poll also waits while no user is signed in.
    if (busy_ > 0 || QApplication::activeModalWidget() || !session::current().gCurrentUser ||
        session::SQLConnection().inTransaction())
        return;
    bool waiting = false;
    try {
        waiting = ThereIsRequest();
    } catch (const inv::Error& error) {
        // The same description on consecutive polls is logged only once. A different text is
        // logged again, and a success clears pollFailure_, so a repeat after a success is logged
        // again.
        if (pollFailure_ != error.description())
            qWarning("Withdrawal Posting, request poll: %s", error.what());
        pollFailure_ = error.description();
        return;
    }
    pollFailure_.clear();
    if (waiting) {
        // Timer1 is started only when idle, so repeated polls do not restart the blink.
        if (!Timer1->isActive())
            Timer1->start();
    } else {
        // With nothing waiting, the blink stops and the base colour returns, instead of staying on
        // the last blink colour.
        Timer1->stop();
        setRequestColour(kRequestButtonColour);
    }
}

// Each tick derives the next colour from the stored current one.
void frmWithdrawHeader::blink() { setRequestColour(nextBlinkColour(requestColour_)); }

void frmWithdrawHeader::setRequestColour(const QColor& colour) {
    // The colour is stored for blink and requestColour(), and the whole style sheet is rebuilt. A
    // disabled button shows grey text.
    requestColour_ = colour;
    cmdRequest->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                             "border: 1px solid gray; padding: 4px 12px; } "
                                             "QPushButton:disabled { color: gray; }")
                                  .arg(colour.name()));
}

}  // namespace stock_movements
