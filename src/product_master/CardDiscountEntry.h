#pragma once

#include "database/procedures/CardDiscountProcedures.h"
#include "platform/db/HeldRecord.h"

#include <QString>
#include <variant>

namespace db {
class Connection;
}

namespace product_master {

// What the card-discount window's boxes hold when Save is pressed.
struct CardDiscountBoxes {
    QString cardTypeKey;
    QString code;
    QString months;
    QString firstDiscount;
    QString secondDiscount;
    QString quantity;
    bool active = true;
};

// The discount the boxes describe, or the message of the first box that does not hold what it
// must: a card type chosen, the time period a whole number of months from 0, each discount a
// percent from 0 to 100, the quantity a number from 0.
std::variant<database::CardDiscount, QString> readCardDiscount(const CardDiscountBoxes& boxes);

// What the window read of the item's discount under the card type, for its save (nothing held
// for an item without one: a discount the window adds).
db::HeldRecord heldCardDiscount(db::Connection& connection, int cardTypeID, const QString& itemID);
// The item's discount under the card type as one the window adds, nothing read.
db::HeldRecord newCardDiscount(int cardTypeID, const QString& itemID);

// Saves the discount in one transaction, checked against the product master (an item that is not
// there is refused). The card discounts are open to every user, as their menu entry is. Of a
// discount the window read (held) only the terms its user changed are written; one changed
// meanwhile as well refuses the save (db::RecordChanged). A discount the window adds is
// inserted; one of the item under the card added meanwhile refuses the save (db::RecordAdded).
// True when the record is new, false when its terms were changed; the held record then holds
// what was saved.
bool saveCardDiscount(db::Connection& connection, db::HeldRecord& held, const database::CardDiscount& discount);

}  // namespace product_master
