#pragma once

#include "database/documents/DocumentPosting.h"

namespace db {
class Connection;
}

namespace stock_movements {

// Posting a transfer (withdrawal) of tbInvWithdrawHeader: the one place where a transfer takes
// effect on stock. Everything runs in one transaction, in this order:
//   1. the transfer is claimed: its Status becomes 'P' only where it is still open; nothing
//      claimed means another workstation posted (or deleted) it, and nothing changes. A transfer
//      without lines is not posted;
//   2. its stock is locked in the ledger's lock order (ledger/MovementPosting.h): its items at
//      the source and at a target that keeps stock, and the items its tagged lines become there
//      at every location (their average costs move);
//   3. when asked, its tagged lines are converted (sp_Inv_GetWDTransDetails, then
//      sp_Inv_WithdrawalPosting_Auto for all of them, the tags marked 'P'): the tagged item leaves
//      the source, reaches the target and becomes there the item it converts into. Only a target
//      that keeps stock converts, and a correction entry converts nothing;
//   4. sp_Inv_Insert_Withdrawal takes the lines out of the source ("WD" rows naming the target)
//      and, for a target that keeps stock (a warehouse or dispensing area), puts them into the
//      target ("RT" rows naming the source), passing over the lines converted.
// Each step is a few statements, whatever the number of lines.
// Any failure rolls all of it back and comes back as inv::Error naming the transfer and what
// failed; a conflict with another workstation's posting runs the whole posting again.
//
// Posting date: a transfer dated at the server date that the workstation last read (to the
// second) is posted at the workstation's clock now; any other at its own date and time.

database::PostingOutcome postTransfer(db::Connection& connection, const database::PostingRequest& request);

// Whether posting the transfer can convert tagged lines, so that the register asks: lines wait
// for conversion, the target keeps stock and the transfer is no correction entry.
bool offersConversions(db::Connection& connection, qint64 recordNumber);

}  // namespace stock_movements
