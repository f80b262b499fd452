#pragma once

#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

// A small hospital for the transfer tests:
//   locations "19" PHARMACY WAREHOUSE (keeps stock), "20" OUT-PATIENT PHARMACY (a dispensing
//   area, keeps stock) and "22" MEDICAL WARD (neither: keeps none);
//   items "10001" (a box of 10, average cost 5), which converts into "10002" (one piece,
//   average cost 0.4) at the out-patient pharmacy, and "10003" (average cost 2);
//   stock counted on 1 February: 100 boxes and 50 of 10003 at the warehouse, 5 boxes at the
//   pharmacy;
//   the user ADMIN works at "19" and "20";
//   open transfers: 1 "19-1" warehouse to pharmacy (10 boxes at 6, 5 of 10003 at 2),
//   2 "19-2" warehouse to ward (3 of 10003 at 2) and 3 "22-1" from the ward (not the user's);
//   transfer 4 "19-0" is posted.
namespace transfer_test {

inline QDateTime countDay() { return QDateTime(QDate(2024, 2, 1), QTime(8, 0)); }

class TransferTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        using namespace test_support;
        db::Connection& c = db();
        addSite(c);
        addLocation(c, {.locationID = "19", .location = "PHARMACY WAREHOUSE", .inventoryType = "1"});
        addLocation(c, {.locationID = "20", .location = "OUT-PATIENT PHARMACY", .isWareHouse = 1,
                        .isDispensingArea = 0, .inventoryType = "1"});
        addLocation(c, {.locationID = "22", .location = "MEDICAL WARD", .isWareHouse = 1,
                        .isDispensingArea = 1, .allowOrder = 0, .inventoryType = "2"});
        addSupplier(c);
        addUnit(c);
        addClassification(c);
        addItem(c, {.itemID = "10001", .itemName = "PARACETAMOL 500MG BOX", .listCost = 50, .packing = 10,
                    .averageCost = 5});
        addItem(c, {.itemID = "10002", .itemName = "PARACETAMOL 500MG TABLET", .listCost = 0.5, .packing = 1,
                    .averageCost = 0.4});
        addItem(c, {.itemID = "10003", .itemName = "GAUZE PAD 4X4", .listCost = 2, .packing = 1,
                    .averageCost = 2});
        stock("19", "10001", 100);
        stock("19", "10003", 50);
        stock("20", "10001", 5, "10002");
        stock("20", "10002", 0);
        addUser(c, {.locations = {"19", "20"}});

        addWithdrawalHeader(c, {.recordNumber = 1, .transDate = someDay(10), .transNum = "19-1"});
        addWithdrawalLine(c, {.recordNumber = 1, .lineNumber = 1, .itemID = "10001", .quantity = 10, .unitCost = 6});
        addWithdrawalLine(c, {.recordNumber = 1, .lineNumber = 2, .itemID = "10003", .quantity = 5, .unitCost = 2});
        addWithdrawalHeader(c, {.recordNumber = 2, .targetLocationID = "22", .transDate = someDay(11),
                                .transNum = "19-2"});
        addWithdrawalLine(c, {.recordNumber = 2, .itemID = "10003", .quantity = 3, .unitCost = 2});
        addWithdrawalHeader(c, {.recordNumber = 3, .locationID = "22", .targetLocationID = "19",
                                .transNum = "22-1"});
        addWithdrawalLine(c, {.recordNumber = 3, .itemID = "10003", .quantity = 1, .unitCost = 2});
        addWithdrawalHeader(c, {.recordNumber = 4, .transDate = someDay(9), .transNum = "19-0", .status = "P"});
        addWithdrawalLine(c, {.recordNumber = 4, .itemID = "10003", .quantity = 1, .unitCost = 2});
    }

    // An item's balance row, and the count that explains it on the stock card.
    void stock(const QString& location, const QString& item, double onHand, const QString& transCode = {}) {
        test_support::addInvent(db(), {.locationID = location, .itemID = item, .onHand = onHand,
                                       .transCode = transCode, .lastInventoryCount = countDay()});
        test_support::addStockCard(db(), {.locationID = location, .itemID = item, .transDate = countDay(),
                                          .quantity = onHand, .refNum = "COUNT", .summaryCode = "AD",
                                          .balance = onHand});
    }

    double onHand(const QString& location, const QString& item) {
        return db().scalar("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?", {location, item})
            .toDouble();
    }
    int count(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params).toInt(); }
    QString status(int record) {
        return db().scalar("SELECT COALESCE(Status, '') FROM tbInvWithdrawHeader WHERE RecordNumber = ?", {record})
            .toString();
    }
};

}  // namespace transfer_test
