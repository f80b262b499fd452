#include "RequisitionFixture.h"

#include "business/clsForOrderCollection.h"
#include "platform/core/Error.h"
#include "purchase_orders/OrderEntrySave.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "purchase_orders/RequisitionLineEditing.h"
#include "purchase_orders/RequisitionOrderLines.h"
#include "purchase_orders/RequisitionPickerRows.h"
#include "requisitions/RequisitionStore.h"
#include "support/Decimals.h"

#include <functional>

namespace {

using namespace purchase_orders;
using requisitions::Requisition;
using Line = requisitions::RequisitionLine;
using test_support::dec;

// Two workstations: B (the test's own connection) takes requisition lines into orders through
// the requisition picker, A edits the requisition meanwhile on a connection of its own.
class RequisitionLineHoldTest : public po_test::RequisitionFixture {
protected:
    void prepare() override {
        RequisitionFixture::prepare();
        a_ = database().openAnother();
    }
    void TearDown() override {
        a_.reset();
        RequisitionFixture::TearDown();
    }

    db::Connection& a() { return *a_; }

    // A new order of the supplier with the one picker row of the requisition (RIV-0001 unless
    // another is named, as the picker lists it) of that item, ticked alone.
    PurchaseOrder orderTaking(const QString& supplier, const QString& item,
                              const database::DocumentKey& requisition = {1}, const QString& rivNumber = "RIV-0001") {
        std::vector<RequisitionPickerRow> rows = loadRequisitionRows(
            db(), QString::number(requisition.recordNumber), {.supplierID = supplier, .locationID = "19"});
        for (RequisitionPickerRow& row : rows)
            row.setTicked(!row.isGeneric() && row[riv_line::Code] == item);
        business::clsForOrderCollection handOver;
        handOverTickedRows(rows, requisition.recordNumber, QDateTime::currentDateTime(), handOver);
        EXPECT_EQ(handOver.Count(), 1) << item.toStdString();
        PurchaseOrder order;
        order.header.SupplierID = supplier;
        order.header.LocationID = "19";
        order.header.OrderDate = on(4, 1);
        if (handOver.Count() == 1)
            order.lines = orderLines({pickedLine(handOver.Item(1), rivNumber, requisition)});
        return order;
    }

    // A saves RIV-0001 with a change.
    void changeRequisition(const std::function<void(Requisition&)>& change) {
        Requisition requisition = *requisitions::loadRequisition(a(), 1);
        change(requisition);
        requisitions::saveRequisition(a(), requisition, "ADMIN", "");
    }

    QString saveRefusal(const PurchaseOrder& order) {
        try {
            savePurchaseOrder(db(), order, {.employeeCode = "ADMIN"});
        } catch (const inv::Error& error) {
            return error.description();
        }
        return {};
    }

    int orderLineCount() { return db().scalar("SELECT COUNT(*) FROM tbInvPODetails").toInt(); }

private:
    std::unique_ptr<db::Connection> a_;
};

// Requisition line 1 of RIV-0001 is its second (line 2, AMOXIPEN 20002, 5 asked); line 4 SYRINGE
// (10002) asks for 3; line 5 is the generic AMOXICILLIN (G1), 2 asked, which BETA PHARMA answers
// with its brand MOXYL (20004).
struct HoldCase {
    const char* what;
    const char* supplier;
    const char* item;  // the picked row
    int line;          // the requisition line A changes, by its place
    void (*change)(Line&);
    QString refusal;  // empty: the order is saved
};

// An order saves a requisition line only as it took it: another item (not a brand of the line's
// generic) or less asked for since is refused, naming the requisition and the line, and nothing
// of the order is written; a line raised or changed in its other cells, or asking for another
// brand of the generic the ordered item belongs to, is ordered.
TEST_P(RequisitionLineHoldTest, AnOrderTakesARequisitionLineOnlyAsItWas) {
    const QString changed = QStringLiteral("R.I.V. # RIV-0001 has been changed meanwhile: ");
    const HoldCase cases[] = {
        {"item changed", "2", "10002", 4, [](Line& l) { l.itemID = "10001"; },
         changed + "its line 4 (SYRINGE) asks for another item than 10002 now. Take its lines again."},
        {"quantity lowered", "2", "10002", 4, [](Line& l) { l.qty = dec("2"); },
         changed + "its line 4 (SYRINGE) asks for 2 now instead of 3. Take its lines again."},
        {"generic line made an item's", "2", "20004", 5,
         [](Line& l) {
             l.itemID = "10002";
             l.generic = false;
         },
         changed + "its line 5 (AMOXICILLIN) asks for another item than 20004 now. Take its lines again."},
        {"generic line lowered", "2", "20004", 5, [](Line& l) { l.qty = dec("1.5"); },
         changed + "its line 5 (AMOXICILLIN) asks for 1.5 now instead of 2. Take its lines again."},
        {"quantity raised, remarks changed", "2", "10002", 4,
         [](Line& l) {
             l.qty = dec("4");
             l.remarks = "URGENT";
         },
         ""},
        {"another brand of the same generic asked for", "1", "20002", 2, [](Line& l) { l.itemID = "20003"; }, ""},
    };
    const Requisition original = *requisitions::loadRequisition(db(), 1);
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PurchaseOrder order = orderTaking(c.supplier, c.item);
        changeRequisition([&](Requisition& r) { c.change(r.lines.at(c.line - 1)); });
        const int lines = orderLineCount();
        EXPECT_EQ(saveRefusal(order), c.refusal);
        EXPECT_EQ(orderLineCount(), c.refusal.isEmpty() ? lines + 1 : lines);
        // Back to the fixture's requisition, with no new order on it.
        db().execute("DELETE FROM tbInvPODetails WHERE RecordNumber > 3");
        db().execute("DELETE FROM tbInvPOHeader WHERE RecordNumber > 3");
        changeRequisition([&](Requisition& r) { r.lines = original.lines; });
    }
    // A line gone since it was taken.
    const PurchaseOrder order = orderTaking("2", "10002");
    changeRequisition([](Requisition& r) { r.lines.erase(r.lines.begin() + 3); });
    EXPECT_EQ(saveRefusal(order),
              changed + "a line of it that this order takes is no longer there. Take its lines again.");
}

