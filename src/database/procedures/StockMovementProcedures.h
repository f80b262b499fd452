#pragma once

// The stock-movement procedures: posting a transfer out of its source and into its target and
// the conversions of its tagged lines, the transfer window's reads and tags, the department
// requests, the issued transfers for corrections, and item-to-item conversion. How a procedure
// is added: Procedures.h.

#include "database/procedures/ConversionTypes.h"
#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace database::ledger {
class MovementPosting;
}

namespace database {

// ---- Posting --------------------------------------------------------------------------------

// The department requests still waiting at every location, oldest first: "Request #",
// "Requesting Location", "Issuing Location", "Date", "Requested By", Remarks. The first column
// is the request's number, by which the picker hands it on.
db::Recordset sp_Inv_ListofWithdrawalRequest(db::Connection& connection);

// The lines of a transfer moving between its locations, each at the item's average cost (a
// transfer moves stock between locations, not its cost), in line order.
struct TransferLinesMovement {
    qint64 recordNumber = 0;
    QString sourceLocationID;
    QString targetLocationID;
    QString documentNumber;  // the stock card's reference
    // The target keeps stock: the lines reach it.
    bool reachesTarget = false;
    // Lines whose conversion has already moved them are left out.
    bool passOverConverted = false;
};
// The lines leave the source ("WD") and, when they reach the target, arrive there ("RT"): the
// source's rows in line order, then the target's, posted together in the transfer's posting (at
// its date, for its user). A line of an item not on file, or whose row the database refuses,
// fails naming the line.
void sp_Inv_Insert_Withdrawal(ledger::MovementPosting& posting, const TransferLinesMovement& movement);

// The conversions still to run for the transfer's tagged lines: one per tag not yet converted,
// joined to the line it names (a tag that names no line of the transfer converts nothing). The
// receiving item is the tag's, else the item the line's item converts into at the target; the
// quantity taken is the line's. In the transfer's line order.
std::vector<TaggedConversion> sp_Inv_GetWDTransDetails(db::Connection& connection, qint64 recordNumber);

// One tagged line of a transfer moved whole.
struct TransferConversionEntry {
    QString sourceItem;
    QString receivingItem;
    QString sourceLocationID;
    QString targetLocationID;
    inv::Decimal quantityTaken;
    inv::Decimal quantityReceived;
    inv::Decimal averageCostSource;
    inv::Decimal listCostReceiving;
};
// Each source item leaves the source and reaches the target at its average cost, as any transfer
// line, and there becomes the receiving item through the conversion core (ItemConversion.h),
// under the transfer's number; all of them together, in the transfer's posting (at its date, for
// its user). A conversion that fails, fails as a ledger::EntryFailure with its index.
void sp_Inv_WithdrawalPosting_Auto(ledger::MovementPosting& posting, const QString& documentNumber,
                                   const std::vector<TransferConversionEntry>& conversions);

// ---- Transfer entry -------------------------------------------------------------------------

struct TransferUnderNumber {
    qint64 recordNumber = 0;
    QDateTime transDate;
    QString locationID;
    QString targetLocationID;
    QString location;        // names
    QString targetLocation;
    QString status;
};
// The transfers that carry the document number, newest first.
std::vector<TransferUnderNumber> sp_Inv_GetWithdrawHeader(db::Connection& connection, const QString& documentNumber);

// The item the transferred item converts into once it has reached the target location (its
// TransCode there), when that item is on file; nothing when it converts into none.
std::optional<ConversionItem> sp_Inv_GetTransCode_WPosting(db::Connection& connection, const QString& itemID,
                                                           const QString& targetLocationID);

// The lines of a transfer in the order entered, in the nine columns of the entry window's grid:
// ItemID, Description, Quantity (as stored: negative in a correction entry), UnitCost,
// TotalCost, ForRetail, isADS, ExpiryDate (null for none) and isTrans, the three flags as "Y" or
// "N".
db::Recordset sp_Inv_Load_WithdrawalDetails(db::Connection& connection, qint64 recordNumber);

// The issued transfers (posted, not corrections themselves) from the location
// (sp_Inv_IssuanceList) or to it (sp_Inv_IssuanceListByTargetLocation) whose number starts with
// the text (any case; an empty text lists all): "Document #", TransDate, Amount (the value of its
// lines), Destination (the target's name), TargetLocationID and RecordNumber; the transfers of
// exactly that number first, then newest first.
db::Recordset sp_Inv_IssuanceList(db::Connection& connection, const QString& locationID, const QString& documentText);
db::Recordset sp_Inv_IssuanceListByTargetLocation(db::Connection& connection, const QString& targetLocationID,
                                                  const QString& documentText);

// The items issued under a document number from (sp_Inv_IssuanceListDetails) or to
// (sp_Inv_IssuanceListDetailsByTargetLocation) a location, over every posted transfer of that
// number there, its corrections included, so that what is left to correct is what was issued
// less what was corrected already: "Product Name", "Qty." (whole units left), Amount (the value
// left) and Code. Items with nothing left are not listed.
db::Recordset sp_Inv_IssuanceListDetails(db::Connection& connection, const QString& locationID,
                                         const QString& documentNumber);
db::Recordset sp_Inv_IssuanceListDetailsByTargetLocation(db::Connection& connection, const QString& targetLocationID,
                                                         const QString& documentNumber);

// A line of a transfer tagged for conversion.
struct TransferConversionTag {
    QString itemID;
    QString sourceLocationID;
    QString targetLocationID;
    qint64 recordNumber = 0;
    int lineNumber = 0;  // the tagged line's
    inv::Decimal quantity;
    QString userID;
};
// Tags the line for conversion, once the transfer is posted, into the item it converts into at
// the target. The row names its line (one item may stand on several lines) and holds what the
// conversion needs: the quantity transferred and the pieces it makes (quantity x the item's
// packing), both items' list costs and average costs, the user and both locations; the posting
// dates it. Refused for an item that converts into none there, or whose packing is not above 0.
void sp_inv_InsertTransfer_WPosting(db::Connection& connection, const TransferConversionTag& tag);

// The department request as the header of a new transfer, one row: LocationID and Location (the
// location that issues), TargetLocationID and TLocation (the requesting location), TransNum (the
// request's number), TransDate, CorrectionEntry 0, and Status ('P' once processed). No row for
// an unknown number.
db::Recordset sp_Inv_GetRequestHeader(db::Connection& connection, const QString& requestNumber);

// The request's lines in the order requested as the nine columns of a transfer's lines
// (sp_Inv_Load_WithdrawalDetails), priced at what a unit costs the requesting location
// (domain/TransferUnitCost.h; no cost when it cannot be worked out). A line is for retail only
// when the request says so and the requesting location keeps stock; an item held as ADS stock
// at the issuing location is ADS; none has an expiry or a conversion tag.
db::Recordset sp_Inv_GetRequestDetails(db::Connection& connection, const QString& requestNumber);

// The request's lines as the request picker lists them: "Product Code", "Product Name",
// Quantity, "Unit Cost", Total and "For Retail".
db::Recordset sp_Inv_GetInventoryRequestDetails(db::Connection& connection, const QString& requestNumber);

// ---- Item to item ---------------------------------------------------------------------------

// One conversion made by hand at the location (ItemConversion.h), dated and written for the user
// as given. Both quantities are whole numbers, taken as they come: the received quantity is
// never worked out again here; other quantities are refused. The receiving item's average cost
// moves from the figure on file. The source units cost the source's average cost as stored once
// the posting holds its lock (the entry's own figure is not taken).
void sp_Inv_Update_ItemToItemWithdrawal(db::Connection& connection, const ItemConversionEntry& conversion);

}  // namespace database
