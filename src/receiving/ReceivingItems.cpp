/*
 * Reads item, order-line and transaction-type figures for the receiving entry window on the
 * session's SQL connection. Item lookups load a clsItem and copy it into ItemFigures through
 * figuresOf. The other functions wrap database procedures and turn an empty result into nothing.
 */
#include "receiving/ReceivingItems.h"

#include "database/procedures/ShellProcedures.h"
#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "platform/db/Connection.h"
#include "session/Session.h"
#include "shell/SharedState.h"

namespace receiving {

namespace {

// Rounds half to even to a whole percent, so 12.5 gives 12 and 13.5 gives 14.
int wholePercent(const inv::Decimal& value) { return int(value.roundedHalfEven(0).units()); }

// The description joins the trimmed name, one blank and the untrimmed description, so "Aspirin "
// and "500mg" give "Aspirin 500mg".
ItemFigures figuresOf(business::clsItem& item) {
    const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
    ItemFigures f;
    f.itemID = item.ItemID();
    f.description = master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc();
    f.listCost = master->ListCost();
    f.packing = master->Packing();
    f.onHand = item.OnHand();
    f.averageCost = master->AverageCost();
    f.markupIn = wholePercent(item.MarkupIn());
    f.markupOut = wholePercent(item.MarkupOut());
    f.sellPriceIn = item.SellingPriceIn();
    f.sellPriceOut = item.SellingPriceOut();
    f.isADSStock = item.IsADSStock();
    f.adsStock = item.ADSStock();
    return f;
}

}  // namespace

std::optional<ItemFigures> itemAtLocation(const QString& itemID, const QString& locationID) {
    // A blank or whitespace-only code returns nothing without a database call.
    if (itemID.trimmed().isEmpty())
        return std::nullopt;
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    if (!item.LoadItem(itemID, locationID))
        return std::nullopt;
    return figuresOf(item);
}

std::optional<ItemFigures> searchItemAtLocation(const QString& searchText, const QString& locationName,
                                                const QString& locationID) {
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    // A search the user leaves without a choice returns nothing.
    if (!item.SearchItem(searchText, locationName, locationID))
        return std::nullopt;
    return figuresOf(item);
}

std::optional<OrderLineFigures> orderLineOf(const QString& poNumber, const QString& locationID,
                                            const QString& itemID, qint64 sequenceNumber,
                                            bool multipleOrderLines) {
    db::Connection& connection = session::SQLConnection();
    // With multipleOrderLines the sequence-aware procedure is used. Either way only the first row
    // returned is kept.
    const std::vector<OrderLineFigures> lines =
        multipleOrderLines
            ? database::sp_Inv_ListPOItemOnly_MultipleEntry(connection, poNumber, locationID, itemID, sequenceNumber)
            : database::sp_Inv_ListPOItemOnly(connection, poNumber, locationID, itemID);
    if (lines.empty())
        return std::nullopt;
    return lines.front();
}

TransferInto transferIntoOf(const QString& itemID, const QString& locationID) {
    // No conversion found yields a default-constructed TransferInto.
    return database::sp_Inv_GetTransCode(session::SQLConnection(), itemID, locationID).value_or(TransferInto{});
}

std::optional<inv::Decimal> orderedQuantity(qint64 reportRecordNumber, const QString& poNumber,
                                            const QString& itemID) {
    return database::sp_Inv_GetPOItem(session::SQLConnection(), reportRecordNumber, poNumber, itemID);
}

std::optional<TransactionType> transactionTypeOf(const QString& key) {
    const std::optional<database::ReceiptType> type = database::sp_Inv_Get_PUType(session::SQLConnection(), key);
    if (!type)
        return std::nullopt;
    // The procedure's isEP flag becomes emergencyPurchase.
    return TransactionType{type->needsPO, type->isEP};
}

}  // namespace receiving
