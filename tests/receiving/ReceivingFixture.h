#pragma once

// A small hospital for the receiving tests: the pharmacy warehouse "19" (prefix "PW") and the
// ward "22", one supplier, and three items:
//   10001 PARACETAMOL BOX  packing 100, average cost 50, 100 on hand at "19" (counted on
//                          someDay(0) - 1 month), converting into 10002 there;
//   10002 PARACETAMOL TAB  the piece item, average cost 0.5, 0 on hand at "19";
//   10003 GAUZE PAD        no balance row anywhere.
// Documents are dated someDay() (2024-03-01 08:00).

#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <vector>

namespace receiving_test {

using test_support::someDay;

inline QDateTime openingCount() { return QDateTime(QDate(2024, 2, 1), QTime(8, 0)); }

struct LineSpec {
    const char* item;
    double quantity;
    double netCost = 1;
    int ads = 0;
};

class ReceivingTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        using namespace test_support;
        db::Connection& c = db();
        addSite(c);
        addLocation(c, {.locationID = "19", .rrPrefix = "PW"});
        addLocation(c, {.locationID = "22", .location = "MEDICAL WARD", .isWareHouse = 1});
        addSupplier(c);
        addUnit(c);
        addClassification(c);
        addItem(c, {.itemID = "10001", .itemName = "PARACETAMOL 500MG BOX", .listCost = 5000,
                    .packing = 100, .averageCost = 50});
        addItem(c, {.itemID = "10002", .itemName = "PARACETAMOL 500MG TABLET", .listCost = 0.6,
                    .packing = 1, .averageCost = 0.5});
        addItem(c, {.itemID = "10003", .itemName = "GAUZE PAD", .listCost = 12, .packing = 1,
                    .averageCost = 10});
        addInvent(c, {.itemID = "10001", .onHand = 100, .averageCost = 50, .transCode = "10002",
                      .lastInventoryCount = openingCount()});
        addStockCard(c, {.itemID = "10001", .transDate = openingCount(), .quantity = 100,
                         .refNum = "COUNT-1", .summaryCode = "AD", .balance = 100});
        addInvent(c, {.itemID = "10002", .onHand = 0, .averageCost = 0.5});
    }

public:
    using DatabaseTest::db;

    // An open document of record number `record` with the given lines.
    void addDocument(int record, const char* summaryCode, const std::vector<LineSpec>& lines,
                     int correction = 0, const char* transNum = "INV-1") {
        test_support::addReceivingHeader(
            db(), {.recordNumber = record, .summaryCode = summaryCode,
                   .rrNumber = QString::fromLatin1(summaryCode) == "PU" ? "New" : "",
                   .transNum = transNum, .correctionEntry = correction});
        int number = 0;
        for (const LineSpec& line : lines)
            test_support::addReceivingLine(db(), {.recordNumber = record, .lineNumber = ++number,
                                                  .itemID = line.item, .quantity = line.quantity,
                                                  .netCost = line.netCost, .listCost = line.netCost * 100,
                                                  .isADS = line.ads});
    }

    // Tags a line of the document for conversion, as the entry window's save does.
    void tagForConversion(int record, const char* sourceItem, double quantity) {
        db::insertRow(db(), QStringLiteral("tbinvItemTransfer"),
                      {{"RecordNumber", record},
                       {"SourceItem", sourceItem},
                       {"SourceLocation", "19"},
                       {"QtyTransferred", quantity},
                       {"ListCostSource", 5000},
                       {"ListCostRec", 50},
                       {"UserID", "ADMIN"}});
    }

    double number(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toDouble();
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params);
    }
    // The balance rule over the stock card equals OnHand for every balance row.
    void expectLedgerMatchesBalances() { test_support::expectLedgerMatchesBalances(db()); }

    double onHand(const char* item, const char* location = "19") {
        return number("SELECT OnHand FROM tbInvent WHERE ItemID = ? AND LocationID = ?", {item, location});
    }
};

}  // namespace receiving_test
