#include "SampleOrders.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "platform/core/Error.h"
#include "purchase_orders/OrderStates.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "support/RefusedWrites.h"

using namespace purchase_orders;

namespace {

using test_support::RefusedWrites;

PurchaseOrderLine line(const QString& item, int packs, int unitCost) {
    PurchaseOrderLine l;
    l.ItemID = item;
    l.Quantity = packs;
    l.Packing = 100;
    l.UnitCost = unitCost;
    l.TotalCost = packs * unitCost;
    l.NetAmount = packs * unitCost;
    l.UnitOfMeasureID = 1;
    l.WithVAT = "Y";
    l.StartDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    l.EndDate = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    return l;
}

// A new order of the pharmacy warehouse with two lines and one free item.
PurchaseOrder newOrder() {
    PurchaseOrder order;
    PurchaseOrderHeader& h = order.header;
    h.SupplierID = "1";
    h.OrderDate = QDateTime(QDate(2024, 4, 2), QTime(0, 0));
    h.LocationID = "19";
    h.Requisitioner = "E1001";
    h.TotalCost = 1500;
    h.Remarks = "DELIVER TO BLDG 'A'";
    h.TermsID = 2;
    h.CancelDate = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
    h.Footer = "O'NEIL; DROP TABLE tbInvPOHeader; --";
    h.isVat = true;
    h.isDelivered = true;
    h.ProcurementID = 2;
    h.Discount = 5;
    order.lines = {line("10001", 10, 100), line("10002", 5, 100)};
    order.freeGoods = {{"10003", inv::Decimal(2), inv::Decimal(40)}};
    return order;
}

class OrderSaveTest : public po_test::SampleOrdersTest {
protected:
    PurchaseOrder stored(qint64 record) {
        const auto order = loadPurchaseOrder(db(), record);
        EXPECT_TRUE(order.has_value()) << record;
        return order.value_or(PurchaseOrder{});
    }
};

TEST_P(OrderSaveTest, NewOrderGetsItsNumberAndKeepsEveryValue) {
    const SavedOrder saved = savePurchaseOrder(db(), newOrder(), {.employeeCode = "ADMIN"});
    EXPECT_EQ(saved.RecordNumber, 5);
    EXPECT_EQ(saved.PONumber, "PW-0005");  // the warehouse's prefix and the record number

    const PurchaseOrder order = stored(saved.RecordNumber);
    EXPECT_EQ(order.header.PONumber, "PW-0005");
    EXPECT_EQ(order.header.OrderStatus, "U");
    EXPECT_EQ(order.header.Remarks, "DELIVER TO BLDG 'A'");
    EXPECT_EQ(order.header.Footer, "O'NEIL; DROP TABLE tbInvPOHeader; --");
    EXPECT_TRUE(order.header.isVat);
    EXPECT_FALSE(order.header.isAccredited);
    EXPECT_TRUE(order.header.isDelivered);
    EXPECT_EQ(order.header.Discount, 5);
    EXPECT_EQ(order.header.ProcurementID, 2);
    EXPECT_EQ(order.header.TermsID, 2);
    EXPECT_EQ(order.header.CancelDate.date(), QDate(2024, 5, 2));
    ASSERT_EQ(order.lines.size(), 2u);
    EXPECT_EQ(order.lines[1].ItemID, "10002");
    EXPECT_EQ(order.lines[1].SequenceNumber, 2);
    EXPECT_EQ(order.lines[1].OrderStatus, "U");
    EXPECT_EQ(order.lines[1].EndDate.date(), QDate(2024, 3, 31));
    ASSERT_EQ(order.freeGoods.size(), 1u);
    EXPECT_EQ(order.freeGoods[0].TotalCost, inv::Decimal(40));
    EXPECT_EQ(db().scalar("SELECT EmployeeID FROM tbInvPOHeader WHERE RecordNumber = 5").toString(), "ADMIN");
}

// A typed number is kept; a number already used is refused inside the save, also when another
// workstation saved it since it was typed, and nothing of the refused order stays behind.
TEST_P(OrderSaveTest, TypedNumberIsUniqueAcrossWorkstations) {
    PurchaseOrder order = newOrder();
    order.header.PONumber = "EP-2024-17";
    EXPECT_EQ(savePurchaseOrder(db(), order, {.numberTyped = true}).PONumber, "EP-2024-17");

    const auto otherWorkstation = database().openAnother();
    EXPECT_THROW(savePurchaseOrder(*otherWorkstation, order, {.numberTyped = true}), inv::Error);
    order.header.PONumber = "PO-0001";
    EXPECT_THROW(savePurchaseOrder(db(), order, {.numberTyped = true}), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber > 5"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOFree WHERE PORecordNumber > 5"), 0);
}

