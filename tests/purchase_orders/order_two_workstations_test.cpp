/*
 * Checks that saving a purchase order read before another workstation changed it cannot overwrite
 * that other workstation's order. A second connection stands in for the other workstation. It
 * deletes the order and saves a new one, which takes the same record number. The stale copy's save
 * must then fail and leave the other order's remarks in place.
 */
#include "SampleOrders.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "platform/core/Error.h"
#include "purchase_orders/OrderStates.h"
#include "purchase_orders/PurchaseOrderStore.h"

using namespace purchase_orders;

namespace {


// Each line is 100 units per pack, and its total and net are packs times unit cost: 10 packs at
// 100 gives 1000.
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
    // 1500 is the sum of the two lines, 1000 + 500.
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

class OrderTwoWorkstations   : public po_test::SampleOrdersTest {
protected:
    // A missing order is recorded as a failure but returns an empty order, so the test still
    // reaches its later checks.
    PurchaseOrder stored(qint64 record) {
        const auto order = loadPurchaseOrder(db(), record);
        EXPECT_TRUE(order.has_value()) << record;
        return order.value_or(PurchaseOrder{});
    }
};

// Deleted elsewhere and a new order saved there, which takes the freed record number: a save
// of what was read before must not land on the new order.
TEST_P(OrderTwoWorkstations, DeletedElsewhereAndItsRecordNumberTakenAgain) {
    const SavedOrder saved = savePurchaseOrder(db(), newOrder(), {.employeeCode = "E1001"});
    PurchaseOrder mine = stored(saved.RecordNumber);
    {
        // The scope ends the other connection before this one saves again.
        auto other = database().openAnother();
        ASSERT_EQ(deletePurchaseOrder(*other, saved.RecordNumber), DeleteOutcome::Deleted);
        PurchaseOrder theirs = newOrder();
        theirs.header.Remarks = "THEIRS";
        // The freed record number is handed out again, so only something other than the record
        // number can tell the two orders apart.
        ASSERT_EQ(savePurchaseOrder(*other, theirs, {.employeeCode = "E1001"}).RecordNumber, saved.RecordNumber);
    }
    mine.header.Remarks = "MINE";
    // The copy read before the delete is refused rather than written over the new order.
    EXPECT_THROW(savePurchaseOrder(db(), mine, {.employeeCode = "E1001"}), inv::Error);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvPOHeader WHERE RecordNumber = ?", {saved.RecordNumber})
                  .toString()
                  .toStdString(),
              "THEIRS");
}

INVENTORY_INSTANTIATE_BACKENDS(OrderTwoWorkstations);

}  // namespace
