#pragma once

#include "database/procedures/ReceivingProcedures.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <optional>

namespace receiving {

// What the receiving entry window reads about an item, its order line and its transaction
// type, on the signed-on connection. A database failure reaches the caller.

// An item at the receiving location with its product master figures.
struct ItemFigures {
    QString itemID{};
    QString description{};  // the name, trimmed, a blank and the description
    inv::Decimal listCost{};
    int packing = 0;  // pieces in one unit of the item
    inv::Decimal onHand{};
    inv::Decimal averageCost{};
    int markupIn = 0;  // percent, as whole numbers
    int markupOut = 0;
    inv::Decimal sellPriceIn{};
    inv::Decimal sellPriceOut{};
    bool isADSStock = false;
    inv::Decimal adsStock{};
};

// The item of that code at the location; nothing when the location does not keep it.
std::optional<ItemFigures> itemAtLocation(const QString& itemID, const QString& locationID);
// The item lookup over the location's items (shown unless exactly one item matches the text);
// nothing when the user chose none.
std::optional<ItemFigures> searchItemAtLocation(const QString& searchText, const QString& locationName,
                                                const QString& locationID);

// The line of the item on a purchase order (of that number, at the location), as the window
// fills the line's boxes from it. With multipleOrderLines (the site names order lines by
// sequence) the line of that sequence number when it is above 0.
using OrderLineFigures = database::OrderLineOfItem;
std::optional<OrderLineFigures> orderLineOf(const QString& poNumber, const QString& locationID,
                                            const QString& itemID, qint64 sequenceNumber,
                                            bool multipleOrderLines);

// The item an item converts into at the location ("" when none) and its description.
using TransferInto = database::ConversionItem;
TransferInto transferIntoOf(const QString& itemID, const QString& locationID);

// The quantity of the item ordered on the order (by number, else the one the report delivers);
// nothing when the order does not hold it.
std::optional<inv::Decimal> orderedQuantity(qint64 reportRecordNumber, const QString& poNumber,
                                            const QString& itemID);

// Whether a receipt transaction type needs a purchase order, and whether it is an emergency
// purchase; nothing for an unknown key.
struct TransactionType {
    bool needsPO = false;
    bool emergencyPurchase = false;
};
std::optional<TransactionType> transactionTypeOf(const QString& key);

}  // namespace receiving
