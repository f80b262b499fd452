#pragma once

#include "database/procedures/ForOrderItems.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace requisitions_test {

// The pharmacy warehouse (19) with five items, withdrawn over a fixed period, 15 August 2023 to
// 15 February 2024 (six months), and again in the same way over the default For Order period of
// today, which the For Order chart's list takes:
// - 10001 AMOXICILLIN 500MG CAP (generic AMOXICILLIN, GL 1001): 180 in two of the six months,
//   20 on hand, 5 on an open order; packing 10, a month of lead time.
// - 10002 AMOXICILLIN SUSP (the same generic): 180, 8 below nothing on hand, 5 on order.
// - 10003 ZINC SULFATE (GL 1002) of the second supplier: 60, 8 on hand, 5 of 8 still due on an
//   order received in part; floor 40 and ceiling 100 set by hand; packing 12.
// - 10004 GAUZE: never withdrawn, 15 on hand, packing 0.
// - 10005 COTTON: never withdrawn, 4 on hand, ordered last by its minimum stock of 10 with 3
//   months of lead time; packing 6.
// The first supplier's safety months are 2. What is received, re-ordered or ordered for another
// location is not in transit.
class ForOrderFixture : public test_support::DatabaseTest {
protected:
    static inline const QDate kStart{2023, 8, 15};
    static inline const QDate kEnd{2024, 2, 15};

    static QDateTime at(QDate date, int hour = 10) { return QDateTime(date, QTime(hour, 0)); }
    database::ForOrderPeriod todaysPeriod() const { return database::defaultForOrderPeriod(QDate::currentDate()); }