// An edit replaces the lines and free goods and keeps what the entry window does not show.
TEST_P(OrderSaveTest, EditedOrderKeepsItsFlagsAndReplacesItsLines) {
    db().execute("UPDATE tbInvPOHeader SET Discount = 7, isDelivered = 1 WHERE RecordNumber = 3");
    PurchaseOrder order = stored(3);
    order.lines.erase(order.lines.begin());
    order.lines[0].Quantity = 9;
    order.freeGoods.clear();
    order.header.Remarks = "REVISED";
    const SavedOrder saved = savePurchaseOrder(db(), order, {});
    EXPECT_EQ(saved.RecordNumber, 3);
    EXPECT_EQ(saved.PONumber, "PO-0003");

    const PurchaseOrder after = stored(3);
    EXPECT_EQ(after.header.Remarks, "REVISED");
    EXPECT_TRUE(after.header.isVat);
    EXPECT_TRUE(after.header.isAccredited);
    EXPECT_TRUE(after.header.isDelivered);
    EXPECT_EQ(after.header.Discount, 7);
    ASSERT_EQ(after.lines.size(), 3u);
    EXPECT_EQ(after.lines[0].Quantity, inv::Decimal(9));
    EXPECT_EQ(after.lines[0].RIVRecordNumber, 1);
    EXPECT_TRUE(after.freeGoods.empty());
}

// An order received against, or held by a receiving report, since it was opened is not changed.
TEST_P(OrderSaveTest, EditOfAnOrderProcessedMeanwhileIsRefused) {
    PurchaseOrder order = stored(3);
    {
        db::Transaction receiving(db());
        holdLines(db(), 3, {2});
        receiving.commit();
    }
    order.header.Remarks = "TOO LATE";
    EXPECT_THROW(savePurchaseOrder(db(), order, {}), inv::Error);
    EXPECT_EQ(stored(3).header.Remarks, "");
    EXPECT_EQ(stored(3).lines.size(), 4u);
    EXPECT_THROW(savePurchaseOrder(db(), stored(4), {}), inv::Error);
}

// A requisition line removed since it was taken is not ordered: an order that takes it anew, or
// a line of it changed to another item, is refused and nothing of the order changes. The lines an
// order held already stay as they are, so its other changes are saved.
TEST_P(OrderSaveTest, RequisitionLineRemovedMeanwhileIsNotOrdered) {
    PurchaseOrder order = stored(3);
    const PurchaseOrderLine taken = order.lines[0];
    ASSERT_NE(taken.RIVSequenceNumber, 0);
    db().execute("DELETE FROM tbInvRIVDetails WHERE RecordNumber = ? AND SequenceNumber = ?",
                 {taken.RIVRecordNumber, taken.RIVSequenceNumber});
    PurchaseOrder anew = newOrder();
    anew.lines = {taken};
    EXPECT_THROW(savePurchaseOrder(db(), anew, {.employeeCode = "ADMIN"}), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), 4);
    PurchaseOrder changed = order;
    changed.lines[0].ItemID = changed.lines[0].RIVItemID = "10002";
    changed.header.Remarks = "TOO LATE";
    EXPECT_THROW(savePurchaseOrder(db(), changed, {}), inv::Error);
    EXPECT_EQ(stored(3).header.Remarks, "");

    order.header.Remarks = "STILL ORDERED";
    savePurchaseOrder(db(), order, {});
    EXPECT_EQ(stored(3).header.Remarks, "STILL ORDERED");
    ASSERT_EQ(stored(3).lines.size(), 4u);
    EXPECT_EQ(stored(3).lines[0].RIVSequenceNumber, taken.RIVSequenceNumber);
}

// A re-order takes over the old order's back-ordered line of the same item, and only that one,
// with the requisition line it was ordered for, also one removed from its requisition since.
TEST_P(OrderSaveTest, ReorderLinksOnlyTheBackOrderedLines) {
    db().execute("UPDATE tbInvPODetails SET RIVNumber = 'RIV-0001', RIVRecordNumber = 1, RIVSequenceNumber = 99, "
                 "RIVItemID = '10004' WHERE RecordNumber = 4 AND ItemID = '10004'");
    PurchaseOrder order = newOrder();
    order.lines = {line("10004", 2, 950), line("10001", 1, 850)};
    order.lines[0].RIVNumber = "RIV-0001";
    order.lines[0].RIVRecordNumber = 1;
    order.lines[0].RIVSequenceNumber = 99;
    order.lines[0].RIVItemID = "10004";
    const SavedOrder saved = savePurchaseOrder(db(), order, {.employeeCode = "ADMIN", .reorderOf = 4});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 4 AND RePONumber = ?",
                    {saved.RecordNumber}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 4 AND ItemID = '10004' "
                    "AND RePONumber = ?", {saved.RecordNumber}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RePONumber IS NOT NULL"), 1);
    EXPECT_TRUE(database::sp_Inv_ListforRePO(db(), "ADMIN").isEmpty());
    EXPECT_TRUE(database::sp_Inv_SearchREPODetails(db(), 4).isEmpty());

    // The same back order cannot be re-ordered twice.
    EXPECT_THROW(savePurchaseOrder(db(), order, {.employeeCode = "ADMIN", .reorderOf = 4}), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), 5);
}

