#pragma once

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
enum class AdjustmentKind { PhysicalCount, CreditMemo };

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

struct AdjustmentResult {
    inv::Decimal oldBalance;  // the on-hand quantity just before the save
    inv::Decimal newBalance;  // the balance the count or memo sets at its moment
    inv::Decimal onHand;      // the on-hand quantity after the save
};

// Saves one adjustment in one transaction: the adjustment row (tbInvAdjustment), the item's
// balance at the location (tbInvent), the stock-card row and the audit row, or nothing.
//
// The balance the adjustment sets (B) is one figure for the adjustment row, the stock-card row
// and the balance: the counted quantity, or for a memo the balance at the memo's moment by the
// balance rule plus the quantity returned, decimals kept. Unless a later count is on record
// (LastInventoryCount after the adjustment's moment), OnHand becomes B plus the movements dated
// after that moment and ManualCount becomes B; LastInventoryCount moves on to the adjustment's
// moment when it is earlier. The expiry date is replaced in every case. A missing balance row is
// created. Failures throw inv::Error and leave nothing behind.
AdjustmentResult saveAdjustment(db::Connection& connection, const Adjustment& adjustment);

}  // namespace stock_movements
