/*
 * Provides the register window that lists open receiving reports, or returns to supplier, for
 * posting; it is built on PostingRegister with a fixed design. The summary code decides which kind
 * is listed and changes the title and audit texts. Each menu option goes to an edit, print, post
 * or delete step on the current row. Each step checks again that the document is still listed or
 * still open before acting. Entry is left to a callback that returns the saved record number, and
 * the list is reloaded and placed on that record.
 */
#include "receiving/frmRRHeader.h"

#include "platform/ui/MessageBox.h"
#include "receiving/ReceivingDocuments.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingPrinting.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/register/RegisterLegend.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace receiving {

namespace {

// Grid columns of the list (0 is the register's marker).
constexpr int kRecordColumn = 1;
// Columns count from 0 in the design's format: 4 is Doc. #, 7 is SupplierID and 11 is PU_ID. The
// record number, SupplierID, PORecordNumber and PU_ID columns have zero width but are still read.
constexpr int kDocumentColumn = 4;
constexpr int kSupplierColumn = 7;
constexpr int kTransactionTypeColumn = 11;

// Whole-row colours, chosen by stateColour from the PU_ID column's value.
const QColor kEmergencyPurchase(255, 192, 192);
const QColor kFreeGoods(192, 255, 192);
const QColor kDonations(192, 192, 255);

// The design starts with the receiving texts; setSummaryCode switches them for returns.
shell::DocumentRegister::Design registerDesign() {
    return {.caption = QStringLiteral("Purchase Recording"),
            .gridName = QStringLiteral("grdHeader"),
            .listFrame = QStringLiteral("List of Entries for Posting"),
            .format = QStringLiteral("  |<RecordNumber|<Location|<SupplierName|<Doc. #|<Trans. Date"
                                     "|>Total Cost|<SupplierID|<PO/Inv#|<Remarks|<PORecordNumber|<PU_ID"),
            .columnWidthsTwips = {300, 0, 2500, 2500, 1100, 1500, 1100, 0, 1200, 5000, 0, 0},
            .stateColumn = kTransactionTypeColumn,
            .colourWholeRow = true,
            .optionCaptions = {QStringLiteral("&New"), QStringLiteral("&Edit"), QStringLiteral("&Print"),
                               QStringLiteral("P&ost"), QStringLiteral("&Delete"),
                               QStringLiteral("Re&fresh"), QStringLiteral("E&xit")},
            .openAudit = QStringLiteral("Open Purchase Recording"),
            .closeAudit = QStringLiteral("Close Purchase Recording"),
            .headerTable = QStringLiteral("tbInvRRHeader"),
            .documentWord = QStringLiteral("receiving report")};
}

}  // namespace

frmRRHeader::frmRRHeader(QWidget* parent)
    : PostingRegister(registerDesign(), QStringLiteral("The selected RR has already been posted."), parent) {
    setObjectName(QStringLiteral("frmRRHeader"));
    // The legend colours are the same constants stateColour returns, so the legend matches the
    // rows.
    chkShort = new QCheckBox(QStringLiteral("Print &Short"), this);
    chkShort->setObjectName(QStringLiteral("chkShort"));

    auto* row = new QHBoxLayout;
    row->addWidget(chkShort);
    row->addStretch();
    row->addWidget(shell::legendEntry(this, kEmergencyPurchase, QStringLiteral("Emergency Purchase")));
    row->addWidget(shell::legendEntry(this, kFreeGoods, QStringLiteral("Free Goods")));
    row->addWidget(shell::legendEntry(this, kDonations, QStringLiteral("Donations")));
    filterArea()->addLayout(row);
}

void frmRRHeader::setSummaryCode(const QString& summaryCode) {
    // The code is stored before the branch; listRows also filters the open documents by it.
    summaryCode_ = summaryCode;
    if (isReceiving()) {
        setWindowTitle(QStringLiteral("Purchase Recording"));
        setKind(QStringLiteral("receiving report"), QStringLiteral("Open Purchase Recording"),
                QStringLiteral("Close Purchase Recording"));
    } else {
        setWindowTitle(QStringLiteral("Return to Supplier"));
        setKind(QStringLiteral("return"), QStringLiteral("Open Return to Supplier"),
                QStringLiteral("Close Return to Supplier"));
    }
}

void frmRRHeader::setEntryWindow(EntryWindow entryWindow) {
    entryWindow_ = std::move(entryWindow);
    // With an empty callback, the register is told there is no entry window and openEntryWindow
    // does nothing.
    setHasEntryWindow(bool(entryWindow_));
}

db::Recordset frmRRHeader::listRows() {
    // Rows are limited to the summary code, the current user's employee code and the department
    // access.
    return openDocuments(session::SQLConnection(), summaryCode_, session::current().gCurrentUser->EmployeeCode(),
                         shell::gDeptAccess);
}

