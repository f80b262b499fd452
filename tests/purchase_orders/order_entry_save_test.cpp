/*
 * Tests saving purchase orders through saveOrderEntry on each database backend, plus the pure
 * checks that run on the entry texts before a save. Each parameterised test builds OrderLine rows
 * and a HeaderEntry of raw box texts, turns them into a PurchaseOrder with orderLines and then
 * orderHeader, and saves it on the signed-on user's connection. Results are read back with
 * loadPurchaseOrder, direct queries and the newest audit-log text. A refused save must throw
 * inv::Error, leave the header count as it was and log a text ending in "failed". New orders are
 * expected above record 4, the highest record the sample orders use.
 */
#include "SampleOrders.h"
#include "platform/core/Error.h"
#include "purchase_orders/OrderEntryChecks.h"
#include "purchase_orders/OrderEntrySave.h"
#include "purchase_orders/OrderStates.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "support/Decimals.h"
#include "support/SignedOn.h"


namespace {

using namespace purchase_orders;
using test_support::dec;

// A line typed in the entry window ("+"), packing 10, by minimum stock.
OrderLine typedLine(const char* item, const char* units, const char* cost, const char* discount = "0",
                    const char* vat = "") {
    // Fills every field the save stores, so the readback can compare packing 10, delivery time
    // 1.5, unit 1 and the start date for a typed line.
    OrderLine l;
    l.added = true;
    l.itemID = item;
    l.units = dec(units);
    l.cost = dec(cost);
    l.packing = dec("10");
    l.discount = dec(discount);
    l.withVAT = vat;
    l.uomID = 1;
    l.startDate = QDate(2024, 1, 15);
    l.endDate = QDate(2024, 6, 30);
    l.minOrAvg = true;
    l.deliveryTime = dec("1.5");
    return l;
}

// A line of a stored order: chosen, not added here.
OrderLine chosenLine(OrderLine l) {
    // Clearing added matters: a chosen line stands for one already on a stored order, which is how
    // the edit and re-order tests pass their lines.
    l.added = false;
    l.chosen = true;
    return l;
}

class OrderEntrySaveTest : public po_test::SampleOrdersTest {
protected:
    void prepare() override {
        // The base prepare runs first so the database exists before the signed-on user reads its
        // settings.
        SampleOrdersTest::prepare();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("BUYER"), QStringLiteral("00"));
    }
    void TearDown() override {
        // The user is dropped before the base fixture's teardown, so its connection does not
        // outlive the database it was opened on.
        user_.reset();
        SampleOrdersTest::TearDown();
    }

    // Raw texts as the window would pass them on: a padded supplier code, an apostrophe and a
    // trailing space in Remarks, and ids placed after runs of spaces in the terms, procurement and
    // currency entries. The first test checks that they come out as SupplierID "1", Remarks with a
    // backquote and no trailing space, TermsID 2, ProcurementID 3, CurrencyID 0 and Discount 5
    // from "5_", while Footer keeps its apostrophes.
    HeaderEntry header() const {
        HeaderEntry h;
        h.PONumber = "New";
        h.SupplierCode = " 1 ";
        h.OrderDate = QDate(2024, 7, 1);
        h.LocationID = "19";
        h.Requisitioner = "E1002";
        h.RIVDate = QDate(2024, 7, 1);
        h.Remarks = "DOCTOR'S ORDER ";
        h.TermsEntry = "NET 30 DAYS" + QString(100, ' ') + "2";
        h.CancelDate = QDate(2024, 8, 1);
        h.Footer = "Deliver to the 'back' door";
        h.VAT = true;
        h.Delivered = true;
        h.ProcurementEntry = "SHOPPING" + QString(200, ' ') + "3";
        h.CurrencyEntry = "Philippine Peso " + QString(200, ' ') + "0";
        h.Discount = "5_";
        h.InvoiceNumber = "SI-1";
        return h;
    }

    // The lines are converted first because orderHeader takes them to work out the header, for
    // example the total of 46 below. Every save carries the same single free-goods row, item 10010
    // with 2 and 50, so the readback can tell that free goods were written.
    SavedOrder save(SaveKind kind, const std::vector<OrderLine>& lines, const HeaderEntry& entry,
                    qint64 recordNumber = 0, const ReorderOf& old = {}) {
        PurchaseOrder order;
        order.lines = orderLines(lines);
        order.header = orderHeader(entry, kind, recordNumber, order.lines);
        order.freeGoods = {{"10010", dec("2"), dec("50")}};
        return saveOrderEntry(user_->connection(), kind, order, old, QStringLiteral("ADMIN"));
    }

