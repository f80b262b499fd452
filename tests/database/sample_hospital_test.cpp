#include "database/ledger/BalanceRule.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "database/procedures/RequisitionProcedures.h"
#include "database/sample/SampleHospital.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

using test_support::DatabaseTest;

namespace {

class SampleHospitalTest : public DatabaseTest {
protected:
    int count(const QString& sql, const db::Params& params = {}) {
        return db().scalar(sql, params).toInt();
    }
};

TEST_P(SampleHospitalTest, LoadsAPlausibleHospital) {
    test_support::addUser(db(), {.employeeCode = "E9001", .rights = {"isPU"}});
    database::loadSampleHospital(db());

    EXPECT_EQ(count("SELECT COUNT(*) FROM tbHospitalInfo"), 1);
    EXPECT_EQ(db().scalar("SELECT VAT FROM tbHospitalInfo").toDouble(), 12.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvLocation WHERE LocationID = ?", {"19"}), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvLocation"), 5);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvMaster"), 90);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvSupplier"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvClassification WHERE Starter = 1"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?", {"19"}), 40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status = 'P' AND PORecordNumber IS NOT NULL"), 2);
    // Receipts of every kind that comes without an order, posted.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT H.PU_ID) FROM tbInvRRHeader H JOIN tbInvPUType T ON T.PU_ID = H.PU_ID "
                    "WHERE H.Status = 'P' AND H.PORecordNumber IS NULL AND T.NeedsPO = 0"),
              4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status IS NULL"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvPOHeader WHERE OrderStatus = 'U'"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvRIVHeader"), 1);
    // Every item at a location has its opening count but the one a ward has run out of, and its
    // on hand is the last balance of its stock card.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvent a WHERE NOT EXISTS (SELECT 1 FROM tbInvStockCard s "
                    "WHERE s.SummaryCode = 'AD' AND s.LocationID = a.LocationID AND s.ItemID = a.ItemID "
                    "AND s.TransDate = a.LastInventoryCount)"),
              1);
    // The pharmacies' sales of every kind, with what the sales systems write, over months.
    for (const char* kind : {"SummaryCode = 'PH' AND PatientType = 'I'", "SummaryCode = 'PH' AND PatientType = 'O'",
                             "SummaryCode = 'CS'", "SummaryCode = 'PC'", "SummaryCode = 'CC'"})
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE %1 AND PatientName IS NOT NULL "
                                       "AND SellingAmount > 0 AND Clerk IS NOT NULL").arg(kind)),
                  3)
            << kind;
    const auto sold = [&](const char* order) {
        return db().open(QStringLiteral("SELECT TransDate FROM tbInvStockCard WHERE SummaryCode IN ('PH', 'CS') "
                                        "ORDER BY TransDate %1 LIMIT 1").arg(order))
            .dateTime("TransDate");
    };
    EXPECT_GE(sold("ASC").daysTo(sold("DESC")), 90);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvent a WHERE a.OnHand <> ("
                    "SELECT s.Balance FROM tbInvStockCard s WHERE s.LocationID = a.LocationID "
                    "AND s.ItemID = a.ItemID ORDER BY s.TransDate DESC, s.StockCardID DESC "
                    "LIMIT 1)"),
              0);
    test_support::expectLedgerMatchesBalances(db());
    // Users already on file may work in every location.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvUserLocation WHERE UserID = ?", {"E9001"}),
              count("SELECT COUNT(*) FROM tbInvLocation"));
}

// The For Order list of a supplier at the pharmacy warehouse: the warehouse's withdrawals of
// the past months make some of its items due for ordering, each in its unit of measure.
TEST_P(SampleHospitalTest, TheForOrderListOfASupplierProposesOrdersInTheirUnits) {
    database::loadSampleHospital(db());
    const QDate today = db().serverNow().date();
    db::Recordset list = database::sp_Inv_ForOrderList(db(), "19", "1", today.addMonths(-7), today.addMonths(-1));
    ASSERT_GT(list.recordCount(), 5);
    int due = 0;
    for (; !list.eof(); list.moveNext()) {
        SCOPED_TRACE(list.text("Code").toStdString());
        EXPECT_GT(list.number("Avg. Cons."), 0);
        EXPECT_FALSE(list.text("UOM").isEmpty());
        if (list.number("For Order") > 0)
            ++due;
    }
    EXPECT_GE(due, 3);
    EXPECT_LT(due, list.recordCount());  // not everything
}

// The history is received before it is issued: no running balance of any item at any location
// goes below nothing, from the first row of its stock card to the last.
TEST_P(SampleHospitalTest, NoBalanceOfTheStockCardGoesBelowNothing) {
    database::loadSampleHospital(db());
    const db::Recordset rows = db().open(
        QStringLiteral("SELECT LocationID, ItemID, TransDate, RunningBalance FROM (%1) R WHERE RunningBalance < 0")
            .arg(database::ledger::runningBalancesSql(QStringLiteral("s.StockCardID IS NOT NULL"))));
    for (int row = 0; row < std::min(rows.recordCount(), 5); ++row)
        ADD_FAILURE() << rows.valueAt(row, 0).toString().toStdString() << "/" << rows.valueAt(row, 1).toString().toStdString()
                      << " " << rows.valueAt(row, 2).toString().toStdString() << ": "
                      << rows.valueAt(row, 3).toString().toStdString();
    EXPECT_EQ(rows.recordCount(), 0);
    // Every stock-card receipt is a line of a posted receiving report.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard S WHERE S.SummaryCode = 'PU' AND NOT EXISTS (SELECT 1 "
                    "FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
                    "WHERE H.Status = 'P' AND D.RecordNumber = S.RRecordNumber AND D.ItemID = S.ItemID)"),
              0);
    test_support::expectLedgerMatchesBalances(db());
}

