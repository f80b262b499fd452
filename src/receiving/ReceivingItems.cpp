#include "receiving/ReceivingItems.h"

#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "platform/db/Connection.h"
#include "shell/SharedState.h"

namespace receiving {

namespace {

inv::Decimal decimal(double value) { return inv::Decimal::fromDouble(value); }


int wholePercent(double value) { return int(decimal(value).roundedHalfEven(0).units()); }

ItemFigures figuresOf(business::clsItem& item) {
    const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
    ItemFigures f;
    f.itemID = item.ItemID();
    f.description = master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc();
    f.listCost = decimal(master->ListCost());
    f.packing = master->Packing();
    f.onHand = decimal(item.OnHand());
    f.averageCost = decimal(master->AverageCost());
    f.markupIn = wholePercent(item.MarkupIn());
    f.markupOut = wholePercent(item.MarkupOut());
    f.sellPriceIn = decimal(item.SellingPriceIn());
    f.sellPriceOut = decimal(item.SellingPriceOut());
    f.isADSStock = item.IsADSStock();
    f.adsStock = decimal(item.ADSStock());
    return f;
}

}  // namespace

std::optional<ItemFigures> itemAtLocation(const QString& itemID, const QString& locationID) {
    if (itemID.trimmed().isEmpty())
        return std::nullopt;
    business::clsItem item;
    item.setActiveConnection(&shell::SQLConnection());
    if (!item.LoadItem(itemID, locationID))
        return std::nullopt;
    return figuresOf(item);
}

std::optional<ItemFigures> searchItemAtLocation(const QString& searchText, const QString& locationName,
                                                const QString& locationID) {
    business::clsItem item;
    item.setActiveConnection(&shell::SQLConnection());
    if (!item.SearchItem(searchText, locationName, locationID))
        return std::nullopt;
    return figuresOf(item);
}

std::optional<OrderLineFigures> orderLineOf(const QString& poNumber, const QString& locationID,
                                            const QString& itemID, qint64 sequenceNumber,
                                            bool multipleOrderLines) {
    db::Params args{poNumber, locationID, itemID.trimmed()};
    if (multipleOrderLines)
        args << sequenceNumber;
    const db::Recordset rs = shell::SQLConnection().call(
        multipleOrderLines ? QStringLiteral("sp_Inv_ListPOItemOnly_MultipleEntry")
                           : QStringLiteral("sp_Inv_ListPOItemOnly"),
        args);
    if (rs.isEmpty())
        return std::nullopt;
    OrderLineFigures f;
    f.itemID = rs.text(QStringLiteral("ItemID"));
    f.packing = rs.decimal(QStringLiteral("Packing"));
    f.listCost = rs.decimal(QStringLiteral("ListCost"));
    f.quantity = rs.decimal(QStringLiteral("Quantity"));
    f.free = rs.decimal(QStringLiteral("Free"));
    f.quantityOrdered = rs.decimal(QStringLiteral("QuantityOrdered"));
    f.discount = rs.decimal(QStringLiteral("Discount"));
    f.vat = rs.decimal(QStringLiteral("VAT"));
    f.sequenceNumber = rs.integer(QStringLiteral("SequenceNumber"));
    return f;
}

TransferInto transferIntoOf(const QString& itemID, const QString& locationID) {
    const db::Recordset rs =
        shell::SQLConnection().call(QStringLiteral("sp_Inv_GetTransCode"), {itemID, locationID});
    if (rs.isEmpty())
        return {};
    return {rs.text(QStringLiteral("TransCode")).trimmed(), rs.text(QStringLiteral("Item"))};
}

std::optional<inv::Decimal> orderedQuantity(qint64 reportRecordNumber, const QString& poNumber,
                                            const QString& itemID) {
    const db::Recordset rs = shell::SQLConnection().call(QStringLiteral("sp_Inv_GetPOItem"),
                                                         {reportRecordNumber, poNumber, itemID});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.decimal(QStringLiteral("Quantity"));
}

std::optional<TransactionType> transactionTypeOf(const QString& key) {
    const db::Recordset rs = shell::SQLConnection().call(QStringLiteral("sp_Inv_Get_PUType"), {key});
    if (rs.isEmpty())
        return std::nullopt;
    return TransactionType{rs.flag(QStringLiteral("NeedsPO")), rs.flag(QStringLiteral("isEP"))};
}

}  // namespace receiving