    // This is the newest user-log entry by LogID. Each save, whether it succeeds or fails, is
    // expected to leave its text here.
    QString lastAudit() {
        return db().scalar("SELECT ActionText FROM tbInvUserLog ORDER BY LogID DESC LIMIT 1").toString();
    }

    std::unique_ptr<test_support::SignedOnUser> user_;
};

// A new order by hand: the database makes its number; the header carries what the boxes held
// and the total of the lines that take part; each line's total and net agree with its figures.
TEST_P(OrderEntrySaveTest, NewOrderWithAMadeNumber) {
    OrderLine listed;  // neither added nor chosen
    listed.itemID = "10005";
    listed.units = dec("9");
    listed.cost = dec("1");
    const std::vector<OrderLine> grid = {typedLine("10001", "3", "10.5", "10", "Y"), typedLine("10004", "2", "7.25"),
                                         listed};
    const SavedOrder saved = save(SaveKind::NewMadeNumber, grid, header());
    // A record above 4 and a number other than the "New" placeholder show that the database made
    // both.
    ASSERT_GT(saved.RecordNumber, 4);
    EXPECT_NE(saved.PONumber, "New");
    EXPECT_EQ(lastAudit(), "Save New PO# = " + saved.PONumber);

    const std::optional<PurchaseOrder> order = loadPurchaseOrder(db(), saved.RecordNumber);
    ASSERT_TRUE(order);
    const PurchaseOrderHeader& h = order->header;
    EXPECT_EQ(h.PONumber, saved.PONumber);
    EXPECT_EQ(h.SupplierID, "1");
    EXPECT_EQ(h.LocationID, "19");
    EXPECT_EQ(h.Requisitioner, "E1002");
    EXPECT_EQ(h.TotalCost, dec("46"));  // 31.5 + 14.5; the third line takes no part
    EXPECT_EQ(h.Remarks, "DOCTOR`S ORDER");
    EXPECT_EQ(h.Footer, "Deliver to the 'back' door");
    EXPECT_EQ(h.TermsID, 2);
    EXPECT_EQ(h.ProcurementID, 3);
    EXPECT_EQ(h.CurrencyID, 0);
    EXPECT_EQ(h.Discount, 5);
    EXPECT_TRUE(h.isVat);
    EXPECT_FALSE(h.isAccredited);
    EXPECT_TRUE(h.isDelivered);
    EXPECT_EQ(h.OrderDate.date(), QDate(2024, 7, 1));
    EXPECT_EQ(h.CancelDate.date(), QDate(2024, 8, 1));
    EXPECT_EQ(h.InvoiceNumber, "SI-1");
    EXPECT_EQ(h.OrderStatus, "U");

    // Only the two added lines are stored.
    ASSERT_EQ(order->lines.size(), 2u);
    const PurchaseOrderLine& first = order->lines[0];
    EXPECT_EQ(first.ItemID, "10001");
    EXPECT_EQ(first.Quantity, dec("3"));
    EXPECT_EQ(first.Packing, dec("10"));
    EXPECT_EQ(first.UnitCost, dec("10.5"));
    EXPECT_EQ(first.TotalCost, dec("31.5"));
    EXPECT_EQ(first.Discount, dec("10"));
    // Net is 31.5 less the 10 discount: 31.5 × 0.9 = 28.35.
    EXPECT_EQ(first.NetAmount, dec("28.35"));
    EXPECT_EQ(first.WithVAT, "Y");
    EXPECT_TRUE(first.MinimumOrAverage);
    EXPECT_EQ(first.DownTime, dec("1.5"));
    EXPECT_EQ(first.StartDate.date(), QDate(2024, 1, 15));
    EXPECT_EQ(first.UnitOfMeasureID, 1);
    EXPECT_EQ(first.RIVRecordNumber, 0);
    // This line has no discount, so its net equals its total, 2 × 7.25 = 14.5.
    EXPECT_EQ(order->lines[1].NetAmount, dec("14.5"));
    ASSERT_EQ(order->freeGoods.size(), 1u);
    EXPECT_EQ(order->freeGoods[0].ItemID, "10010");

    // Receiving can take its lines.
    db::Transaction receiving(db());
    // Holding sequence numbers 1 and 2 shows that the saved lines are numbered from 1 and can be
    // taken by receiving.
    EXPECT_NO_THROW(holdLines(db(), saved.RecordNumber, {1, 2}));
    receiving.commit();
}

