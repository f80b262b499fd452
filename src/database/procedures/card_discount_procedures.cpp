/*
 * Reads card discount terms. One function lists a card type's discounted items for display, and
 * the other loads one item's terms together with its master data into a DiscountedItem. Both use
 * bound parameters. Both join tbInvMaster with an inner join, so a discount row whose item has no
 * master record is never returned.
 */
#include "database/procedures/CardDiscountProcedures.h"

#include "platform/db/Connection.h"

namespace database {

// The second placeholder receives withInactive. When it is false, only rows with ItemStatus 0
// pass; when it is true, inactive rows are listed too. Any ItemStatus other than 0 is shown as
// 'Inactive'.
db::Recordset sp_Inv_LoadDiscountedItems(db::Connection& connection, int cardTypeID, bool withInactive) {
    return connection.open(
        QStringLiteral("SELECT d.ItemID AS Code, m.ItemName AS \"Product Name\", d.TimePeriod AS \"Time Period\", "
                       "d.FDiscount AS \"1st Period Discount\", d.SDiscount AS \"2nd Period Discount\", "
                       "CASE WHEN d.ItemStatus = 0 THEN 'Active' ELSE 'Inactive' END AS Status, d.Quantity "
                       "FROM tbInvCardDiscount d INNER JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                       "WHERE d.CardTypeID = ? AND (d.ItemStatus = 0 OR ? = 1) "
                       "ORDER BY m.ItemName, d.ItemID"),
        {cardTypeID, withInactive});
}

std::optional<DiscountedItem> sp_Inv_SearchDiscountedItem(db::Connection& connection, const QString& itemID,
                                                          int cardTypeID) {
    // Supplier and manufacturer both come from tbInvSupplier, joined twice under different
    // aliases: once by SupplierID and once by ManufacturerID. Left joins keep the item when either
    // party, the unit or the classification is missing.
    db::Recordset rs = connection.open(
        QStringLiteral("SELECT d.CardTypeID, d.ItemID, d.TimePeriod, d.FDiscount, d.SDiscount, d.ItemStatus, "
                       "d.Quantity, m.ItemName, m.ItemDesc, s.SupplierName AS Supplier, m.ListCost, "
                       "u.UnitOfMeasure, m.Packing, c.ItemClassificationName, f.SupplierName AS Manufacturer "
                       "FROM tbInvCardDiscount d INNER JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                       "LEFT OUTER JOIN tbInvSupplier s ON s.SupplierID = m.SupplierID "
                       "LEFT OUTER JOIN tbInvSupplier f ON f.SupplierID = m.ManufacturerID "
                       "LEFT OUTER JOIN tbInvUnitOfMeasure u ON u.UnitOfMeasureID = m.UnitOfMeasureID "
                       "LEFT OUTER JOIN tbInvClassification c ON c.ItemClassificationID = m.ItemClassificationID "
                       "WHERE d.ItemID = ? AND d.CardTypeID = ?"),
        {itemID.trimmed(), cardTypeID});
    // No discount for this item under this card type returns nullopt rather than an empty item.
    if (rs.isEmpty())
        return std::nullopt;
    DiscountedItem found;
    // Integer columns are narrowed to int. The item ID is trimmed again on the way out, so it
    // matches the trimmed key that was searched for.
    found.terms = {.cardTypeID = int(rs.integer(QStringLiteral("CardTypeID"))),
                   .itemID = rs.text(QStringLiteral("ItemID")).trimmed(),
                   .timePeriod = int(rs.integer(QStringLiteral("TimePeriod"))),
                   .firstDiscount = rs.decimal(QStringLiteral("FDiscount")),
                   .secondDiscount = rs.decimal(QStringLiteral("SDiscount")),
                   .itemStatus = int(rs.integer(QStringLiteral("ItemStatus"))),
                   .quantity = rs.decimal(QStringLiteral("Quantity"))};
    found.itemName = rs.text(QStringLiteral("ItemName"));
    found.itemDesc = rs.text(QStringLiteral("ItemDesc"));
    found.supplier = rs.text(QStringLiteral("Supplier"));
    found.unitOfMeasure = rs.text(QStringLiteral("UnitOfMeasure"));
    found.itemClassificationName = rs.text(QStringLiteral("ItemClassificationName"));
    found.manufacturer = rs.text(QStringLiteral("Manufacturer"));
    found.listCost = rs.decimal(QStringLiteral("ListCost"));
    found.packing = int(rs.integer(QStringLiteral("Packing")));
    return found;
}

}  // namespace database
