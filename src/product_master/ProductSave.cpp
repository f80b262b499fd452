/*
 * Saves the product edit tab to the item master and, on a price-verification road, to its location
 * rows. heldProduct reads the product and showProduct records what the boxes show of it, so that
 * saveProduct writes only the fields the user changed. saveProduct runs in one transaction under
 * retryOnConflict: fillItem copies the entry into a clsItemMaster bound to the held record, and
 * Update writes it. The discount and expiry date follow. The stored figures are then read back, so
 * the fixed prices and the location prices come from what was saved. currentSellingPrices and
 * computeNewPrices take the old prices from the reference location and work out the new ones.
 */
#include "product_master/ProductSave.h"

#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "database/procedures/PricingQueries.h"
#include "database/procedures/ProductProcedures.h"
#include "database/rights/RequiredRight.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "product_master/BoxNumbers.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

namespace product_master {

namespace {

// The location whose selling prices currentSellingPrices takes as the item's current prices.
const QString kReferenceLocation = QStringLiteral("19");

// The code of a pick-list name in a code table, "" when no row has that name.
QString codeOf(db::Connection& connection, const char* table, const char* keyColumn, const char* nameColumn,
               const QString& name) {
    // COALESCE makes a row whose key is null read as "", the same as having no row.
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT COALESCE(%1, '') AS Code FROM %2 WHERE %3 = ?")
            .arg(QLatin1String(keyColumn), QLatin1String(table), QLatin1String(nameColumn)),
        {name});
    if (rs.isEmpty())
        return {};
    return rs.text(QStringLiteral("Code"));
}

// Copies every box of the entry into the item. The class, sub-class and category names become
// codes through codeOf, so a name not in its table gives an empty code. Endorse is stored as "O"
// or "X", and status as 1 for inactive, else 0.
void fillItem(business::clsItemMaster& item, db::Connection& connection, const ProductEntry& e,
              SaveRoad road) {
    using namespace business;
    // Only the price-verification roads set this flag; the plain road does not touch it.
    if (road != SaveRoad::Plain)
        item.setWithMedicare(true);
    item.setItemID(e.itemID);
    item.setItemName(e.itemName);
    item.setItemDesc(e.itemDesc);
    item.Supplier()->setSupplierID(e.supplierID);
    item.setPacking(e.packing);
    item.setMarkupIn(e.markupIn);
    item.setMarkupOut(e.markupOut);
    item.setListCost(e.listCost);
    item.UnitOfMeasure()->setCode(e.unitCode);
    item.setBarCode(e.barCode);
    item.ItemClass()->setCode(
        codeOf(connection, "tbInvClassification", "ItemClassificationID", "ItemClassificationName", e.className));
    item.setDownTime(e.downTime);
    item.setItemStatus(e.inactive ? 1 : 0);
    item.setEndorseMedicine(e.endorse ? QStringLiteral("O") : QStringLiteral("X"));
    item.setAverageCost(e.averageCost);
    item.Manufacturer()->setSupplierID(e.manufacturerID);
    item.setSeniorCitizenDiscount(e.seniorCitizenDiscount);
    item.setWithLotNumber(e.withLotNumber);
    item.setMedicareType(e.medicareType);
    item.setMedicareCategory(e.medicareCategory);
    item.setGLCode(e.glCode.trimmed());
    item.setItemClassTag(e.tagging);
    item.ClassSub()->setCode(codeOf(connection, "tbInvSubClass", "SubClassID", "SubClassDesc", e.subClassName));
    item.ClassCategory()->setCode(
        codeOf(connection, "tbInvCategory", "CategoryID", "Category", e.categoryName.trimmed()));
    item.setBrandName(e.brandName);
    item.setWithByProduct(e.withByProduct);
    item.GroupDescription()->setCode(e.groupCode);
    item.setFixedPrice(e.fixedPrice);
    item.setFixedCharge(e.fixedCharge);
    item.setFixedEmp(e.fixedEmp);
    item.setOldItemID(e.oldItemID.trimmed());
    item.setQuantity(e.quantity);
    item.setIncludeInMasterRpt(e.includeInMasterRpt);
}

// The discount as its box's check leaves it, two decimals.
inv::Decimal discountAmount(const ProductEntry& e) {
    // Only the kind the check selects keeps its value, and the other is 0. For example, Percent
    // with 12.345 gives percent 12.35 (half away from zero) and amount 0.
    return e.discountKind == DiscountKind::Amount ? e.discountValue.roundedHalfAwayFromZero(2) : inv::Decimal();
}

inv::Decimal discountPercent(const ProductEntry& e) {
    return e.discountKind == DiscountKind::Percent ? e.discountValue.roundedHalfAwayFromZero(2) : inv::Decimal();
}

// showProduct and the discount write below both use this map, so the shown values and the saved
// ones are in the same form.
QVariantMap discountFields(const ProductEntry& e) {
    return {{QStringLiteral("MacDiscAmount"), QVariant::fromValue(discountAmount(e))},
            {QStringLiteral("MacDiscPercent"), QVariant::fromValue(discountPercent(e))},
            {QStringLiteral("ExpiryDate"), e.expiryDate}};
}

}  // namespace