// A typed number is kept, and refused when another order has it in any case: nothing is saved
// then and the audit says the save failed.
TEST_P(OrderEntrySaveTest, NewOrderWithATypedNumber) {
    HeaderEntry entry = header();
    entry.PONumber = "EP-2024-01";
    const std::vector<OrderLine> grid = {typedLine("10001", "1", "2")};
    const SavedOrder saved = save(SaveKind::NewTypedNumber, grid, entry);
    EXPECT_EQ(saved.PONumber, "EP-2024-01");
    EXPECT_EQ(lastAudit(), "Save New PO# = EP-2024-01");
    // The lookup ignores case and surrounding spaces. Its last argument leaves that record out of
    // the search.
    EXPECT_TRUE(poNumberUsed(db(), " ep-2024-01 ", 0));
    EXPECT_FALSE(poNumberUsed(db(), "EP-2024-01", saved.RecordNumber));  // the order's own number

    const int orders = count("SELECT COUNT(*) FROM tbInvPOHeader");
    // The exact number and a variant that differs only in case are both refused. Each refusal
    // leaves the header count unchanged and logs the number as it was typed.
    for (const char* number : {"EP-2024-01", "ep-2024-01"}) {
        entry.PONumber = number;
        EXPECT_THROW(save(SaveKind::NewTypedNumber, grid, entry), inv::Error) << number;
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), orders);
        EXPECT_EQ(lastAudit(), QStringLiteral("Save New PO# = %1 failed").arg(number));
    }
}

// An edited order is rewritten whole: its header, lines and free goods are those of the window;
// a line from a requisition keeps its link.
TEST_P(OrderEntrySaveTest, EditedOrderReplacesItsLines) {
    HeaderEntry entry = header();
    entry.PONumber = "PO-0003";
    entry.SupplierCode = "3";
    entry.RIVNumber = "RIV-0001";
    OrderLine fromRequisition = chosenLine(typedLine("10003", "8", "420"));
    fromRequisition.rivNumber = "RIV-0001";
    fromRequisition.rivRecord = 1;
    fromRequisition.origItemID = "10003";
    const SavedOrder saved =
        save(SaveKind::Edited, {fromRequisition, typedLine("10040", "1", "5")}, entry, 3);
    EXPECT_EQ(saved.RecordNumber, 3);
    EXPECT_EQ(saved.PONumber, "PO-0003");
    EXPECT_EQ(lastAudit(), "Save Edited PO# = PO-0003");

    const std::optional<PurchaseOrder> order = loadPurchaseOrder(db(), 3);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->header.RIVNumber, "RIV-0001");
    // 8 × 420 + 1 × 5 = 3365.
    EXPECT_EQ(order->header.TotalCost, dec("3365"));
    ASSERT_EQ(order->lines.size(), 2u);
    EXPECT_EQ(order->lines[0].Quantity, dec("8"));
    EXPECT_EQ(order->lines[0].RIVRecordNumber, 1);
    EXPECT_EQ(order->lines[0].RIVItemID, "10003");
    EXPECT_EQ(order->lines[1].ItemID, "10040");
    ASSERT_EQ(order->freeGoods.size(), 1u);
    EXPECT_EQ(order->freeGoods[0].ItemID, "10010");
    // An edit writes no new header.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader WHERE RecordNumber > 4"), 0);
}