// A failure after the header and lines were written leaves the old order as it was, and a new
// order leaves nothing.
TEST_P(OrderSaveTest, FailureMidSaveLeavesTheOldOrderWhole) {
    const PurchaseOrder before = stored(3);
    const RefusedWrites failing(db(), "tbInvPOFree", "INSERT");
    PurchaseOrder edited = before;
    edited.lines.resize(1);
    edited.header.Remarks = "HALF SAVED";
    EXPECT_THROW(savePurchaseOrder(db(), edited, {}), inv::Error);
    EXPECT_THROW(savePurchaseOrder(db(), newOrder(), {.employeeCode = "ADMIN"}), inv::Error);

    const PurchaseOrder after = stored(3);
    EXPECT_EQ(after.header.Remarks, before.header.Remarks);
    ASSERT_EQ(after.lines.size(), before.lines.size());
    for (size_t i = 0; i < after.lines.size(); ++i)
        EXPECT_EQ(after.lines[i].ItemID, before.lines[i].ItemID);
    EXPECT_EQ(after.freeGoods.size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber > 4"), 0);
}

TEST_P(OrderSaveTest, DeleteTakesTheWholeOrder) {
    EXPECT_EQ(deletePurchaseOrder(db(), 3), DeleteOutcome::Deleted);
    for (const char* table : {"tbInvPOHeader WHERE RecordNumber = 3", "tbInvPODetails WHERE RecordNumber = 3",
                              "tbInvPOFree WHERE PORecordNumber = 3"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails"), 3 + 4 + 2);
}

// Whatever the register showed, the database decides: an order received against, held by an
// open receiving report or complete is not deleted, nor are its lines; one already gone is missing.
TEST_P(OrderSaveTest, DeleteIsRefusedOnceTheOrderIsReceivedAgainst) {
    {
        db::Transaction receiving(db());
        holdLines(db(), 3, {1});
        postLines(db(), 3, {{1, 4}});
        receiving.commit();
    }
    for (const int record : {1, 2, 3, 4, 99}) {
        SCOPED_TRACE(record);
        const int lines = count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?", {record});
        EXPECT_EQ(deletePurchaseOrder(db(), record), record == 99 ? DeleteOutcome::Missing : DeleteOutcome::Processed);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?", {record}), lines);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), 4);
}

// Record numbers, quantities and packings past 16 bits.
TEST_P(OrderSaveTest, LargeNumbersWorkEverywhere) {
    test_support::addPOHeader(db(), {.recordNumber = 70000, .poNumber = "PO-70000"});
    test_support::addPOLine(db(), {.recordNumber = 70000, .poNumber = "PO-70000", .quantity = 65536,
                                   .packing = 40000});
    PurchaseOrder order = stored(70000);
    ASSERT_EQ(order.lines.size(), 1u);
    EXPECT_EQ(order.lines[0].Quantity, inv::Decimal(65536));
    EXPECT_EQ(order.lines[0].Packing, 40000);
    order.lines[0].Quantity = 100000;
    EXPECT_EQ(savePurchaseOrder(db(), order, {}).RecordNumber, 70000);
    EXPECT_EQ(stored(70000).lines[0].Quantity, inv::Decimal(100000));
    EXPECT_EQ(savePurchaseOrder(db(), newOrder(), {}).RecordNumber, 70001);
    EXPECT_EQ(deletePurchaseOrder(db(), 70000), DeleteOutcome::Deleted);
}

// Deleted elsewhere and a new order saved there, which takes the freed record number: a save
// of what was read before must not land on the new order.
TEST_P(OrderSaveTest, DeletedElsewhereAndItsRecordNumberTakenAgain) {
    const SavedOrder saved = savePurchaseOrder(db(), newOrder(), {.employeeCode = "E1001"});
    PurchaseOrder mine = stored(saved.RecordNumber);
    {
        auto other = database().openAnother();
        ASSERT_EQ(deletePurchaseOrder(*other, saved.RecordNumber), DeleteOutcome::Deleted);
        PurchaseOrder theirs = newOrder();
        theirs.header.Remarks = "THEIRS";
        ASSERT_EQ(savePurchaseOrder(*other, theirs, {.employeeCode = "E1001"}).RecordNumber, saved.RecordNumber);
    }
    mine.header.Remarks = "MINE";
    EXPECT_THROW(savePurchaseOrder(db(), mine, {.employeeCode = "E1001"}), inv::Error);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvPOHeader WHERE RecordNumber = ?", {saved.RecordNumber})
                  .toString()
                  .toStdString(),
              "THEIRS");
}

INVENTORY_INSTANTIATE_BACKENDS(OrderSaveTest);

}  // namespace