bool isPriceChange(const ProductEntry& entry, const LoadedProduct& loaded) {
    return entry.listCost != loaded.listCost || entry.markupIn != loaded.markupIn ||
           entry.markupOut != loaded.markupOut;
}

// The new prices start equal to the old ones, so computeNewPrices overwrites only the prices that
// a change calls for.
SellingPrices currentSellingPrices(db::Connection& connection, const QString& itemID) {
    business::clsItem item;
    item.setActiveConnection(&connection);
    SellingPrices prices;
    if (item.LoadItem(itemID.trimmed(), kReferenceLocation)) {
        prices.stored = true;
        prices.oldIn = item.SellingPriceIn().toDouble();
        prices.oldOut = item.SellingPriceOut().toDouble();
    }
    prices.newIn = prices.oldIn;
    prices.newOut = prices.oldOut;
    return prices;
}

void computeNewPrices(db::Connection& connection, const ProductEntry& entry, const LoadedProduct& loaded,
                      SellingPrices& prices) {
    const auto packing = qint16(entry.packing);
    const double listCost = entry.listCost.toDouble();
    // Both branches below use this; each call works the price out again from the same list cost,
    // packing and in-patient mark-up.
    const auto inPatientPrice = [&] {
        return database::ComputeSellingPrice(connection, listCost, packing, entry.markupIn.toDouble(),
                                             shell::gInPatientRounding, false, QString(), session::current().gVAT);
    };
    // When the reference location has no row, the old prices are 0, so both prices are worked out.
    if (!prices.stored || entry.markupOut != loaded.markupOut || entry.listCost != loaded.listCost) {
        prices.newOut = database::ComputeSellingPrice(connection, listCost, packing, entry.markupOut.toDouble(),
                                                      shell::gOutPatientRounding, false, QString(),
                                                      session::current().gVAT);
        // For example, with an old in-patient price of 100, a new out-patient price of 90 keeps
        // the in-patient price, while 110 works it out again from its mark-up.
        if (!prices.stored || prices.newOut >= prices.oldIn)
            prices.newIn = inPatientPrice();
    }
    // A changed in-patient mark-up always sets the in-patient price, even where the branch above
    // kept it.
    if (entry.markupIn != loaded.markupIn)
        prices.newIn = inPatientPrice();
}

// For "New" nothing is loaded, so the record holds nothing and saveProduct writes the discount
// with a direct UPDATE by code.
db::HeldRecord heldProduct(db::Connection& connection, const QString& itemID) {
    db::HeldRecord held(business::clsItemMaster::heldLayout(), QStringLiteral("Item %1").arg(itemID.trimmed()));
    if (itemID.trimmed() != QLatin1String("New"))  // a new product is read from nothing
        held.load(connection, {itemID.trimmed()});
    return held;
}

// Fills a scratch item on the plain road, so that the shown fields are worked out exactly as the
// save works them out, lookups included.
void showProduct(db::Connection& connection, db::HeldRecord& held, const ProductEntry& shown) {
    business::clsItemMaster item;
    item.setActiveConnection(&connection);
    fillItem(item, connection, shown, SaveRoad::Plain);
    QVariantMap fields = item.heldFields();
    fields.insert(discountFields(shown));
    held.setShown(fields);
}

