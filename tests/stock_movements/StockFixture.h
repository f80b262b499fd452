/*
 * Builds a small test database with sites, locations, items, inventory rows and a signed-on user,
 * and sets the shared session and shell values that the stock windows read. Tests then record
 * movements with post(), which writes a stock-card row and moves on-hand stock the way posting
 * does. They read results through decimal(), onHand() and count(). TearDown drops the user and
 * clears the reports folder before the base class tears down the database.
 */
#pragma once

#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace stock_test {

// A day of the fixture's stock card.
inline QDateTime day(int d, int hour = 8, int minute = 0, int second = 0) {
    // Only the day of the month varies; for example, day(5, 14, 30) gives 2024-03-05 14:30:00.
    return QDateTime(QDate(2024, 3, d), QTime(hour, minute, second));
}

// A small hospital for the corrections: the warehouse "19" and the emergency room "20", a box
// of paracetamol ("10001", 100 tablets a box) that converts into tablets ("10002") at the
// warehouse, and a signed-on user "ADMIN" who may work at both locations.
class StockFixture : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        using namespace test_support;
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        addSite(db());
        addLocation(db(), {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
        addLocation(db(), {.locationID = "20", .location = "EMERGENCY ROOM"});
        addItem(db(), {.itemID = "10001", .itemName = "PARACETAMOL 500MG BOX", .itemDesc = "BIOGESIC",
                       .packing = 100, .averageCost = 150});
        addItem(db(), {.itemID = "10002", .itemName = "PARACETAMOL 500MG TABLET", .itemDesc = "BIOGESIC",
                       .packing = 1, .averageCost = 1.5});
        // Only the warehouse row of the box has a TransCode, so the emergency-room row of "10001"
        // has no conversion.
        addInvent(db(), {.locationID = "19", .itemID = "10001", .averageCost = 150, .transCode = "10002"});
        addInvent(db(), {.locationID = "19", .itemID = "10002", .averageCost = 1.5});
        addInvent(db(), {.locationID = "20", .itemID = "10001", .averageCost = 150});
        addUser(db(), {.locations = {"19", "20"}});
        // The user is held for the whole test and released first in TearDown.
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        shell::gDeptAccess = QStringLiteral("A");
        shell::gDefaultLocation = QStringLiteral("19");
        session::current().gCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        session::current().gAddress1 = QStringLiteral("1 TEST STREET");
    }
    void TearDown() override {
        user_.reset();
        // The folder is cleared so that a later test does not inherit it.
        report::setReportsFolder(QString());
        DatabaseTest::TearDown();
    }

    // A posted movement: its stock-card row, and the on-hand quantity moved as posting does.
    void post(const QString& code, double quantity, const QDateTime& when, const QString& item = "10001",
              const QString& location = "19") {
        test_support::addStockCard(db(), {.locationID = location, .itemID = item, .transDate = when,
                                          .quantity = quantity, .summaryCode = code});
        // Codes PU, RT, PC and CC add stock and every other code subtracts it, so post("IS", 5,
        // day(2)) lowers OnHand by 5.
        const int sign = QStringList{"PU", "RT", "PC", "CC"}.contains(code) ? 1 : -1;
        // A null OnHand counts as 0. A movement dated at or before the item's LastInventoryCount
        // still gets its stock-card row but leaves OnHand unchanged.
        db().execute("UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + ? WHERE LocationID = ? AND ItemID = ? "
                     "AND (LastInventoryCount IS NULL OR LastInventoryCount < ?)",
                     {sign * quantity, location, item, when});
    }

    inv::Decimal decimal(const QString& sql, const db::Params& params = {}) {
        // Rounding half-even to 5 places removes floating-point noise, so a stored
        // 0.30000000000000004 compares equal to 0.3.
        return inv::Decimal::fromDouble(db().scalar(sql, params).toDouble()).roundedHalfEven(5);
    }
    inv::Decimal onHand(const QString& item = "10001", const QString& location = "19") {
        return decimal("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?", {location, item});
    }
    int count(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params).toInt(); }

    static inv::Decimal dec(const char* text) { return *inv::Decimal::parse(QString::fromLatin1(text)); }

private:
    std::unique_ptr<test_support::SignedOnUser> user_;
};

using test_support::activate;
using test_support::enter;
using test_support::keepPicture;

}  // namespace stock_test
