#pragma once

#include "database/documents/DocumentPosting.h"

namespace db {
class Connection;
}

namespace receiving {

// Posting a receiving report ("PU") or a return to a supplier ("RS") of tbInvRRHeader: the one
// place where these documents take effect on stock. Everything runs in one transaction, in
// this order:
//   1. the document is claimed: its Status becomes 'P' only where it is still open; nothing
//      claimed means another workstation posted (or deleted) it, and nothing changes;
//   2. its stock is locked in the ledger's lock order (ledger/MovementPosting.h): the items of
//      its lines and of its tagged lines' conversions, every location of those whose average
//      cost it moves;
//   3. a receiving report that is no correction entry updates the product master's list costs
//      (sp_Update_tbinvMaster_RR), takes its number (sp_Inv_UpdateRRNumber) and moves the
//      average costs by what it brings (sp_Inv_UpdateRRAverageCost);
//   4. its lines write their stock-card rows and move their balances, all together
//      (ledger/MovementPosting.h): receipts add, returns take; an item with an ADS line on the
//      report puts all of its quantity into ADSStock; a receipt's row carries its balance and
//      line total, a return's neither;
//   5. a receiving report sets its items' price-status flags to 'N' at the location, posts its
//      purchase-order lines (OrderLineStates.h) and, when asked, runs the conversions of its
//      tagged lines (sp_Inv_GetTransDetails, then sp_Inv_Update_ItemToItemWithdrawal_Auto for all
//      of them, the tags marked 'P').
// Each step is a few statements, whatever the number of lines.
// Any failure rolls all of it back and comes back as inv::Error naming the document and, where
// a line failed, the line and its item (DocumentPosting.h: one transaction, run again on a
// conflict).
//
// Posting date: a document dated at the server date that the workstation last read (to the
// second) is posted at the server's clock now; any other at its own date and time.

database::PostingOutcome postReceivingDocument(db::Connection& connection, const database::PostingRequest& request);

// Whether the document has lines tagged for conversion (of any status), which the register
// offers to convert when it posts the document.
bool hasConversionTags(db::Connection& connection, qint64 recordNumber);

}  // namespace receiving