// The For Order chart of the pharmacy warehouse: one folder per generic, captioned with it, its
// brands under it; the items of no generic stand alone.
TEST_P(SampleHospitalTest, TheForOrderChartHasOneFolderPerGeneric) {
    database::loadSampleHospital(db());
    db::Recordset chart = database::sp_Inv_ListForOrder_By_GLCode(db(), "19");
    ASSERT_GT(chart.recordCount(), 40);
    QStringList folders;
    QSet<QString> generics;
    for (chart.moveFirst(); !chart.eof(); chart.moveNext()) {
        const QString generic =
            db().scalar("SELECT COALESCE(G.GenericName, '') FROM tbInvMaster M LEFT JOIN tbforGeneric G "
                        "ON G.GenericID = M.GenericID WHERE M.ItemID = ?", {chart.text("ItemID")}).toString();
        SCOPED_TRACE(chart.text("ItemID").toStdString());
        EXPECT_EQ(chart.number("WithGLCode") != 0, !generic.isEmpty());
        if (generic.isEmpty())
            continue;
        EXPECT_EQ(chart.text("Description"), generic);
        if (folders.isEmpty() || folders.last() != chart.text("GLCode"))
            folders << chart.text("GLCode");
        generics.insert(generic);
    }
    EXPECT_EQ(folders.size(), generics.size());
    EXPECT_EQ(QSet<QString>(folders.begin(), folders.end()).size(), folders.size());
}

// Orders, their receipts and the stock count one unit, the item's own: a receiving line
// delivers its order line's quantity unchanged at the order's cost of one unit, and a line
// received in part owes the rest.
TEST_P(SampleHospitalTest, OrdersReceiptsAndStockCountOneUnit) {
    database::loadSampleHospital(db());
    const QString received = "FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
                             "JOIN tbInvPODetails P ON P.RecordNumber = D.PORecordNumber "
                             "AND P.SequenceNumber = D.POSequenceNumber ";
    EXPECT_EQ(count("SELECT COUNT(*) " + received),
              count("SELECT COUNT(*) FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
                    "JOIN tbInvPUType T ON T.PU_ID = H.PU_ID WHERE T.NeedsPO = 1"));
    EXPECT_EQ(count("SELECT COUNT(*) " + received +
                    "WHERE D.QtyOrdered <> P.Quantity OR D.NetCost <> P.UnitCost OR D.Packing <> P.Packing "
                    "OR D.BackOrder <> D.QtyOrdered - D.Quantity"),
              0);
    // Posted, the line's received quantity is the order line's; open, the order line is held.
    EXPECT_GT(count("SELECT COUNT(*) " + received + "WHERE H.Status = 'P'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) " + received + "WHERE H.Status = 'P' AND D.Quantity <> P.QuantityRecv"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) " + received +
                    "WHERE H.Status IS NULL AND (D.Quantity <> P.Quantity OR P.OrderStatus <> 'X')"),
              0);
    const db::Recordset owed = db().open(
        "SELECT P.Quantity, P.QuantityRecv, P.BackOrder, D.Quantity AS Received FROM tbInvPODetails P "
        "JOIN tbInvRRDetails D ON D.PORecordNumber = P.RecordNumber AND D.POSequenceNumber = P.SequenceNumber "
        "WHERE P.OrderStatus = 'B'");
    ASSERT_EQ(owed.recordCount(), 1);
    EXPECT_EQ(owed.number("Quantity"), 4);
    EXPECT_EQ(owed.number("QuantityRecv"), 2);
    EXPECT_EQ(owed.number("Received"), 2);
    EXPECT_EQ(owed.number("BackOrder"), 2);
    // The stock card's receipts are the receiving lines' quantities, at the same cost.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard S JOIN tbInvRRDetails D "
                    "ON D.RecordNumber = S.RRecordNumber AND D.ItemID = S.ItemID "
                    "WHERE S.SummaryCode = 'PU' AND (S.Quantity <> D.Quantity OR S.NetCost <> D.NetCost)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'PU'"),
              count("SELECT COUNT(*) FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
                    "WHERE H.Status = 'P'"));
}

TEST_P(SampleHospitalTest, FillsOnlyTheEmptyPartsOfAnExistingSiteRow) {
    test_support::addSite(db(), {.company = "", .vat = 10});
    database::loadSampleHospital(db());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbHospitalInfo"), 1);
    EXPECT_FALSE(db().scalar("SELECT Company FROM tbHospitalInfo").toString().isEmpty());
    EXPECT_EQ(db().scalar("SELECT VAT FROM tbHospitalInfo").toDouble(), 10.0);
}

TEST_P(SampleHospitalTest, RefusesADatabaseThatHoldsData) {
    test_support::addLocation(db());
    EXPECT_THROW(database::loadSampleHospital(db()), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvMaster"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvLocation"), 1);
}

INVENTORY_INSTANTIATE_BACKENDS(SampleHospitalTest);

class SampleWithoutSchemaTest : public DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
};

TEST_P(SampleWithoutSchemaTest, RefusesADatabaseWithoutSchema) {
    EXPECT_THROW(database::loadSampleHospital(db()), inv::Error);
}

INVENTORY_INSTANTIATE_BACKENDS(SampleWithoutSchemaTest);

}  // namespace
