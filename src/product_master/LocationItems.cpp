/*
 * Builds and reads the location product listing, and loads, checks and saves one item's row of
 * tbInvent at a location. The listing query filters by location, a sort-dependent prefix search
 * and item status; loadLocationListing reshapes the figures for the grid and rowMarkOf colours
 * rows from them. A save goes through a held record: windowFields gives the row as the window
 * shows it, keepFiguresWithoutRight puts back the figures the user has no right to change, and
 * saveLocationItem writes only the changes plus the master's fixed prices in one transaction run
 * again on conflict.
 */
#include "product_master/LocationItems.h"

#include "database/ledger/HandSetFigures.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/PricingQueries.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "product_master/BoxNumbers.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"

#include <QStringList>

namespace product_master {

namespace {

// One sort's search column, on the query's tables A to D, and its order.
struct SortRule {
    QString match;  // the expression the search text is matched against
    QString order;
};

// The order names the listed rows' columns (L).
SortRule sortRule(LocationSort sort) {
    // Description, and any value not named here, falls through to the name rule after the switch.
    switch (sort) {
    case LocationSort::Code:
        return {QStringLiteral("D.ItemID"), QStringLiteral("L.ItemID")};
    case LocationSort::Supplier:
        // A supplier or class missing from its outer join sorts first as an empty text; name,
        // description and code break the ties.
        return {QStringLiteral("B.SupplierName"),
                QStringLiteral("COALESCE(L.SupplierName, ''), L.ItemName, L.ItemDesc, L.ItemID")};
    case LocationSort::Class:
        return {QStringLiteral("C.ItemClassificationName"),
                QStringLiteral("COALESCE(L.ItemClassificationName, ''), L.ItemName, L.ItemDesc, L.ItemID")};
    case LocationSort::Description:
        break;
    }
    return {QStringLiteral("D.ItemName"), QStringLiteral("L.ItemName, L.ItemDesc, L.ItemID")};
}

// Rounds through Decimal, half away from zero, as the stored figure is kept.
double stored(double value, int decimals) {
    return inv::Decimal::fromDouble(value).roundedHalfAwayFromZero(decimals).toDouble();
}

// For example 1.005 to 2 decimals is 1.01 and -1.005 is -1.01.
inv::Decimal stored(const inv::Decimal& value, int decimals) { return value.roundedHalfAwayFromZero(decimals); }

// Fourteen names in the query's column order: loadLocationListing copies values by position, so
// its indices 4, 5, 8 and 11 to 13, and rowMarkOf's 10 to 12, rest on this order.
const QStringList kListingColumns = {
    QStringLiteral("Code"),        QStringLiteral("Product Name"),
    QStringLiteral("Description"), QStringLiteral("Supplier"),
    QStringLiteral("In-Patient Markup"), QStringLiteral("Out-Patient Markup"),
    QStringLiteral("Status"),      QStringLiteral("Packing"),
    QStringLiteral("List Cost"),   QStringLiteral("ItemClassificationName"),
    QStringLiteral("Active Master"), QStringLiteral("StockLevel"),
    QStringLiteral("OnHand"),      QStringLiteral("LastOrderDate")};

// "MM/dd/yyyy" of the latest order's date-time; SQLite hands it over as its stored text, whose
// date part is read as it stands (no time-zone work for a date that is only shown).
QString orderDateText(const QVariant& value) {
    // A text value keeps only its first ten characters, the ISO date part; any other type is read
    // through db::normalisedValue as a date-time.
    const QDate date = value.metaType().id() == QMetaType::QString
                           ? QDate::fromString(value.toString().left(10), Qt::ISODate)
                           : db::normalisedValue(value).toDateTime().date();
    // A date that does not read gives an empty text; month and day are padded to two digits.
    return date.isValid() ? QString::asprintf("%02d/%02d/%04d", date.month(), date.day(), date.year()) : QString();
}

// The mark-ups and selling prices have rights of their own (the window disables their boxes
// without them): a user without one saves the figure as the window showed it (a new row: the
// item master's mark-up, no price), whatever the record holds. A price without its right follows
// a mark-up changed with its right: the price that mark-up gives, as the window fills it in.
void keepFiguresWithoutRight(db::Connection& connection, LocationItemRecord& r, const db::HeldRecord& held,
                             const db::Recordset& master) {
    // With a held row, the figure the window showed; for a new row the master's mark-up, or zero
    // for a price, which has no master column.
    auto before = [&](const char* column, const char* masterColumn) {
        if (held.holds())
            return db::field::decimal(held.shownValue(QString::fromLatin1(column)));
        return masterColumn ? master.decimal(QString::fromLatin1(masterColumn)) : inv::Decimal();
    };
    // The price base comes from the master row read under its lock in saveLocationItem.
    const PriceBase base{master.number(QStringLiteral("ListCost")), master.number(QStringLiteral("AverageCost")),
                         int(master.integer(QStringLiteral("Packing")))};
    using database::Right;
    // Both sides follow the same rules: the in-patient side first, then the out-patient one, each
    // pairing a mark-up and a price with their rights.
    struct {
        inv::Decimal& markup;
        inv::Decimal markupBefore;
        Right markupRight;
        inv::Decimal& price;
        inv::Decimal priceBefore;
        Right priceRight;
        bool inPatient;
    } sides[] = {
        {r.markupIn, before("Markup_In", "MarkupIn"), Right::LocationMarkupIn, r.sellingPriceIn,
         before("SellingPriceIn", nullptr), Right::LocationPriceIn, true},
        {r.markupOut, before("Markup_Out", "MarkupOut"), Right::LocationMarkupOut, r.sellingPriceOut,
         before("SellingPriceOut", nullptr), Right::LocationPriceOut, false},
    };
    // The four rights are fetched together, once per save attempt.
    const std::set<Right> rights = database::heldRights(
        connection, {Right::LocationMarkupIn, Right::LocationMarkupOut, Right::LocationPriceIn, Right::LocationPriceOut});
    for (auto& side : sides) {
        // Without the mark-up right the mark-up goes back to the shown one, so the price rule
        // below sees it unchanged.
        if (!rights.contains(side.markupRight))
            side.markup = side.markupBefore;
        if (rights.contains(side.priceRight))
            continue;
        // Compared at the two stored decimals: a mark-up of 25.004 against 25.00 before keeps the
        // shown price, while 26 against 25 gets the price computed from 26.
        side.price = stored(side.markup, 2) == stored(side.markupBefore, 2)
                         ? side.priceBefore
                         : inv::Decimal::fromDouble(markupSellingPrice(connection, r.locationID, base,
                                                                       side.markup.toDouble(), r.withVAT,
                                                                       side.inPatient));
    }
}

// The row's fields as the window holds them, rounded as they are stored.
QVariantMap windowFields(const LocationItemRecord& r) {
    // Mark-ups round to 2 decimals, prices to 4, stock level and consumption to whole numbers,
    // floor and ceiling to 5; flags are stored as 0 or 1, and an inactive row as status 1.
    QVariantMap fields = {
        {QStringLiteral("Markup_In"), QVariant::fromValue(stored(r.markupIn, 2))},
        {QStringLiteral("Markup_Out"), QVariant::fromValue(stored(r.markupOut, 2))},
        {QStringLiteral("SellingPriceIn"), QVariant::fromValue(stored(r.sellingPriceIn, 4))},
        {QStringLiteral("SellingPriceOut"), QVariant::fromValue(stored(r.sellingPriceOut, 4))},
        {QStringLiteral("MinStockLevel"), QVariant::fromValue(stored(r.minStockLevel, 0))},
        {QStringLiteral("AveConsumption"), QVariant::fromValue(stored(r.aveConsumption, 0))},
        {QStringLiteral("ItemStatus"), r.inactive ? 1 : 0},
        {QStringLiteral("GLCode"), r.glCode.trimmed()},
        {QStringLiteral("isFloor"), r.isFloor ? 1 : 0},
        {QStringLiteral("isCeiling"), r.isCeiling ? 1 : 0},
        {QStringLiteral("Floor"), QVariant::fromValue(stored(r.floor, 5))},
        {QStringLiteral("Ceiling"), QVariant::fromValue(stored(r.ceiling, 5))},
        {QStringLiteral("isADSStock"), r.isADSStock ? 1 : 0},
        {QStringLiteral("TransCode"), r.transCode.trimmed()},
        {QStringLiteral("WithVAT"), r.withVAT ? 1 : 0},
    };
    // isConvenience is among the fields only at the convenience location, CabinetID only when a
    // cabinet is set.
    if (r.locationID == kConvenienceLocation)
        fields.insert(QStringLiteral("isConvenience"), r.convenience ? 1 : 0);
    if (r.cabinetID)
        fields.insert(QStringLiteral("CabinetID"), r.cabinetID->trimmed());
    return fields;
}

// Every field the window may write: those of a record at the convenience location with a cabinet.
const db::RecordLayout& locationItemLayout() {
    // Built once from a sample record that carries both optional fields, so the layout's columns
    // are every key windowFields can give; a field added there is added here too.
    static const db::RecordLayout layout = {
        QStringLiteral("tbInvent"),
        {QStringLiteral("ItemID"), QStringLiteral("LocationID")},
        windowFields({.locationID = kConvenienceLocation, .cabinetID = QString()}).keys(),
    };
    return layout;
}

}  // namespace

db::Query locationListingQuery(const db::Dialect& dialect, const LocationListingFilter& filter) {
    const SortRule rule = sortRule(filter.sort);
    const QString search = filter.searchText.trimmed();
    // The location is the first parameter, then the search's prefix parameters, then, for the name
    // sort, the code.
    QString where = QStringLiteral("A.LocationID = ? AND ");
    db::Params params{filter.locationID};
    if (filter.sort == LocationSort::Description) {
        where += QStringLiteral("(%1 OR D.ItemID = ?)").arg(dialect.startsWithInsensitive(rule.match));
        params << dialect.startsWithParams(search) << filter.searchText;
    } else {
        where += dialect.startsWithInsensitive(rule.match);
        params << dialect.startsWithParams(search);
    }
    where += filter.inactiveOnly ? QStringLiteral(" AND A.ItemStatus = 1")
                                 : QStringLiteral(" AND (A.ItemStatus <> 1 OR A.ItemStatus IS NULL)");
    // The latest order dates are gathered for the listed items together (by hash where many are
    // listed, through the item index where a search lists few), not looked up row by row.
    return {QStringLiteral(
            "WITH L AS (SELECT A.ItemID, D.ItemName, D.ItemDesc, B.SupplierName, A.Markup_In, A.Markup_Out, "
            "CASE WHEN A.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS Status, D.Packing, "
            "COALESCE(D.ListCost, 0) AS ListCost, C.ItemClassificationName, "
            "CASE WHEN D.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS ActiveMaster, "
            "COALESCE(A.MinStockLevel, 0) AS StockLevel, COALESCE(A.OnHand, 0) AS OnHand "
            "FROM tbInvent A INNER JOIN tbInvMaster D ON A.ItemID = D.ItemID "
            "LEFT OUTER JOIN tbInvSupplier B ON D.SupplierID = B.SupplierID "
            "LEFT OUTER JOIN tbInvClassification C ON D.ItemClassificationID = C.ItemClassificationID "
            "WHERE %1) "
            "SELECT L.*, O.LastOrderDate FROM L LEFT OUTER JOIN (SELECT X.ItemID, MAX(Y.OrderDate) AS LastOrderDate "
            "FROM tbInvPODetails X INNER JOIN tbInvPOHeader Y ON X.RecordNumber = Y.RecordNumber "
            "WHERE X.ItemID IN (SELECT ItemID FROM L) GROUP BY X.ItemID) O ON O.ItemID = L.ItemID "
            "ORDER BY %2")
                .arg(where, rule.order),
            params};
}

db::Recordset loadLocationListing(db::Connection& connection, const LocationListingFilter& filter) {
    // The rows come in the query's column order, which kListingColumns follows.
    const db::Recordset rows = connection.open(locationListingQuery(connection.dialect(), filter));

    // The figures as the grid shows them; the order date compared as a date, shown as text.
    db::Recordset listing(kListingColumns);
    for (int row = 0; row < rows.recordCount(); ++row) {
        QVariantList values;
        values.reserve(rows.fieldCount());
        for (int column = 0; column < rows.fieldCount(); ++column)
            values << rows.valueAt(row, column);
        // Mark-ups become plain text (12.5, not 12.50) and the list cost text with 4 decimals;
        // stock level and on-hand become doubles so rowMarkOf compares numbers.
        values[4] = plainText(values[4].toDouble());
        values[5] = plainText(values[5].toDouble());
        values[8] = fixedText(values[8].toDouble(), 4);
        values[11] = values[11].toDouble();
        values[12] = values[12].toDouble();
        values[13] = orderDateText(values[13]);
        listing.addRow(values);
    }
    return listing;
}

RowMark rowMarkOf(const db::Recordset& listing, int row) {
    // Below stock level wins over inactive in the master: on hand 3 against a stock level of 5
    // marks the row below stock even when its master is inactive.
    if (listing.valueAt(row, 12).toDouble() < listing.valueAt(row, 11).toDouble())
        return RowMark::BelowStockLevel;
    if (listing.valueAt(row, 10).toString() == QLatin1String("Inactive"))
        return RowMark::InactiveInMaster;
    return RowMark::None;
}

double markupSellingPrice(db::Connection& connection, const QString& locationID, const PriceBase& base,
                          double markup, bool withVAT, bool inPatient) {
    // The list cost is used when database::IsPirvanPriceLocation holds for the location, when the
    // session's gIsListCost is set, or when the average cost is zero; otherwise the average cost.
    const bool fromListCost =
        database::IsPirvanPriceLocation(connection, locationID) || session::current().gIsListCost;
    const double cost = fromListCost || base.averageCost == 0 ? base.listCost : base.averageCost;
    // The packing is clamped to the 16-bit range: 40000 is passed as 32767.
    const double price =
        database::ComputeSellingPrice(connection, cost, qint16(qBound(-32768, base.packing, 32767)), markup, 0,
                                      withVAT, locationID, session::current().gVAT);
    // The in-patient price is kept to 2 decimals, the out-patient one to 4.
    return stored(price, inPatient ? 2 : 4);
}

QString floorCeilingProblem(const LocationItemRecord& record) {
    // Checked only with both limits on, and the floor must be strictly below the ceiling: 5 and 5
    // is refused.
    if (record.isFloor && record.isCeiling && !(record.floor < record.ceiling))
        return QStringLiteral("Ceiling value must not be less than or equal to Floor.");
    return {};
}

db::HeldRecord heldLocationItem(db::Connection& connection, const QString& itemID, const QString& locationID) {
    // Made as a new record first, so an item with no row at the location stays one to add after
    // the load.
    db::HeldRecord held = newLocationItem(itemID, locationID);
    held.load(connection, {itemID.trimmed(), locationID});
    return held;
}

db::HeldRecord newLocationItem(const QString& itemID, const QString& locationID) {
    db::HeldRecord held(locationItemLayout(),
                        QStringLiteral("Item %1 at location %2").arg(itemID.trimmed(), locationID));
    held.holdNew({itemID.trimmed(), locationID});
    return held;
}

// The shown fields are rounded as stored, as the save's own comparison uses them.
void showLocationItem(db::HeldRecord& held, const LocationItemRecord& shown) { held.setShown(windowFields(shown)); }

void saveLocationItem(db::Connection& connection, db::HeldRecord& held, const LocationItemRecord& record,
                      const QString& auditText) {
    // A save that met another workstation's work, or a table another session changed, runs once more.
    db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        // The right is checked inside the transaction, before anything is read or written.
        database::requireRight(connection, database::Right::LocationProductTable);
        const db::Recordset master = connection.open(
            QStringLiteral("SELECT COALESCE(FixedPrice, 0) AS FixedPrice, COALESCE(FixedCharge, 0) AS "
                           "FixedCharge, COALESCE(FixedEmp, 0) AS FixedEmp, COALESCE(ListCost, 0) AS ListCost, "
                           "COALESCE(AverageCost, 0) AS AverageCost, COALESCE(Packing, 0) AS Packing, "
                           "COALESCE(MarkupIn, 0) AS MarkupIn, COALESCE(MarkupOut, 0) AS MarkupOut "
                           "FROM tbInvMaster WHERE ItemID = ?") +
                connection.dialect().forUpdate(),
            {record.itemID.trimmed()});
        if (master.isEmpty())
            throw inv::Error(-1, QStringLiteral("tbInvent"),
                             QStringLiteral("Item %1 is not in the product file.").arg(record.itemID.trimmed()));
        // A copy, so every attempt starts again from what the user entered.
        LocationItemRecord r = record;
        keepFiguresWithoutRight(connection, r, held, master);
        const database::ledger::StockKey key{r.itemID.trimmed(), r.locationID};
        const QVariantMap window = windowFields(r);

        // A new row is inserted before the ledger locks the item's stock, which would make one. The
        // average cost is the item's own, the product file's as read here under its lock. The ADS
        // stock is the postings' own: the window never writes it.
        QVariantMap changes = held.changes(connection, window);
        // The master's fixed prices are written to the row on every save at 4 decimals, changed or
        // not.
        const QStringList masterPrices = {QStringLiteral("FixedPrice"), QStringLiteral("FixedCharge"),
                                          QStringLiteral("FixedEmp")};
        for (const QString& column : masterPrices)
            changes.insert(column, QVariant::fromValue(master.decimal(column, 4)));
        held.write(connection, changes);
        database::ledger::setLocationAverageCost(connection, key, master.decimal(QStringLiteral("AverageCost")));
        // The audit text is logged in the same transaction as the row.
        shell::SaveUserLog(connection, auditText);
        transaction.commit();
        // The held record takes the window's fields after the rights rules, not the master prices
        // added to the changes.
        held.saved({key.itemID, key.locationID}, window);
    });
}

bool isConvenienceItem(db::Connection& connection, const QString& itemID, const QString& locationID) {
    // With no row, or a null flag, the item is not a convenience item.
    return connection
               .scalar(QStringLiteral("SELECT COALESCE(isConvenience, 0) FROM tbInvent "
                                      "WHERE ItemID = ? AND LocationID = ?"),
                       {itemID.trimmed(), locationID})
               .toInt() != 0;
}

db::Recordset cabinetEntries(db::Connection& connection) {
    // Only cabinets with status 'A' are offered, by name and then code, with the code read as
    // text.
    const db::Recordset rows = connection.open(QStringLiteral(
        "SELECT COALESCE(CabinetName, ''), CAST(CabinetID AS VARCHAR(10)) FROM tbInvCabinet "
        "WHERE Status = 'A' ORDER BY CabinetName, CabinetID"));
    return database::pickListEntries(rows, QStringLiteral("CabinetName"), 50);
}

}  // namespace product_master