QColor frmRRHeader::stateColour(const QString& transactionType) const {
    // Transaction types 2, 3 and 4 are coloured; any other value returns a default QColor, meaning
    // no colour.
    if (transactionType == QLatin1String("2"))
        return kEmergencyPurchase;
    if (transactionType == QLatin1String("3"))
        return kFreeGoods;
    if (transactionType == QLatin1String("4"))
        return kDonations;
    return {};
}

// Delete is enabled only while the list has rows.
void frmRRHeader::currentRowChanged() { cmdOptions[Delete]->setEnabled(hasRows()); }

frmRRHeader::Chosen frmRRHeader::chosen() const {
    return {chosenDocument(), currentCell(kDocumentColumn), currentCell(kSupplierColumn)};
}

void frmRRHeader::runOption(Option option) {
    switch (option) {
    case New:
        shell::SaveUserLog(isReceiving() ? QStringLiteral("Click New Purchase Recording")
                                         : QStringLiteral("Click New Return to Supplier"));
        // A key of 0 opens the entry window on a new document.
        openEntryWindow(0);
        break;
    case Edit:
        editDocument();
        break;
    case Print:
        printDocument();
        break;
    case Post:
        postDocument();
        break;
    case Delete:
        deleteDocument();
        break;
    // Refresh and Exit do nothing here.
    default:
        break;
    }
}

// The document saved is the current row of the list read again, the one Post and Print take.
void frmRRHeader::openEntryWindow(const database::DocumentKey& document) {
    if (!entryWindow_)
        return;
    // Only a positive saved record number reloads the list and selects its row; cancelling leaves
    // the list as it was.
    if (const qint64 saved = entryWindow_(document); saved > 0)
        showAfterReload(kRecordColumn, QString::number(saved));
}

// The list may be out of date: a document posted or deleted on another workstation is not opened.
void frmRRHeader::editDocument() {
    const Chosen document = chosen();
    // The click is logged before the check, so an edit refused because the document is no longer
    // open is still logged.
    shell::SaveUserLog(isReceiving()
                           ? QStringLiteral("Click Edit Purchase Recording.. RR# ") + document.documentNumber
                           : QStringLiteral("Click Edit Return to Supplier.. Doc# ") + document.documentNumber);
    if (stillOpen(document.key))
        openEntryWindow(document.key);
}

void frmRRHeader::printDocument() {
    const Chosen document = chosen();
    shell::SaveUserLog(isReceiving()
                           ? QStringLiteral("Click Print Purchase Recording.. RR# ") + document.documentNumber
                           : QStringLiteral("Click Print Return to Supplier.. Doc# ") + document.documentNumber);
    // Printing needs only that the document is still listed, not still open.
    if (!stillListed(document.key))
        return;
    // The short-print tick applies only to the receiving report; a return prints by document
    // number and supplier.
    if (isReceiving())
        showReceivingReport(document.key.recordNumber, chkShort->isChecked());
    else
        showReturnDocument(document.documentNumber, document.supplierID);
}

// The conversion question comes before the posting, because the conversions are part of it:
// what is posted is posted whole or not at all.
void frmRRHeader::postDocument() {
    const Chosen document = chosen();
    db::Connection& connection = session::SQLConnection();
    if (!stillOpen(document.key))
        return;
    const qint64 recordNumber = document.key.recordNumber;
    const std::optional<database::PostingOutcome> outcome = confirmAndPost(
        document.key,
        {.documentNumber = document.documentNumber,
         .offersConversions = [&] { return isReceiving() && hasConversionTags(connection, recordNumber); },
         .conversionQuestion = QStringLiteral("Do you want to directly convert the delivery into pieces?"),
         .post = [&](const database::PostingRequest& request) { return postReceivingDocument(connection, request); }});
    if (!outcome)
        return;
    // The list is flagged for refresh for any outcome, even one that did not post.
    shell::gRefreshList = true;
    // A return, or a receiving report that was not posted, stops here without a conversion
    // message, a log entry or a print offer.
    if (outcome->result != database::PostingResult::Posted || !isReceiving())
        return;
    tellConversions(*outcome);
    shell::SaveUserLog(QStringLiteral("Click Post Purchase Recording.. RR# ") + document.documentNumber);
    // The report offered after posting is always the full one, whatever the short-print tick says.
    if (ui::askYesNo(QStringLiteral("Do you want to print Receiving Report?"), QString(), this))
        showReceivingReport(recordNumber, false);
}

// Returns are deleted with the receiving text of the audit log, as they always were.
void frmRRHeader::deleteDocument() {
    const Chosen document = chosen();
    // Nothing is logged or deleted unless the user confirms.
    if (!askToDelete())
        return;
    shell::SaveUserLog(QStringLiteral("Click Delete Purchase Recording.. RR# ") + document.documentNumber);
    deleteChosen([&] { return deleteOpenDocument(session::SQLConnection(), document.key); });
}

}  // namespace receiving
