#pragma once

#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/HeldRecord.h"

#include <QString>
#include <optional>

namespace product_master {

// ---- The per-location listing --------------------------------------------------------------

// What the search text matches and how the listing is ordered (the window's sort options).
enum class LocationSort { Code = 0, Description = 1, Supplier = 2, Class = 3 };

struct LocationListingFilter {
    QString locationID;
    QString searchText;  // empty lists every row of the chosen status
    LocationSort sort = LocationSort::Description;
    bool inactiveOnly = false;  // false: rows with status 0 or none
};

// The items of a location: Code, "Product Name", Description, Supplier, "In-Patient Markup",
// "Out-Patient Markup", Status, Packing, "List Cost" (four decimals), ItemClassificationName,
// "Active Master", StockLevel, OnHand and LastOrderDate (the latest order date of the item on
// any purchase order, "MM/dd/yyyy", empty when never ordered). Only items of the item master.
// The query reads the figures; the listing shows them as the grid does.
db::Query locationListingQuery(const db::Dialect& dialect, const LocationListingFilter& filter);
db::Recordset loadLocationListing(db::Connection& connection, const LocationListingFilter& filter);

// How a listing row is marked: below its minimum stock level (light yellow) first, else
// inactive in the item master (light red).
enum class RowMark { None, BelowStockLevel, InactiveInMaster };
RowMark rowMarkOf(const db::Recordset& listing, int row);

// ---- One item per location record ---------------------------------------------------------

// The location whose records carry the convenience-store flag.
inline const QString kConvenienceLocation = QStringLiteral("20");

struct LocationItemRecord {
    QString locationID;
    QString itemID;
    inv::Decimal markupIn;
    inv::Decimal markupOut;
    inv::Decimal sellingPriceIn;
    inv::Decimal sellingPriceOut;
    inv::Decimal minStockLevel;
    inv::Decimal aveConsumption;
    bool inactive = false;
    QString glCode;
    bool isFloor = false;
    bool isCeiling = false;
    inv::Decimal floor;
    inv::Decimal ceiling;
    bool isADSStock = false;  // the ADS stock itself is the postings' own
    QString transCode;
    bool convenience = false;  // written at the convenience location only
    bool withVAT = false;
    std::optional<QString> cabinetID;  // written only when set (a site that keeps cabinets)
};

// What a location's selling prices are worked out from: the item master's costs and packing.
struct PriceBase {
    double listCost = 0;
    double averageCost = 0;
    int packing = 1;
};

// The selling price a mark-up gives the item at the location, as the window fills it in when a
// mark-up is entered: on the list cost where the location or the site prices from it (or the
// item has no average cost), else on the average cost, with VAT for a row with VAT; in-patient
// prices to two decimals, out-patient ones to four.
double markupSellingPrice(db::Connection& connection, const QString& locationID, const PriceBase& base,
                          double markup, bool withVAT, bool inPatient);

// "Ceiling value must not be less than or equal to Floor." when both limits are manual and the
// floor is not below the ceiling; else empty.
QString floorCeilingProblem(const LocationItemRecord& record);

// What the window read of the item's row at the location, for its save (nothing held for an
// item without a row there: a record the window adds).
db::HeldRecord heldLocationItem(db::Connection& connection, const QString& itemID, const QString& locationID);
// The item's record at the location as one the window adds, nothing read.
db::HeldRecord newLocationItem(const QString& itemID, const QString& locationID);
// What the window's boxes show of the record it read, as its save gives them: a field that gives
// the same at the save was not changed by its user (db::HeldRecord::setShown).
void showLocationItem(db::HeldRecord& held, const LocationItemRecord& shown);

// Saves the record as one transaction: the row of the item at the location (one row per pair),
// the item master's fixed prices and average cost copied into it, the cabinet when set, and the
// audit row auditText. An item that is not in the item master is refused. Of a row the window
// read (held) only the fields its user changed are written; a field changed meanwhile as well
// refuses the save (db::RecordChanged). A record the window adds is inserted; a row of the pair
// added meanwhile refuses the save (db::RecordAdded). The ADS stock and the stock on hand are
// never written. A mark-up or selling price the user has no right to stays as read (a new row:
// the item master's mark-up, no price), but such a price follows a mark-up changed with its
// right: the price it gives. After the save the held record holds what was saved.
void saveLocationItem(db::Connection& connection, db::HeldRecord& held, const LocationItemRecord& record,
                      const QString& auditText);

// The convenience-store flag of the item's row at the location (false when there is none).
bool isConvenienceItem(db::Connection& connection, const QString& itemID, const QString& locationID);

// Active cabinets as pick-list entries (name, blanks, key) in the one column CabinetName.
db::Recordset cabinetEntries(db::Connection& connection);

}  // namespace product_master
