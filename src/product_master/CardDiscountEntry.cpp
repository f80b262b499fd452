/*
 * Turns the card-discount window's box texts into a checked database::CardDiscount and saves it
 * through a held record. readCardDiscount checks the boxes in their screen order and stops at the
 * first one that fails, with its message. heldCardDiscount or newCardDiscount give the record the
 * save compares against; saveCardDiscount writes it in a transaction run again on conflict and
 * updates the held record only after the commit.
 */
#include "product_master/CardDiscountEntry.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "shell/entry/NumberText.h"

#include <optional>

namespace product_master {

namespace {

// The box's number when it holds one within [low, high] (no upper bound when high is unset).
std::optional<inv::Decimal> numberWithin(const QString& text, int low, std::optional<int> high) {
    // The number is read from the text with its commas removed and trimmed, after isNumeric has
    // accepted it.
    if (!shell::isNumeric(text))
        return std::nullopt;
    const inv::Decimal value = shell::numberValue(QString(text).remove(QLatin1Char(',')).trimmed());
    // Both bounds are inclusive: 0 and 100 pass for a discount, -0.01 and 100.01 do not.
    if (value < inv::Decimal(low) || (high && inv::Decimal(*high) < value))
        return std::nullopt;
    return value;
}

}  // namespace

std::variant<database::CardDiscount, QString> readCardDiscount(const CardDiscountBoxes& boxes) {
    bool keyRead = false;
    // An empty key, no card type chosen, does not read as an integer and fails here.
    const int cardType = boxes.cardTypeKey.trimmed().toInt(&keyRead);
    if (!keyRead)
        return QStringLiteral("Invalid Card Type...");
    const auto months = numberWithin(boxes.months, 0, std::nullopt);
    // The months must be whole and at most 9999: 12 passes, 1.5 and 10000 do not, so the int
    // conversion below is exact.
    if (!months || !months->isWhole() || inv::Decimal(9999) < *months)
        return QStringLiteral("Invalid Time Period...");
    const auto first = numberWithin(boxes.firstDiscount, 0, 100);
    if (!first)
        return QStringLiteral("Invalid 1st Period Discount...");
    const auto second = numberWithin(boxes.secondDiscount, 0, 100);
    if (!second)
        return QStringLiteral("Invalid 2nd Period Discount...");
    const auto quantity = numberWithin(boxes.quantity, 0, std::nullopt);
    // The quantity's upper bound is exclusive: the largest stored number itself is refused, while
    // 0 passes.
    if (!quantity || !(*quantity < inv::Decimal::fromDouble(shell::kLargestStoredNumber)))
        return QStringLiteral("Invalid Quantity...");
    return database::CardDiscount{.cardTypeID = cardType,
                                  .itemID = boxes.code.trimmed(),
                                  .timePeriod = int(months->toDouble()),
                                  .firstDiscount = *first,
                                  .secondDiscount = *second,
                                  .itemStatus = boxes.active ? 0 : 1,
                                  .quantity = *quantity};
}

db::HeldRecord heldCardDiscount(db::Connection& connection, int cardTypeID, const QString& itemID) {
    // Made as a new record first, so an item without a stored discount stays one to add after the
    // load.
    db::HeldRecord held = newCardDiscount(cardTypeID, itemID);
    held.load(connection, {cardTypeID, itemID.trimmed()});
    return held;
}

db::HeldRecord newCardDiscount(int cardTypeID, const QString& itemID) {
    db::HeldRecord held({QStringLiteral("tbInvCardDiscount"), {QStringLiteral("CardTypeID"), QStringLiteral("ItemID")}, {}},
                        QStringLiteral("The discount of item %1 under card type %2").arg(itemID.trimmed()).arg(cardTypeID));
    held.holdNew({cardTypeID, itemID.trimmed()});
    return held;
}

bool saveCardDiscount(db::Connection& connection, db::HeldRecord& held, const database::CardDiscount& discount) {
    // A save that met another workstation's work, or a table another session changed, runs once more.
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        // The item is looked up inside the same transaction as the write.
        if (connection.scalar(QStringLiteral("SELECT 1 FROM tbInvMaster WHERE ItemID = ?"), {discount.itemID.trimmed()})
                .isNull())
            throw inv::Error(-1, QStringLiteral("CardDiscount"),
                             QStringLiteral("The item %1 is not in the product table, so nothing was saved.")
                                 .arg(discount.itemID.trimmed()));
        const QVariantMap terms = {{QStringLiteral("TimePeriod"), discount.timePeriod},
                                   {QStringLiteral("FDiscount"), QVariant::fromValue(discount.firstDiscount)},
                                   {QStringLiteral("SDiscount"), QVariant::fromValue(discount.secondDiscount)},
                                   {QStringLiteral("ItemStatus"), discount.itemStatus},
                                   {QStringLiteral("Quantity"), QVariant::fromValue(discount.quantity)}};
        // Whether the record is new is read before save and saved, after which the held record
        // holds the saved row.
        const bool added = !held.holds();
        held.save(connection, terms);
        transaction.commit();
        // The held record is updated only after the commit, so a failed or repeated attempt still
        // compares against what the window read.
        held.saved({discount.cardTypeID, discount.itemID.trimmed()}, terms);
        return added;
    });
}

}  // namespace product_master
