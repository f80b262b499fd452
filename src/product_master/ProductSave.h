#pragma once

#include "platform/core/Decimal.h"
#include "platform/db/HeldRecord.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace product_master {

enum class DiscountKind { None, Percent, Amount };

// What the product file's edit tab holds, read from its boxes.
struct ProductEntry {
    QString itemID = QStringLiteral("New");  // "New" until the save gives the product its code
    QString itemName;
    QString itemDesc;
    QString brandName;
    QString supplierID;
    QString manufacturerID;
    QString barCode;
    QString glCode;
    QString oldItemID;
    int packing = 1;
    inv::Decimal markupIn;
    inv::Decimal markupOut;
    inv::Decimal listCost;
    inv::Decimal averageCost;
    inv::Decimal downTime;
    inv::Decimal quantity;  // quantity allowed
    int unitCode = 0;
    int groupCode = 0;
    QString className;     // names as the pick lists show them
    QString categoryName;
    QString subClassName;
    bool inactive = false;
    bool endorse = false;
    bool seniorCitizenDiscount = false;
    bool withLotNumber = false;
    bool withByProduct = false;
    bool includeInMasterRpt = false;
    QString medicareType;      // "1", "2", "N", "3" or ""
    QString medicareCategory;  // "A", "B", "C" or ""
    QString tagging;           // "E", "N", "C" or ""
    DiscountKind discountKind = DiscountKind::Percent;
    inv::Decimal discountValue;
    QDate expiryDate;
    inv::Decimal fixedPrice;
    inv::Decimal fixedCharge;
    inv::Decimal fixedEmp;
};

// The figures of the product as it was loaded (a new product: nothing, packing 1).
struct LoadedProduct {
    inv::Decimal listCost;
    inv::Decimal markupIn;
    inv::Decimal markupOut;
    int packing = 1;
    inv::Decimal discount;  // the discount shown when it was loaded, amount or percent
};

struct SellingPrices {
    bool stored = false;  // the item has a row at the reference location
    double oldIn = 0;
    double oldOut = 0;
    double newIn = 0;
    double newOut = 0;
};

// A change of the list cost or of either mark-up (packing alone is none).
bool isPriceChange(const ProductEntry& entry, const LoadedProduct& loaded);

// The item's selling prices at the reference location "19" as old and new prices (0, and not
// stored, when the item has no row there).
SellingPrices currentSellingPrices(db::Connection& connection, const QString& itemID);

// The new prices of a price change: the out-patient price when its mark-up or the list cost
// changed (and then the in-patient price too, unless the new out-patient price stays below the
// old in-patient one), the in-patient price when its mark-up changed; each from the list cost
// and mark-up, raised to the workstation's rounding step. Without stored prices to start from,
// both are worked out.
void computeNewPrices(db::Connection& connection, const ProductEntry& entry, const LoadedProduct& loaded,
                      SellingPrices& prices);

// Which writes a save makes: the plain road (no price change: item, discount, fixed prices at
// every location), or the answers of the price verification.
enum class SaveRoad { Plain, UpdateLocations, ItemOnly };

// What the product window read of the product, for its save (nothing held for a new one:
// nothing is read for it).
db::HeldRecord heldProduct(db::Connection& connection, const QString& itemID);
// What the window's boxes show of the product it read, as its save gives them: a field that
// gives the same at the save was not changed by its user (db::HeldRecord::setShown).
void showProduct(db::Connection& connection, db::HeldRecord& held, const ProductEntry& shown);

// Saves the product as one transaction: the item row, its discount and expiry date, on the
// plain road the fixed prices of all its locations, on UpdateLocations the figures as saved
// carried to the locations with the new prices worked out from them there (the in-patient ones
// only for a user holding isMasterIPM, isLocationIPM and isLocationIPP), and the audit row. Of a
// product the window read (held) only the fields its user changed are written; a field changed
// meanwhile as well refuses the save (db::RecordChanged). A new product's statements address
// the code it was given. Returns that code. Any failure rolls all of it back and reaches the
// caller; after a save the held record holds what was saved.
QString saveProduct(db::Connection& connection, db::HeldRecord& held, const ProductEntry& entry,
                    const LoadedProduct& loaded, SaveRoad road);

}  // namespace product_master