QString saveProduct(db::Connection& connection, db::HeldRecord& held, const ProductEntry& entry,
                    const LoadedProduct& loaded, SaveRoad road) {
    // A save that met another workstation's work, or a table another session changed, runs once more.
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);

        business::clsItemMaster item;
        item.setActiveConnection(&connection);
        item.setHeld(&held);
        fillItem(item, connection, entry, road);
        // Only the plain road puts the discount and expiry date on the item itself; the other
        // roads write them below, and only when a discount is involved.
        if (road == SaveRoad::Plain) {
            item.setMacDiscAmount(plainText(discountAmount(entry)));
            item.setMacDiscPercent(plainText(discountPercent(entry)));
            item.setExpiryDate(entry.expiryDate.toString(business::kExpiryDateFormat));
        }
        item.Update();
        // This is read after Update because a new product gets its code there, and every later
        // statement addresses that code.
        const QString code = item.ItemID();
        QVariantMap saved = item.savedFields();

        // On a price change a discount left at 0 is written only when it clears one.
        if (road == SaveRoad::Plain || !entry.discountValue.isZero() || !loaded.discount.isZero()) {
            const QVariantMap discount = discountFields(entry);
            // A product that was read is written through the held record, so only the changed
            // discount fields are written and a concurrent change is detected.
            if (held.holds())
                held.save(connection, discount);
            else
                connection.execute(QStringLiteral("UPDATE tbInvMaster SET MacDiscAmount = ?, MacDiscPercent = ?, "
                                                  "ExpiryDate = ? WHERE ItemID = ?"),
                                   {QVariant::fromValue(discountAmount(entry)), QVariant::fromValue(discountPercent(entry)),
                                    entry.expiryDate, code});
            // Adding the discount here means the held record holds it after the save as well.
            saved.insert(discount);
        }
        // The locations take the product's figures as stored once it is saved: a figure the user
        // did not change, or has no right to, stays as stored, and the prices are worked out here
        // from them, whatever the window proposed.
        const db::Recordset stored = connection.open(
            QStringLiteral("SELECT COALESCE(ListCost, 0) AS ListCost, COALESCE(MarkupIn, 0) AS MarkupIn, "
                           "COALESCE(MarkupOut, 0) AS MarkupOut, COALESCE(Packing, 1) AS Packing, "
                           "COALESCE(AverageCost, 0) AS AverageCost, COALESCE(FixedPrice, 0) AS FixedPrice, "
                           "COALESCE(FixedCharge, 0) AS FixedCharge, COALESCE(FixedEmp, 0) AS FixedEmp "
                           "FROM tbInvMaster WHERE ItemID = ?"),
            {code});
        // The plain road copies the master's stored fixed prices to every tbInvent row of the
        // item.
        if (road == SaveRoad::Plain)
            connection.execute(QStringLiteral("UPDATE tbInvent SET FixedPrice = ?, FixedCharge = ?, "
                                              "FixedEmp = ? WHERE ItemID = ?"),
                               {stored.number(QStringLiteral("FixedPrice")), stored.number(QStringLiteral("FixedCharge")),
                                stored.number(QStringLiteral("FixedEmp")), code});
        // The location figures are the ones stored, while the prices are still compared with the
        // figures as loaded to decide which of them to work out again.
        if (road == SaveRoad::UpdateLocations) {
            ProductEntry figures = entry;
            figures.listCost = stored.decimal(QStringLiteral("ListCost"));
            figures.markupIn = stored.decimal(QStringLiteral("MarkupIn"));
            figures.markupOut = stored.decimal(QStringLiteral("MarkupOut"));
            figures.packing = int(stored.integer(QStringLiteral("Packing")));
            SellingPrices prices = currentSellingPrices(connection, code);
            computeNewPrices(connection, figures, loaded, prices);
            using database::Right;
            // The in-patient prices are carried only when all three of these rights are held.
            const std::set<Right> inPatientRights =
                database::heldRights(connection, {Right::MasterMarkupIn, Right::LocationMarkupIn, Right::LocationPriceIn});
            database::Inv_PriceChangeFromMaster(
                connection, {.itemID = code,
                             .markupOut = figures.markupOut.toDouble(),
                             .markupIn = figures.markupIn.toDouble(),
                             .sellingPriceOut = prices.newOut,
                             .sellingPriceIn = prices.newIn,
                             .averageCost = stored.number(QStringLiteral("AverageCost")),
                             .inPatient = inPatientRights.size() == 3});
        }
        // The audit row is written before the commit, so it is kept or rolled back together with
        // the save.
        shell::SaveUserLog(connection, QStringLiteral("Save Item : %1/%2").arg(entry.itemName, entry.itemDesc));
        transaction.commit();
        // This runs only after the commit, so an attempt that was rolled back leaves the held
        // record as it was read for the retry.
        held.saved({code}, saved);
        return code;
    });
}

}  // namespace product_master
