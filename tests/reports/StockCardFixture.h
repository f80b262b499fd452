#pragma once

#include "domain/BalanceRule.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "reports/stock_card/StockCardData.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <memory>

namespace stock_card_test {

inline QDateTime day(int d, int hour = 8) { return QDateTime(QDate(2024, 3, d), QTime(hour, 0)); }

// The stock card of one box of amoxicillin ("10001") at the warehouse "19" over March 2024:
// a receipt, transfers out and in, a return, a transfer at the moment of a count that finds 10
// missing, a receipt back-dated before the count (written after it), sales of every kind with their credit memos, a credit-memo
// adjustment and a last transfer. Another item and another location have rows of their own on
// the same days. The signed-on user "ADMIN" holds the rights the test gives.
class StockCardFixture : public test_support::DatabaseTest {
protected:
    void prepare() override {
        using namespace test_support;
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        addSite(db());
        addLocation(db(), {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
        addLocation(db(), {.locationID = "20", .location = "EMERGENCY ROOM"});
        addSupplier(db(), {.supplierID = "1", .supplierName = "METRO DRUG"});
        addItem(db(), {.itemID = "10001", .itemName = "AMOXICILLIN 500MG", .itemDesc = "CAPSULE", .listCost = 12.5,
                       .packing = 100, .averageCost = 10});
        addItem(db(), {.itemID = "10002", .itemName = "GAUZE PAD", .itemDesc = "4X4", .packing = 1});
        addInvent(db(), {.locationID = "19", .itemID = "10001", .onHand = 60, .averageCost = 10});
        addInvent(db(), {.locationID = "19", .itemID = "10002", .onHand = 9});
        addInvent(db(), {.locationID = "20", .itemID = "10001", .onHand = 15});
        const struct {
            int day;
            int hour;
            const char* code;
            double quantity;
            double cost;
            const char* patient;  // patient type of a sale
            double selling;
            QVariant balance;     // what a count set
        } rows[] = {
            {1, 8, "PU", 100, 10, "", 0, {}},       {2, 8, "WD", 20, 10, "", 0, {}},
            {3, 8, "RT", 5, 10, "", 0, {}},         {4, 8, "RS", 10, 10, "", 0, {}},
            {5, 8, "WD", 2, 10, "", 0, {}},         // at the count's moment, written before it
            {5, 8, "AD", 70, 10, "", 0, 70},        {6, 8, "PH", 3, 10, "I", 60, {}},
            {7, 8, "PH", 2, 10, "O", 35, {}},       {8, 8, "CS", 4, 10, "O", 70, {}},
            {9, 8, "PC", 1, 10, "I", 20, {}},       {9, 9, "CC", 1, 10, "O", 17.5, {}},
            {10, 8, "CM", 65, 10, "", 0, 65},       {11, 8, "WD", 5, 10, "", 0, {}},
            {4, 12, "PU", 7, 11, "", 0, {}},  // back-dated before the count
        };
        for (const auto& r : rows)
            addStockCard(db(), {.locationID = "19", .itemID = "10001", .transDate = day(r.day, r.hour),
                                .quantity = r.quantity, .refNum = QStringLiteral("DOC-%1").arg(r.day),
                                .summaryCode = r.code, .netCost = r.cost,
                                .targetLocationID = QString::fromLatin1(r.code) == "PU" ||
                                                            QString::fromLatin1(r.code) == "RS"
                                                        ? "1"
                                                        : "20",
                                .balance = r.balance, .patientType = r.patient,
                                .sellingAmount = r.selling > 0 ? QVariant(r.selling) : QVariant(),
                                .accountNumber = *r.patient ? "ACC-77" : QString(),
                                .patientName = *r.patient ? "DELA CRUZ, JUAN" : QString(),
                                .clerk = *r.patient ? "CLK1" : QString()});
        addStockCard(db(), {.locationID = "19", .itemID = "10002", .transDate = day(6), .quantity = 9,
                            .summaryCode = "PU", .netCost = 2});
        addStockCard(db(), {.locationID = "20", .itemID = "10001", .transDate = day(2), .quantity = 20,
                            .summaryCode = "RT", .netCost = 10, .targetLocationID = "19"});
        addStockCard(db(), {.locationID = "20", .itemID = "10001", .transDate = day(3), .quantity = 5,
                            .summaryCode = "WD", .netCost = 10, .targetLocationID = "19"});
    }
    void TearDown() override {
        user_.reset();
        report::setReportsFolder(QString());
        DatabaseTest::TearDown();
    }

    void signOn(const QStringList& rights = {QStringLiteral("*")}) {
        test_support::addUser(db(), {.rights = rights, .locations = {"19", "20"}});
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        shell::gDeptAccess = QStringLiteral("A");
        shell::gDefaultLocation = QStringLiteral("19");
        session::current().gCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        session::current().gAddress1 = QStringLiteral("1 TEST STREET");
    }

    // The balance rule worked out directly, in C++, over every stock-card row of the item at
    // the location in ledger order: each row's id with the balance after it.
    std::vector<std::pair<qint64, inv::Decimal>> ruleBalances(const QString& item = "10001",
                                                              const QString& location = "19") {
        db::Recordset rows = db().open(
            "SELECT StockCardID, TransDate, SummaryCode, Quantity, Balance FROM tbInvStockCard "
            "WHERE LocationID = ? AND ItemID = ? ORDER BY TransDate, StockCardID",
            {location, item});
        std::vector<std::pair<qint64, inv::Decimal>> result;
        inv::Decimal balance;
        for (int i = 0; i < rows.recordCount(); ++i) {
            rows.moveTo(i);
            balance = domain::balanceAfter(
                balance, {.transDate = rows.dateTime("TransDate"),
                          .stockCardID = rows.value("StockCardID").toLongLong(),
                          .summaryCode = rows.text("SummaryCode").trimmed(),
                          .quantity = rows.decimal("Quantity"),
                          .balance = rows.decimal("Balance")});
            result.emplace_back(rows.value("StockCardID").toLongLong(), balance);
        }
        return result;
    }

private:
    std::unique_ptr<test_support::SignedOnUser> user_;
};

}  // namespace stock_card_test