    void prepare() override {
        using namespace test_support;
        addSite(db(), {.poMonthsToDeliver = 1.5, .ssl = 1});
        addLocation(db());
        addLocation(db(), {.locationID = "22", .location = "EMERGENCY ROOM"});
        addSupplier(db(), {.supplierID = "1", .ssl = 2});
        addSupplier(db(), {.supplierID = "2", .supplierName = "SECOND SUPPLIER"});
        addUnit(db());
        addGeneric(db(), {.genericID = "G001", .genericName = "AMOXICILLIN"});
        addGeneric(db(), {.genericID = "G002", .genericName = "ZINC"});
        struct Item {
            const char* code;
            const char* name;
            const char* supplier;
            const char* generic;
            const char* glCode;
            double downTime;
            int packing;
            double onHand;
        };
        const Item items[] = {
            {"10001", "AMOXICILLIN 500MG CAP", "1", "G001", "1001", 1, 10, 20},
            {"10002", "AMOXICILLIN SUSP", "1", "G001", "1001", 1, 10, -8},
            {"10003", "ZINC SULFATE", "2", "G002", "1002", 1, 12, 8},
            {"10004", "GAUZE", "1", "", "", 1, 0, 15},
            {"10005", "COTTON", "1", "", "", 3, 6, 4},
        };
        for (const Item& item : items) {
            addItem(db(), {.itemID = item.code, .itemName = item.name, .itemDesc = "", .supplierID = item.supplier,
                           .downTime = item.downTime, .listCost = 2.5, .packing = item.packing,
                           .genericID = item.generic, .glCode = item.glCode});
            addInvent(db(), {.itemID = item.code, .onHand = item.onHand});
        }
        db().execute("UPDATE tbInvent SET isFloor = 1, Floor = 40, isCeiling = 1, Ceiling = 100 WHERE ItemID = '10003'");
        db().execute("UPDATE tbInvent SET MinStockLevel = 10 WHERE ItemID = '10005'");

        // The withdrawals, as months after the period's start (-1: the day before it, 99: its last
        // day, 100: the day after it).
        const struct {
            const char* item;
            int month;
            double quantity;
        } withdrawals[] = {
            {"10001", 0, 100}, {"10001", 2, 80}, {"10001", -1, 1000}, {"10001", 100, 1000},
            {"10002", 1, 60},  {"10002", 99, 120}, {"10003", 3, 60},
        };
        for (const database::ForOrderPeriod& period : {database::ForOrderPeriod{kStart, kEnd}, todaysPeriod()}) {
            for (const auto& w : withdrawals) {
                const QDate day = w.month == -1    ? period.start.addDays(-1)
                                  : w.month == 99  ? period.end
                                  : w.month == 100 ? period.end.addDays(1)
                                                   : period.start.addMonths(w.month);
                addStockCard(db(), {.itemID = w.item, .transDate = at(day, w.month == 0 ? 0 : 10),
                                    .quantity = w.quantity, .summaryCode = "WD"});
            }
            // Receipts and another location's withdrawals are no consumption here.
            addStockCard(db(), {.itemID = "10001", .transDate = at(period.start.addMonths(1)), .quantity = 500,
                                .summaryCode = "PU"});
            addStockCard(db(), {.locationID = "22", .itemID = "10001", .transDate = at(period.start.addMonths(1)),
                                .quantity = 70, .summaryCode = "WD"});
        }

        addPOHeader(db(), {.recordNumber = 1, .poNumber = "PO-OPEN"});
        addPOLine(db(), {.recordNumber = 1, .sequenceNumber = 1, .poNumber = "PO-OPEN", .itemID = "10001", .quantity = 5});
        addPOLine(db(), {.recordNumber = 1, .sequenceNumber = 2, .poNumber = "PO-OPEN", .itemID = "10002", .quantity = 5});
        addPOHeader(db(), {.recordNumber = 2, .poNumber = "PO-PART", .orderStatus = "B"});
        addPOLine(db(), {.recordNumber = 2, .sequenceNumber = 1, .poNumber = "PO-PART", .itemID = "10003", .quantity = 8,
                         .quantityRecv = 3, .orderStatus = "B"});
        addPOLine(db(), {.recordNumber = 2, .sequenceNumber = 2, .poNumber = "PO-PART", .itemID = "10001", .quantity = 50,
                         .quantityRecv = 50, .orderStatus = "P"});
        addPOLine(db(), {.recordNumber = 2, .sequenceNumber = 3, .poNumber = "PO-PART", .itemID = "10002", .quantity = 7,
                         .orderStatus = "B", .rePONumber = 9});
        addPOHeader(db(), {.recordNumber = 3, .poNumber = "PO-ELSE", .locationID = "22"});
        addPOLine(db(), {.recordNumber = 3, .poNumber = "PO-ELSE", .itemID = "10001", .quantity = 100, .locationID = "22"});
        addPOHeader(db(), {.recordNumber = 4, .poNumber = "PO-MIN", .orderDate = at(QDate(2023, 1, 10)),
                           .orderStatus = "P"});
        addPOLine(db(), {.recordNumber = 4, .poNumber = "PO-MIN", .itemID = "10005", .quantity = 6, .quantityRecv = 6,
                         .orderStatus = "P"});
        db().execute("UPDATE tbInvPODetails SET MinimumOrAverage = 1 WHERE RecordNumber = 4");

        // 10001's requisitions at the location; the later one is its last.
        addRIVHeader(db(), {.recordNumber = 1, .rivNumber = "RIV-0001", .rivDate = at(QDate(2024, 1, 10))});
        addRIVLine(db(), {.recordNumber = 1, .itemID = "10001", .qty = 40});
        addRIVHeader(db(), {.recordNumber = 2, .rivNumber = "RIV-0002", .rivDate = at(QDate(2024, 3, 1))});
        addRIVLine(db(), {.recordNumber = 2, .itemID = "10001", .qty = 60});
    }

    // The site orders up to the floor (1) or up to the ceiling (2).
    void setMode(int mode) {
        db().execute("UPDATE tbHospitalInfo SET MinimumOrAverage = ?", {mode == 2 ? 1 : 0});
    }
};

// The figures of each item over the fixed period, in the item's own unit, with the quantity to
// order and its packs up to the floor and up to the ceiling.
struct ExpectedFigures {
    const char* item;
    double amc;
    double onHand;
    double inTransit;
    double floor;
    double ceiling;
    bool manualFloor;
    bool manualCeiling;
    double packing;
    double toFloor;
    double packsToFloor;
    double toCeiling;
    double packsToCeiling;
};
inline const ExpectedFigures kExpected[] = {
    // floor LT x AMC, ceiling SSLMonths x AMC + floor; less IT and the stock.
    {"10001", 30, 20, 5, 30, 90, false, false, 10, 5, 1, 65, 7},
    // a stock below 0 counts 0.
    {"10002", 30, -8, 5, 30, 90, false, false, 10, 25, 3, 85, 9},
    // set by hand; 5 of 8 still due.
    {"10003", 10, 8, 5, 40, 100, true, true, 12, 27, 3, 87, 8},
    // nothing withdrawn: the stock is more than enough; packing 0 counts 1.
    {"10004", 0, 15, 0, 0, 0, false, false, 0, -15, -15, -15, -15},
    // the minimum stock level x the lead time is the floor.
    {"10005", 0, 4, 0, 30, 30, true, false, 6, 26, 5, 26, 5},
};

}  // namespace requisitions_test