// A re-order is a new order; the old order's back-ordered line of the item points to it and
// nothing else of the old order changes.
TEST_P(OrderEntrySaveTest, ReorderTakesOverTheBackOrders) {
    const OrderLine backOrder = chosenLine(typedLine("10004", "2", "380"));
    // Record 4 and the old order {4, PO-0004} name the order whose back orders move to the new
    // one.
    const SavedOrder saved =
        save(SaveKind::Reorder, {backOrder}, header(), 4, {4, QStringLiteral("PO-0004")});
    ASSERT_GT(saved.RecordNumber, 4);
    EXPECT_EQ(lastAudit(), "Save Re-Order PO# = " + saved.PONumber + " of PO# = PO-0004");
    // Only item 10004's detail on order 4 gets the new record as its RePONumber. Item 10001 stays
    // null, and order 4 keeps both of its lines.
    EXPECT_EQ(db().scalar("SELECT RePONumber FROM tbInvPODetails WHERE RecordNumber = 4 AND ItemID = '10004'").toInt(),
              saved.RecordNumber);
    EXPECT_TRUE(db().scalar("SELECT RePONumber FROM tbInvPODetails WHERE RecordNumber = 4 AND ItemID = '10001'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 4"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?", {saved.RecordNumber}), 1);

    // The back orders are taken: a second re-order of them is refused, whole.
    const int orders = count("SELECT COUNT(*) FROM tbInvPOHeader");
    EXPECT_THROW(save(SaveKind::Reorder, {backOrder}, header(), 4, {4, QStringLiteral("PO-0004")}), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), orders);
    // The audit shows "New" because the refused re-order never got a number.
    EXPECT_EQ(lastAudit(), "Save Re-Order PO# = New of PO# = PO-0004 failed");
}

// An order that receiving took up meanwhile is not overwritten.
TEST_P(OrderEntrySaveTest, AnOrderProcessedMeanwhileIsLeftWhole) {
    {
        // A second connection commits its hold before the save, as another workstation would.
        const auto receiving = database().openAnother();
        db::Transaction transaction(*receiving);
        holdLines(*receiving, 3, {1});
        transaction.commit();
    }
    HeaderEntry entry = header();
    entry.PONumber = "PO-0003";
    EXPECT_THROW(save(SaveKind::Edited, {typedLine("10001", "1", "1")}, entry, 3), inv::Error);
    // All four detail lines of order 3 are still there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 3"), 4);
    EXPECT_EQ(lastAudit(), "Save Edited PO# = PO-0003 failed");
}

INVENTORY_INSTANTIATE_BACKENDS(OrderEntrySaveTest);

TEST(OrderEntryChecks, KindsOfSave) {
    // The arguments are the record number, the re-order flag and the number text. Record 0 with
    // "New" is a made number and with "A-1" a typed one; a nonzero record is an edit unless the
    // flag makes it a re-order.
    EXPECT_EQ(saveKindOf(0, false, "New"), SaveKind::NewMadeNumber);
    EXPECT_EQ(saveKindOf(0, false, "A-1"), SaveKind::NewTypedNumber);
    EXPECT_EQ(saveKindOf(7, false, "PO-7"), SaveKind::Edited);
    EXPECT_EQ(saveKindOf(7, true, "New"), SaveKind::Reorder);
}

TEST(OrderEntryChecks, EntriesRefusedBeforeTheSave) {
    // Going by the cases, the slots are PO number, supplier code, supplier name, RIV number and
    // invoice number, then three that are left empty in every case.
    const EntryTexts complete{"PO-1", "1", "UNITED DRUG", "", "", "", "", ""};
    const struct {
        const char* name;
        EntryTexts texts;
        bool typed;
        std::optional<EntryField> field;
        const char* message;
    } cases[] = {
        {"a made number needs nothing", {"New", "", "", "", "", "", "", ""}, false, std::nullopt, ""},
        {"typed number missing", {"", "1", "UNITED DRUG", "", "", "", "", ""}, true, EntryField::PONumber,
         "Please enter P.O. #"},
        {"supplier code blank", {"PO-1", " ", "UNITED DRUG", "", "", "", "", ""}, true, EntryField::Supplier,
         "Please enter Supplier."},
        {"supplier not looked up", {"PO-1", "1", "", "", "", "", "", ""}, true, EntryField::Supplier,
         "Please enter Supplier."},
        {"complete", complete, true, std::nullopt, ""},
        {"PO number too long", {QString(21, 'A'), "1", "X", "", "", "", "", ""}, false, EntryField::PONumber,
         "P.O. # is too long: at most 20 characters."},
        {"invoice too long", {"New", "", "", "", QString(21, '9'), "", "", ""}, false, EntryField::InvoiceNumber,
         "INV. # is too long: at most 20 characters."},
        {"RIV number too long", {"New", "", "", QString(21, 'R'), "", "", "", ""}, false, EntryField::RIVNumber,
         "R.I.V. # is too long: at most 20 characters."},
        {"the longest that fits", {QString(20, 'A'), "1", "X", QString(20, 'R'), QString(20, '9'), "", "", ""},
         true, std::nullopt, ""},
    };
    // A case expects a problem exactly when it names a field, and then that field and that
    // message. With typed false and no supplier, only the 20-character limits on the PO, RIV and
    // invoice numbers refuse an entry, and exactly 20 characters still fit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<EntryProblem> problem = checkEntries(c.texts, c.typed);
        ASSERT_EQ(problem.has_value(), c.field.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.field);
            EXPECT_EQ(problem->message, QLatin1String(c.message));
        }
    }
}

}  // namespace
