#pragma once

#include "database/documents/DocumentHeader.h"
#include "receiving/OrderLineHolding.h"
#include "receiving/ReceivingLine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace receiving {

// The header of a receiving report ("PU") of tbInvRRHeader as the entry window edits it.
struct ReceivingHeader {
    qint64 recordNumber = 0;  // 0 until the first save
    QString locationID{};
    QString locationName{};
    int transactionType = 0;  // PU_ID
    QString transactionTypeName{};
    bool needsPO = true;
    QString supplierID{};
    QString supplierName{};
    QString documentNumber{};  // the supplier's invoice number (TransNum)
    QDateTime transDate{};
    QString poNumber{};
    qint64 poRecordNumber = 0;
    QDateTime invoiceDate{};  // invalid: none
    QDateTime poDate{};
    QDateTime rivDate{};
    QString rivNumber{};
    QString requisitioner{};  // employee code
    QString remarks{};
    QString deliveryNumber{};
    QDate deliveryDate{};  // kept only with a delivery number
    bool correctionEntry = false;
    database::SaveStamp saveStamp{};  // the report's save stamp when it was read or last saved here
    // The first save of the order of poRecordNumber as the window found it (not stored: the save
    // checks that the order is still that one); none where not known.
    std::optional<qint64> poFirstSaveStamp{};
};

// The open receiving report of that record number (sp_Inv_GetRRHeader); nothing when there is
// none.
std::optional<ReceivingHeader> loadReceivingHeader(db::Connection& connection, qint64 recordNumber);

// Its lines in the order they were entered (sp_Inv_RRDetails), with the item's figures at the
// location.
std::vector<ReceivingLine> loadReceivingLines(db::Connection& connection, qint64 recordNumber,
                                              const QString& locationID);

// The report a register or a window names, as the two above read it; nothing when that very
// report is no longer on file (DocumentHeader.h: documentOnFile), whoever holds its number now.
struct StoredReceivingReport {
    ReceivingHeader header;
    std::vector<ReceivingLine> lines;
};
std::optional<StoredReceivingReport> loadReceivingReport(db::Connection& connection,
                                                         const database::DocumentKey& document);

// The first line (1 for the grid's first) of an item kept by lot that lacks its expiry date or
// lot number, with what to tell the user; line 0 when every line is complete. Removed lines are
// passed over.
struct LotCheck {
    int line = 0;
    QString message{};
};
LotCheck checkLotAndExpiry(db::Connection& connection, const std::vector<ReceivingLine>& lines);

enum class SaveResult {
    Saved,
    AlreadyPosted,   // posted meanwhile, on this or another workstation: nothing changed
    NoLongerOnFile,  // deleted meanwhile: nothing changed
    OverDue,         // a line receives more than its order line still owes: nothing changed,
                     // the user is asked against dueChange
};

struct SaveOutcome {
    SaveResult result = SaveResult::Saved;
    qint64 recordNumber = 0;          // the report's record number after the save
    database::SaveStamp saveStamp{};  // and its save stamp
    DueChange dueChange{};            // for OverDue
};

// Saves the report as one unit of work: the header (inserted under a new record number, or
// updated while the report is still open and refused when saved elsewhere since it was read,
// DocumentHeader.h: stampSave), its lines as the grid holds them (removed lines
// left out; quantities and costs stored negative in a correction entry), the conversion tags of
// the lines to be converted into another item, and the purchase-order lines it holds: first
// every order line the report held is released, then the lines it has now are held again
// (OrderLineHolding.h), each line taken from an order checked against what it still owes: a
// line over it saves only where the user agreed to it at this save (agreed). One that met another
// workstation's work, or a table another session changed, runs once more by itself.
// Any failure rolls all of it back and reaches the caller as inv::Error.
SaveOutcome saveReceivingReport(db::Connection& connection, const ReceivingHeader& header,
                                const std::vector<ReceivingLine>& lines, const QString& userID,
                                const std::vector<DueChange>& agreed = {});

}  // namespace receiving
