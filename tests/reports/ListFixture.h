/*
 * Sample data for the master inventory list reports, with hand-checkable expected figures. The
 * static tables movements(), stock() and items() feed two things. addListFixture() writes them
 * into the database with the test builders, together with locations, suppliers, a unit,
 * classifications and a formulary. quantityOut() and cents() work out the expected figures from
 * those same rows, so changing a row changes the database and the expected figures together.
 */
#pragma once

// A small hospital for the master inventory lists: locations of every kind, items with and
// without a formulary place, and a month of stock-card rows of every summary code, some just
// outside the month. The expected figures are worked out here from the same rows, by hand.

#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace reports_test {

// March 2024: from March 1 up to, not including, April 1.
inline const QDate kStart(2024, 3, 1);
// The end is exclusive: a row at April 1 00:00 lies outside the month, while one at March 31
// 23:59:59 lies inside it.
inline const QDate kEnd(2024, 4, 1);

// One stock-card row to write; code is its summary code.
struct Movement {
    const char* location;
    const char* item;
    QDateTime when;
    const char* code;
    double quantity;
    // Only the withdrawal (WD) rows name a receiving location; every other row keeps the empty
    // default.
    const char* target = "";
};

// The year is fixed at 2024, so March 1 here lines up with kStart.
inline QDateTime at(int month, int day, int hour = 10, int minute = 0, int second = 0) {
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second));
}

// The rows around the month's edges test the half-open window: the Feb 29 23:59:59 WD and the Apr
// 1 00:00 PH fall outside it, and the Mar 31 23:59:59 PH falls inside. For "19"/"10001",
// quantityOut gives 3 + 2 + 10 - 1 - 0.5 + 1 = 14.5; the AD, PU and RS rows are not counted.
inline const std::vector<Movement>& movements() {
    static const std::vector<Movement> rows = {
        {"19", "10001", at(3, 1, 8), "AD", 40},
        {"19", "10001", at(3, 2), "PU", 100},
        {"19", "10001", at(3, 3), "RS", 4},
        {"19", "10001", at(3, 5), "PH", 3},
        {"19", "10001", at(3, 6), "CS", 2},
        {"19", "10001", at(3, 10), "WD", 10, "20"},
        {"19", "10001", at(3, 12), "PC", 1},
        {"19", "10001", at(3, 13), "CC", 0.5},
        {"19", "10001", at(3, 31, 23, 59, 59), "PH", 1},
        {"19", "10001", at(2, 29, 23, 59, 59), "WD", 7, "20"},
        {"19", "10001", at(4, 1, 0), "PH", 9},
        {"19", "10003", at(3, 15), "WD", 2.5, "20"},
        {"19", "10005", at(3, 20), "WD", 6, "21"},
        {"19", "10006", at(3, 20), "PH", 1},
        {"20", "10001", at(3, 11), "PH", 4},
        {"20", "10001", at(3, 10), "RT", 10},
        {"21", "10001", at(3, 14), "CS", 1},
        {"24", "10001", at(3, 16), "PH", 2},
        {"25", "10001", at(3, 16), "PH", 50},
    };
    return rows;
}

// What left the location in the month: sales and withdrawals less sales credit memos; none
// when no such row lies in the month.
inline std::optional<double> quantityOut(const QString& location, const QString& item) {
    // Stays empty until a row of a counted code is found. A location and item with no rows, such
    // as "19"/"10002", or with only RT or PU rows, gives no value rather than 0.
    std::optional<double> out;
    for (const Movement& m : movements()) {
        const QString code = QString::fromLatin1(m.code);
        // Same half-open test as the reports use: kStart inclusive, kEnd exclusive, both at
        // midnight.
        if (location != QLatin1String(m.location) || item != QLatin1String(m.item) || m.when < QDateTime(kStart, QTime()) ||
            m.when >= QDateTime(kEnd, QTime()))
            continue;
        if (code == "PH" || code == "CS" || code == "WD")
            out = out.value_or(0) + m.quantity;
        else if (code == "PC" || code == "CC")
            out = out.value_or(0) - m.quantity;
    }
    return out;
}

// On-hand quantity and average cost of one location and item; itemStatus keeps 0 unless set.
struct Stock {
    const char* location;
    const char* item;
    double onHand;
    double averageCost;
    int itemStatus = 0;
};

// The edge cases sit at location "19": 10002 has zero on hand, 10003 has a negative quantity, and
// 10006 is the one row with status 1.
inline const std::vector<Stock>& stock() {
    static const std::vector<Stock> rows = {
        {"19", "10001", 50, 1.25},  {"19", "10002", 0, 8.5},   {"19", "10003", -2, 45.125},
        {"19", "10004", 7, 3},      {"19", "10005", 12, 2.2},  {"19", "10006", 5, 4, 1},
        {"20", "10001", 8, 1.25},   {"20", "10002", 3, 8.5},   {"21", "10001", 4, 1.25},
        {"21", "10005", 2, 2.2},    {"24", "10001", 1, 1.25},  {"25", "10001", 100, 1.25},
    };
    return rows;
}

struct Item {
    const char* id;
    const char* name;
    const char* generic;          // "" none
    const char* classification;   // item classification
    const char* supplier;
    const char* formularyClass;   // the name the formulary gives it, "" none
};

