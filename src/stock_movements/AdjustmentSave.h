#pragma once

#include "database/ledger/MovementPosting.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace stock_movements {

// A physical count ("AD") sets an item's stock at a location to the counted quantity; a credit
// memo ("CM") adds goods that came back under a memo to the stock the item had at the memo's
// moment. Both take effect when saved.
using AdjustmentKind = database::ledger::CountKind;

struct Adjustment {
    AdjustmentKind kind = AdjustmentKind::PhysicalCount;
    QString locationID;
    QString itemID;
    QString documentNumber;  // the count sheet or the credit memo
    QDateTime transDate;     // the moment of the count or memo, to the second
    inv::Decimal quantity;   // counted, or returned under the memo
    QDate expiry;            // invalid: the item's expiry at the location is cleared
    QString userID;
    QString auditText;       // written in the save's own transaction; empty for none
};

using AdjustmentResult = database::ledger::CountOutcome;

// Saves one adjustment in one transaction: the adjustment row (tbInvAdjustment), the count or
// credit memo posted to the item's balance at the location and its stock card (the posting
// engine's postCount, ledger/MovementPosting.h, which also says how the balance is set), and
// the audit row, or nothing. A deadlock or serialisation failure runs the save again. Failures
// throw inv::Error and leave nothing behind.
AdjustmentResult saveAdjustment(db::Connection& connection, const Adjustment& adjustment);

}  // namespace stock_movements
