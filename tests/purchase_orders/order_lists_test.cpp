/*
 * Checks the purchase-order list procedures against the sample orders: how the register's four
 * boxes pick a procedure and what rows and order that procedure returns, which columns the header
 * list carries and whose locations it covers, and what the detail, re-order and free-goods
 * procedures return for one order. Every test here is parameterised and runs once per database
 * backend.
 */
#include "SampleOrders.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "purchase_orders/OrderRegisterList.h"

using purchase_orders::OrderListChoice;

namespace {

// The empty subclass gives the parameterised suite its own name, so the backend instantiation at
// the end runs only these tests.
class OrderListsTest : public po_test::SampleOrdersTest {};

// The four boxes choose the procedure; the procedure chooses the orders and their order.
TEST_P(OrderListsTest, ListModesAndSortingFollowTheBoxes) {
    // One more unprocessed order (with no state at all) whose number sorts first and whose
    // supplier sorts last.
    test_support::addPOHeader(db(), {.recordNumber = 5, .poNumber = "PO-0000A", .supplierID = "1"});
    using namespace database;
    // With no state at all, this order still counts as unprocessed: it appears in all three
    // unprocessed lists below.
    db().execute("UPDATE tbInvPOHeader SET OrderStatus = NULL WHERE RecordNumber = 5");
    // From the cases: the second box sends every choice to sp_Inv_ListforRePO; otherwise the first
    // box picks the unprocessed lists, the third sorts by PO number and the fourth by supplier,
    // and when both are ticked the PO number wins.
    const struct {
        OrderListChoice choice;
        purchase_orders::OrderListProcedure procedure;
        QStringList orders;
    } cases[] = {
        {{true, false, false, false}, sp_Inv_ListPOHeaderUnProcessed, {"PO-0002", "PO-0003", "PO-0000A"}},
        {{true, false, true, false}, sp_Inv_ListPOHeaderUnProcessed_ByPO, {"PO-0000A", "PO-0002", "PO-0003"}},
        {{true, false, false, true}, sp_Inv_ListPOHeaderUnProcessed_BySupplier, {"PO-0002", "PO-0003", "PO-0000A"}},
        {{true, false, true, true}, sp_Inv_ListPOHeaderUnProcessed_ByPO, {"PO-0000A", "PO-0002", "PO-0003"}},
        {{false, false, false, false}, sp_Inv_ListPOHeader, {"PO-0001", "PO-0002", "PO-0003", "PO-0004", "PO-0000A"}},
        {{false, false, true, false}, sp_Inv_ListPOHeader_ByPO, {"PO-0000A", "PO-0001", "PO-0002", "PO-0003", "PO-0004"}},
        {{false, false, false, true}, sp_Inv_ListPOHeader_BySupplier, {"PO-0002", "PO-0003", "PO-0000A", "PO-0001", "PO-0004"}},
        {{false, true, false, false}, sp_Inv_ListforRePO, {"PO-0004"}},
        {{true, true, true, true}, sp_Inv_ListforRePO, {"PO-0004"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        // The chosen procedure is compared and also called, so a right choice that returns the
        // wrong rows still fails.
        const purchase_orders::OrderListProcedure procedure = purchase_orders::orderListProcedure(c.choice);
        EXPECT_EQ(procedure, c.procedure);
        EXPECT_EQ(poNumbers(procedure(db(), "ADMIN")), c.orders);
    }
}

// The columns the register relies on, and only the orders of the user's locations.
TEST_P(OrderListsTest, RowsCarryRecordNumberNumberAndStateForTheUsersLocations) {
    // ADMIN sees every sample order; only the first ten of the twelve captions are pinned.
    db::Recordset rows = database::sp_Inv_ListPOHeader(db(), "ADMIN");
    ASSERT_EQ(rows.fieldCount(), 12);
    EXPECT_EQ(rows.captions().mid(0, 10),
              QStringList({"Rec. #", "Purchasing Dept.", "Supplier", "P.O. #", "Trans. Date",
                           "Total Cost", "SupplierID", "R.I.V #", "Remarks", "Status"}));
    // The fourth row is record 4, in status B, the only order the re-order list returns.
    rows.moveTo(3);
    EXPECT_EQ(rows.value(0).toInt(), 4);
    EXPECT_EQ(rows.value(1).toString(), "PHARMACY WAREHOUSE");
    EXPECT_EQ(rows.value(3).toString(), "PO-0004");
    EXPECT_EQ(rows.value(9).toString(), "B");

    // A user who has rights but only location 1 sees just PO-0002, and a user with no location
    // rows sees nothing.
    test_support::addUser(db(), {.employeeCode = "E9001", .rights = {"isPOTransaction"}});
    db().execute("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES (?, ?)", {"E9001", "1"});
    EXPECT_EQ(poNumbers(database::sp_Inv_ListPOHeader(db(), "E9001")), QStringList{"PO-0002"});
    EXPECT_TRUE(database::sp_Inv_ListPOHeader(db(), "NOBODY").isEmpty());
}

// The lines of an order, and of a re-order: only the back-ordered line, for what it still owes.
TEST_P(OrderListsTest, LinesOfAnOrderAndOfItsReorder) {
    // Order 3 has four lines; the checks read the recordset's current row.
    db::Recordset lines = database::sp_Inv_SearchPODetails(db(), 3);
    ASSERT_EQ(lines.recordCount(), 4);
    EXPECT_EQ(lines.text("PO #"), "PO-0003");
    EXPECT_EQ(lines.text("Description"), "AMOXICILLIN 500MG CAPSULE");
    EXPECT_EQ(lines.text("UnitOfMeasure"), "BOX");  // of 100 capsules, the unit it is bought in
    EXPECT_EQ(lines.number("Quantity"), 4);
    EXPECT_EQ(lines.text("RIVNumber"), "RIV-0001");

    // The re-order list of order 4 holds only item 10004, for quantity 2.
    db::Recordset reorder = database::sp_Inv_SearchREPODetails(db(), 4);
    ASSERT_EQ(reorder.recordCount(), 1);
    EXPECT_EQ(reorder.text("ItemID"), "10004");
    EXPECT_EQ(reorder.number("Quantity"), 2);

    db::Recordset free = database::sp_Inv_ListFree(db(), 3);
    ASSERT_EQ(free.recordCount(), 1);
    EXPECT_EQ(free.text("Code"), "10025");
    EXPECT_EQ(free.number("Qty"), 1);
    // With a quantity of 1, the unit cost and the total cost must be equal.
    EXPECT_EQ(free.number("Unit Cost"), free.number("Total Cost"));
}

INVENTORY_INSTANTIATE_BACKENDS(OrderListsTest);

}  // namespace
