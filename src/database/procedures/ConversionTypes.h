#pragma once

// What the conversion procedures of receiving and transfers share: a conversion of one item into
// another, and a line tagged for one.

#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace database {

// One conversion of an item into another at a location (ItemConversion.h).
struct ItemConversionEntry {
    QString sourceItem;
    QString receivingItem;
    QString locationID;
    QString documentNumber;
    QDateTime date;
    inv::Decimal quantityTaken;
    inv::Decimal quantityReceived;
    inv::Decimal averageCostSource;
    inv::Decimal listCostReceiving;
    QString userID;
};

// A conversion still to run for a tagged line of a receiving report or a transfer. Costs as they
// stand: the average costs of both items and the list costs of the source and of the receiving
// item.
struct TaggedConversion {
    int lineNumber = 0;      // of the tagged line; 0 for a tag that names none
    QString sourceItem;
    QString receivingItem;   // the tag's, else the item the source converts into there
    QString sourceLocation;
    QString targetLocation;  // transfers only
    QString documentNo;      // the document's record number
    QDateTime transDate;
    inv::Decimal qtyTransferred;
    inv::Decimal qtyReceived;  // the tag's, else the quantity taken times the source's packing
    inv::Decimal aveCostSource;
    inv::Decimal listCostSource;
    inv::Decimal listCostRec;
    inv::Decimal aveCostRec;
    QString userID;
};

// The item another converts into.
struct ConversionItem {
    QString itemID;
    QString description;  // its name and description
};

// The rows of a tagged-lines query, by their column names (TargetLocation when there is one).
// LineNumber is the tag's line.
std::vector<TaggedConversion> taggedConversions(db::Recordset rows);

}  // namespace database