// Only the first four items have a generic, in the same order as the generics array in
// addListFixture. That order matters because the ids G1..G4 are handed out by counting.
inline const std::vector<Item>& items() {
    static const std::vector<Item> rows = {
        {"10001", "PARACETAMOL 500MG TABLET", "PARACETAMOL", "A", "1", "ANALGESICS"},
        {"10002", "AMOXICILLIN 500MG CAPSULE", "AMOXICILLIN", "A", "1", "ANTI-INFECTIVES"},
        {"10003", "LACTATED RINGER'S 1L", "LACTATED RINGER'S", "A", "2", "FLUIDS AND ELECTROLYTES"},
        {"10004", "OLD FORMULARY TABLET", "OLD GENERIC", "A", "2", "ANTI-INFECTIVES"},
        {"10005", "GAUZE PAD 4X4", "", "B", "2", ""},
        {"10006", "RETIRED SYRUP", "", "A", "1", ""},
    };
    return rows;
}

inline void addListFixture(db::Connection& c) {
    using namespace test_support;
    addLocation(c, {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
    addLocation(c, {.locationID = "20", .location = "OUT-PATIENT PHARMACY", .isWareHouse = 1});
    addLocation(c, {.locationID = "21", .location = "EMERGENCY ROOM", .isWareHouse = 1, .isDispensingArea = 1});
    addLocation(c, {.locationID = "24", .location = "OPERATING ROOM", .isWareHouse = 1, .isDispensingArea = 1});
    // The one location given status "I".
    addLocation(c, {.locationID = "25", .location = "CLOSED THEATRE", .status = "I", .isWareHouse = 1,
                    .isDispensingArea = 1});
    // The special-area flag is set with a direct update after the locations are added, for 21, 24
    // and 25.
    c.execute("UPDATE tbInvLocation SET isSpecialArea = 1 WHERE LocationID IN (?, ?, ?)", {"21", "24", "25"});
    addSupplier(c, {.supplierID = "1", .supplierName = "UNITED DRUG"});
    addSupplier(c, {.supplierID = "2", .supplierName = "METRO MEDICAL"});
    addUnit(c, {.unitOfMeasureID = 1, .unitOfMeasure = "BOX"});
    addClassification(c, {.itemClassificationID = "A", .itemClassificationName = "MEDICINES"});
    addClassification(c, {.itemClassificationID = "B", .itemClassificationName = "MEDICAL SUPPLIES"});
    // Formulary: a generic's node key "2.1" places it in classification "2"; a key without a
    // point ("12") in the classification of its first character.
    struct Node {
        const char* id;
        const char* name;
        const char* key;
    };
    // Worked example: PARACETAMOL's key "2.1" places it in "2" ANALGESICS. OLD GENERIC's key "12"
    // has no point, so it lands in "1" ANTI-INFECTIVES, not "12". This matches the formularyClass
    // column of items().
    const Node classes[] = {{"1", "ANTI-INFECTIVES", "1"}, {"2", "ANALGESICS", "2"},
                            {"7", "FLUIDS AND ELECTROLYTES", "7"}, {"12", "TWELFTH CLASS", "12"}};
    for (const Node& k : classes)
        c.execute("INSERT INTO tbforClassification (ClassificationID, ClassificationName, Node_Key) VALUES (?, ?, ?)",
                  {k.id, k.name, k.key});
    const Node generics[] = {{"G1", "PARACETAMOL", "2.1"}, {"G2", "AMOXICILLIN", "1.3"},
                             {"G3", "LACTATED RINGER'S", "7.3"}, {"G4", "OLD GENERIC", "12"}};
    for (const Node& g : generics) {
        addGeneric(c, {.genericID = g.id, .genericName = g.name});
        // Each generic also gets a formulary node of type 2 that carries its key.
        c.execute("INSERT INTO tbForNodes (Node_ID, Node_Type, Node_Key) VALUES (?, 2, ?)", {g.id, g.key});
    }
    // Counts only the items that have a generic, so 10001..10004 get G1..G4 and 10005 and 10006
    // get no generic id. Reordering items() or the generics array would pair items with the wrong
    // generics.
    int generic = 0;
    for (const Item& i : items()) {
        const bool hasGeneric = QString::fromLatin1(i.generic).size() > 0;
        addItem(c, {.itemID = i.id, .itemName = i.name, .itemDesc = "", .supplierID = i.supplier,
                    .listCost = 10, .packing = 1, .itemClassificationID = i.classification,
                    .genericID = hasGeneric ? QStringLiteral("G%1").arg(++generic) : QString()});
    }
    // Selling prices are derived from the average cost: for 1.25 the price in is 2.5 and the price
    // out is 1.875.
    for (const Stock& s : stock())
        addInvent(c, {.locationID = s.location, .itemID = s.item, .onHand = s.onHand, .sellingPriceIn = s.averageCost * 2,
                      .sellingPriceOut = s.averageCost * 1.5, .averageCost = s.averageCost, .itemStatus = s.itemStatus});
    // Every movement becomes a stock-card row with a net cost of 1.25 and a reference number made
    // of location and code, such as "19-PH".
    for (const Movement& m : movements())
        addStockCard(c, {.locationID = m.location, .itemID = m.item, .transDate = m.when, .quantity = m.quantity,
                         .refNum = QStringLiteral("%1-%2").arg(m.location, m.code), .summaryCode = m.code,
                         .netCost = 1.25, .targetLocationID = m.target});
}

// Money to the cent, as the reports print it.
inline double cents(double value) { return std::round(value * 100) / 100; }

}  // namespace reports_test
