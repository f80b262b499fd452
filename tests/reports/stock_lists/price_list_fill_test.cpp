/*
 * Checks the rows that reports::fillPriceList writes into tbInvRptPriceList for one location,
 * starting each test from the list fixture added in prepare. The tests compare the rows, in ItemID
 * order, with fixed expectations. They also run fills at the same time on separate connections,
 * and make a fill fail to see what it leaves behind.
 */
#include "reports/ListFixture.h"

#include "platform/core/Error.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"
#include "reports/stock_lists/StockListFills.h"

#include <atomic>
#include <thread>

using namespace reports_test;

namespace {

class PriceListFillTest : public test_support::DatabaseTest {
protected:
    void prepare() override { addListFixture(db()); }

    // The tests read these columns by position, 0 ItemID through 7 Packing, so their order must
    // stay as it is.
    static db::Recordset rows(db::Connection& c) {
        return c.open("SELECT ItemID, ItemName, ItemClassification, OnHand, PriceIn, PriceOut, Listcost, Packing "
                      "FROM tbInvRptPriceList ORDER BY ItemID");
    }
    static QStringList items(db::Connection& c) {
        const db::Recordset list = rows(c);
        QStringList ids;
        for (int row = 0; row < list.recordCount(); ++row)
            ids << list.valueAt(row, 0).toString();
        return ids;
    }
};

// Every item the location keeps whose status is 0 or null, with what the item master and its
// classification say of it: empty names and classification where a row is missing, list cost
// and packing left null.
TEST_P(PriceListFillTest, KeepsTheLocationsActiveItems) {
    // Item 99999 has no item master row, which is why expected row 5 has an empty name and
    // classification and a null list cost and packing.
    test_support::addInvent(db(), {.locationID = "19", .itemID = "99999", .onHand = 3, .sellingPriceIn = 7,
                                   .sellingPriceOut = 6});
    db().execute("UPDATE tbInvMaster SET ItemClassificationID = 'Z' WHERE ItemID = '10005'");
    // A null status must still count as active, which keeps 10004 in the list.
    db().execute("UPDATE tbInvent SET ItemStatus = NULL WHERE LocationID = '19' AND ItemID = '10004'");
    // The location is passed padded with spaces, yet the assertion below expects location 19's
    // rows.
    reports::fillPriceList(db(), " 19 ");
    const db::Recordset list = rows(db());
    ASSERT_EQ(items(db()), QStringList({"10001", "10002", "10003", "10004", "10005", "99999"}));
    const struct {
        int row;
        const char* name;
        const char* classification;
        double onHand, priceIn, priceOut;
        bool masterFigures;
    } expected[] = {{0, "PARACETAMOL 500MG TABLET", "MEDICINES", 50, 2.5, 1.875, true},
                    {4, "GAUZE PAD 4X4", "", 12, 4.4, 3.3, true},
                    {5, "", "", 3, 7, 6, false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(list.valueAt(e.row, 1).toString(), e.name);
        EXPECT_EQ(list.valueAt(e.row, 2).toString(), e.classification);
        EXPECT_DOUBLE_EQ(list.valueAt(e.row, 3).toDouble(), e.onHand);
        EXPECT_DOUBLE_EQ(list.valueAt(e.row, 4).toDouble(), e.priceIn);
        EXPECT_DOUBLE_EQ(list.valueAt(e.row, 5).toDouble(), e.priceOut);
        // Without a master row, list cost and packing must both be null.
        EXPECT_EQ(list.valueAt(e.row, 6).isNull(), !e.masterFigures);
        EXPECT_EQ(list.valueAt(e.row, 7).isNull(), !e.masterFigures);
    }
    // The next run, for another location, holds that location's rows only.
    reports::fillPriceList(db(), "20");
    EXPECT_EQ(items(db()), QStringList({"10001", "10002"}));
}

// Two workstations printing the price lists of two locations at the same time each print their
// own location's items; the shared table is never written.
TEST_P(PriceListFillTest, TwoWorkstationsPrintTheirOwnLocations) {
    std::atomic<int> wrong = 0;
    const auto workstation = [&](const QString& location, int expected) {
        // The exception is caught inside the thread because an exception escaping a std::thread
        // function calls std::terminate.
        try {
            auto c = database().openAnother();
            for (int i = 0; i < 10; ++i) {
                reports::fillPriceList(*c, location);
                // A count other than the location's own (5 for 19, 2 for 20) means the other
                // thread's rows showed through.
                if (items(*c).size() != qsizetype(expected))
                    ++wrong;
            }
        } catch (const inv::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    };
    std::thread a(workstation, QStringLiteral("19"), 5), b(workstation, QStringLiteral("20"), 2);
    a.join();
    b.join();
    EXPECT_EQ(wrong, 0);

    auto other = database().openAnother();
    // Both fills run before either report prints, so each report showing only its own location's
    // count means the two connections do not share rows.
    reports::fillPriceList(db(), "19");
    reports::fillPriceList(*other, "20");
    const auto print = [](db::Connection& c, const char* location) {
        auto shown = report::Report::open(QStringLiteral(INVENTORY_REPORTS_DIR "/rptPriceListAlpha.rpt"));
        shown->setConnection(&c);
        shown->parameters().setValues({QString::fromLatin1(location)});
        return shown->run()->text();
    };
    EXPECT_TRUE(print(db(), "PHARMACY WAREHOUSE").contains("5 items at PHARMACY WAREHOUSE"));
    EXPECT_TRUE(print(*other, "OUT-PATIENT PHARMACY").contains("2 items at OUT-PATIENT PHARMACY"));
    // A fresh third connection sees no rows at all after both fills.
    EXPECT_EQ(database().openAnother()->scalar("SELECT COUNT(*) FROM tbInvRptPriceList").toInt(), 0);
}

// A fill that fails throws and leaves the rows of the run before.
TEST_P(PriceListFillTest, FailedFillChangesNothing) {
    reports::fillPriceList(db(), "20");
    // The table is dropped through another connection so that the next fill on db() fails.
    database().openAnother()->executeScript("DROP TABLE tbInvClassification");
    EXPECT_THROW(reports::fillPriceList(db(), "19"), inv::Error);
    EXPECT_EQ(items(db()), QStringList({"10001", "10002"}));
}

// Instantiates the TEST_P cases of this fixture.
INVENTORY_INSTANTIATE_BACKENDS(PriceListFillTest);

}  // namespace
