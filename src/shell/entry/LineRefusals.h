#pragma once

#include <QString>

namespace shell {

// The words the entry windows share when they refuse a line or a box, defined once.

inline const QString kMessageTitle = QStringLiteral("MESSAGE");
inline const QString kHeyTitle = QStringLiteral("HEY!");

inline const QString kItemAlreadyEntered = QStringLiteral("Item is already entered.");
inline const QString kItemAlreadyInList = QStringLiteral("Item is already in the list.");
inline const QString kInvalidProductCode = QStringLiteral("Invalid product code...");
inline const QString kInvalidQuantity = QStringLiteral("Invalid quantity...");
inline const QString kInvalidQuantityReceived = QStringLiteral("Invalid quantity received...");
inline const QString kEnterQuantity = QStringLiteral("Please enter a value for Quantity.");
inline const QString kNegativeQuantity = QStringLiteral("Quantity must not be lesser than zero.");
inline const QString kInvalidUnitCost = QStringLiteral("Invalid unit cost...");
inline const QString kInvalidListCost = QStringLiteral("Invalid list cost...");
inline const QString kInvalidEntry = QStringLiteral("Invalid entry...");

// A second line of an item (of the same lot, when one is given) in the transfer and return
// windows: "Item is already entered.  Please select another item!", or "Item with LOT # L-1 is
// already entered.  Please select another item!".
inline QString itemAlreadyEnteredText(const QString& lot = QString()) {
    const QString refusal = lot.isEmpty() ? kItemAlreadyEntered
                                          : QStringLiteral("Item with LOT # %1 is already entered.").arg(lot);
    return refusal + QStringLiteral("  Please select another item!");
}

}  // namespace shell
