#pragma once

#include "database/procedures/CardDiscountProcedures.h"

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

// Saves the discount in one transaction, checked against the product master (an item that is not
// there is refused). The card discounts are open to every user, as their menu entry is. True when the record is new, false when its terms were replaced.
bool saveCardDiscount(db::Connection& connection, const database::CardDiscount& discount);

}  // namespace product_master
