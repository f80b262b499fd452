#pragma once

#include "platform/db/Connection.h"
#include "stock_movements/TransferStore.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QDir>
#include <QWidget>

// A small hospital for entering transfers:
//   locations "19" PHARMACY WAREHOUSE (keeps stock, no mark-up), "20" OUT-PATIENT PHARMACY (a
//   dispensing area with a 10% mark-up), "22" MEDICAL WARD (keeps no stock) and "23" SUPPLY
//   ROOM (a warehouse priced by the supply-price formula);
//   items "10001" (a box of 10 at list cost 50, average cost 5), which converts into "10002"
//   (one tablet at list cost 0.5) at the out-patient pharmacy, and "10003" (a gauze pad at 2,
//   ADS stock at the warehouse);
//   100 boxes and 50 pads at the warehouse; the user ADMIN works at "19" and "20".
namespace transfer_entry_test {

// A picture of a window for a look by eye, kept with the build.
using test_support::keepPicture;

class TransferEntryTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        using namespace test_support;
        db::Connection& c = db();
        addSite(c);
        addLocation(c, {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
        addLocation(c, {.locationID = "20", .location = "OUT-PATIENT PHARMACY", .isWareHouse = 1,
                        .isDispensingArea = 0, .markUp = 10});
        addLocation(c, {.locationID = "22", .location = "MEDICAL WARD", .isWareHouse = 1, .isDispensingArea = 1,
                        .allowOrder = 0});
        addLocation(c, {.locationID = "23", .location = "SUPPLY ROOM", .isDispensingArea = 1, .isPirvanPrice = 1});
        addSupplier(c);
        addUnit(c);
        addClassification(c);
        addItem(c, {.itemID = "10001", .itemName = "PARACETAMOL 500MG", .itemDesc = "BOX OF 10", .listCost = 50,
                    .packing = 10, .barCode = "4800001", .averageCost = 5});
        addItem(c, {.itemID = "10002", .itemName = "PARACETAMOL 500MG", .itemDesc = "TABLET", .listCost = 0.5,
                    .packing = 1, .averageCost = 0.4});
        addItem(c, {.itemID = "10003", .itemName = "GAUZE PAD 4X4", .itemDesc = "PIECE", .listCost = 2, .packing = 1,
                    .averageCost = 2});
        addInvent(c, {.locationID = "19", .itemID = "10001", .onHand = 100, .averageCost = 5});
        addInvent(c, {.locationID = "19", .itemID = "10003", .onHand = 50, .averageCost = 2, .isADSStock = 1,
                      .adsStock = 7});
        addInvent(c, {.locationID = "20", .itemID = "10001", .onHand = 0, .transCode = "10002"});
        addInvent(c, {.locationID = "20", .itemID = "10002", .onHand = 0});
        addUser(c, {.locations = {"19", "20"}});
    }

    // A transfer from the warehouse to the pharmacy as the entry window hands it over.
    static stock_movements::TransferDocument transfer(std::vector<stock_movements::TransferLine> lines = {},
                                                      const QString& documentNumber = QStringLiteral("T-1")) {
        stock_movements::TransferDocument document;
        document.header = {.recordNumber = 0, .locationID = "19", .targetLocationID = "20", .locationName = {},
                           .targetLocationName = {}, .transDate = QDateTime(QDate(2024, 3, 4), QTime(9, 30)),
                           .documentNumber = documentNumber, .correctionEntry = false};
        document.lines = std::move(lines);
        return document;
    }

    static stock_movements::TransferLine line(const QString& item, int quantity, const QString& unitCost) {
        stock_movements::TransferLine line;
        line.itemID = item;
        line.quantity = quantity;
        line.unitCost = *inv::Decimal::parse(unitCost);
        return line;
    }

    stock_movements::SavedTransfer save(const stock_movements::TransferDocument& document,
                                        const stock_movements::TransferSaveOptions& options = {}) {
        return stock_movements::saveTransfer(db(), document, options);
    }

    // Marks a transfer posted, as the register's posting does.
    void post(qint64 recordNumber) {
        db().execute("UPDATE tbInvWithdrawHeader SET Status = 'P' WHERE RecordNumber = ?", {recordNumber});
    }

    int count(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params).toInt(); }
    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
};

}  // namespace transfer_entry_test