// Two workstations may both order one pending line, together more than it asks for. The
// requisition is then still saved as it stands or raised; lowered below what is on order it is
// refused, naming both orders.
TEST_P(RequisitionLineHoldTest, ALineOrderedTwiceStaysSaveable) {
    const PurchaseOrder first = orderTaking("2", "10002");
    const PurchaseOrder second = orderTaking("2", "10002");
    const SavedOrder one = savePurchaseOrder(a(), first, {.employeeCode = "ADMIN"});
    const SavedOrder two = savePurchaseOrder(db(), second, {.employeeCode = "ADMIN"});
    ASSERT_EQ(db().scalar("SELECT SUM(Quantity) FROM tbInvPODetails WHERE RIVRecordNumber = 1 "
                          "AND RIVSequenceNumber = 4").toInt(),
              6);

    EXPECT_NO_THROW(changeRequisition([](Requisition& r) { r.header.purpose = "UNCHANGED LINES"; }));
    EXPECT_NO_THROW(changeRequisition([](Requisition& r) { r.lines[3].qty = dec("4"); }));
    try {
        changeRequisition([](Requisition& r) { r.lines[3].qty = dec("3"); });
        ADD_FAILURE() << "lowered below what is on order";
    } catch (const inv::Error& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The quantity of R.I.V. # RIV-0001 line 4 (SYRINGE) can not be less than 6, the "
                                 "quantity already on purchase orders %1, %2.")
                      .arg(one.PONumber, two.PONumber));
    }
    EXPECT_EQ(requisitions::loadRequisition(db(), 1)->lines[3].qty, dec("4"));
}

// The order took the lines of a requisition that another workstation then deleted, and a third
// saved a new requisition that took its record number, and with it its number, asking for the
// same item: the order is refused, and orders nothing of the requisition no one picked from.
TEST_P(RequisitionLineHoldTest, AnOrderOfARequisitionDeletedAndReplacedMeanwhileIsRefused) {
    Requisition asked;
    asked.header.locationID = "19";
    asked.header.rivDate = on(3, 20);
    asked.header.requisitionerID = "ADMIN";
    asked.lines = {Line{database::RIVLine{.itemID = "10002", .description = "SYRINGE", .packing = dec("1"),
                                          .qty = dec("3")}}};
    const requisitions::SavedRequisition taken = requisitions::saveRequisition(a(), asked, "ADMIN", "");
    const PurchaseOrder order =
        orderTaking("2", "10002", {taken.recordNumber, taken.saveStamp.first}, taken.rivNumber);
    ASSERT_EQ(order.lines.size(), 1u);

    ASSERT_EQ(requisitions::deleteRequisition(a(), taken.recordNumber, "ADMIN"), requisitions::DeleteOutcome::Deleted);
    const std::unique_ptr<db::Connection> third = database().openAnother();
    const requisitions::SavedRequisition replacing = requisitions::saveRequisition(*third, asked, "ADMIN", "");
    ASSERT_EQ(replacing.recordNumber, taken.recordNumber);
    ASSERT_EQ(replacing.rivNumber, taken.rivNumber);

    const int lines = orderLineCount();
    EXPECT_EQ(saveRefusal(order), QStringLiteral("R.I.V. # %1 was deleted on another workstation meanwhile. Take its "
                                                 "lines again.")
                                      .arg(taken.rivNumber));
    EXPECT_EQ(orderLineCount(), lines);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvPODetails WHERE RIVRecordNumber = ?", {taken.recordNumber}).toInt(),
              0);
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionLineHoldTest);

}  // namespace
