#include "RequisitionFixture.h"

#include "business/clsForOrderCollection.h"
#include "purchase_orders/RequisitionLineEditing.h"
#include "purchase_orders/RequisitionPickerRows.h"

namespace {

using namespace purchase_orders;
using namespace purchase_orders::riv_line;
using Shade = RequisitionPickerRow::Shade;

// What a test states of a row: code, description, packs to order, ticked, ordered, locked,
// shade, the requisition line it is ordered for and its cost.
struct Expected {
    const char* code;
    const char* description;
    const char* forOrder;
    bool ticked;
    bool ordered;
    bool locked;
    Shade shade;
    const char* sequence;
    const char* unitCost;
};

void expectRows(const std::vector<RequisitionPickerRow>& rows, const std::vector<Expected>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const RequisitionPickerRow& row = rows[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.code);
        EXPECT_EQ(row[Code], e.code);
        EXPECT_EQ(row[Description], e.description);
        EXPECT_EQ(row[ForOrder], e.forOrder);
        EXPECT_EQ(row.isTicked(), e.ticked);
        EXPECT_EQ(row[Parent], row[CheckMark]);
        EXPECT_EQ(row.isOrdered(), e.ordered);
        EXPECT_EQ(row.locked, e.locked);
        EXPECT_EQ(row.shade, e.shade);
        EXPECT_EQ(row[Sequence], e.sequence);
        EXPECT_EQ(row[UnitCost], e.unitCost);
    }
}

class RequisitionPickerRowsTest : public po_test::RequisitionFixture {
protected:
    std::vector<RequisitionPickerRow> rows(const QString& record, const QString& supplier = "1",
                                           bool reduce = false) {
        return loadRequisitionRows(db(), record, {.supplierID = supplier, .locationID = "19", .reduceByOrdered = reduce});
    }
};

// The generic's row, its brands (those asked for ticked and blue, one with anything on order
// shown ordered but open), a later line of the generic updating its brand, the generic line
// leaving no row of its own, and an item without a generic ticked.
TEST_P(RequisitionPickerRowsTest, GenericBrandAndSingleItemRows) {
    const std::vector<RequisitionPickerRow> listed = rows("1");
    expectRows(listed, {
        {"G1", "AMOXICILLIN", "10", false, false, true, Shade::Generic, "", ""},
        {"20001", "    AMOXIL", "10", false, true, false, Shade::None, "1", "5"},
        {"20002", "    AMOXIPEN", "5", true, false, false, Shade::Requested, "2", "0"},
        {"20003", "    BAMOX", "", false, false, true, Shade::None, "1", "40"},
        {"10001", "GAUZE PAD", "10", true, false, false, Shade::None, "3", "2.5"},
    });
    EXPECT_TRUE(listed[0].isGeneric());
    EXPECT_FALSE(listed[0].showsTick());
    EXPECT_EQ(listed[1][POQty], "1");  // PO-2 orders 1, whatever its packing
    EXPECT_EQ(listed[1][PONumber], "PO-2");
    EXPECT_FALSE(listed[1].showsTick());
    EXPECT_EQ(listed[2][Requested], "5");
    EXPECT_EQ(listed[3][Generic], "AMOXICILLIN");
    EXPECT_EQ(listed[3][Packing], "20");
    EXPECT_EQ(listed[4][POQty], "");  // 6 of 10 on order: still to order

    // Where what is on order reduces what is left to order.
    EXPECT_EQ(rows("1", "1", true)[4][ForOrder], "4");
    // A requisition wholly on order: shown with its order, not ticked, closed.
    expectRows(rows("2"), {{"10001", "GAUZE PAD", "4", false, true, true, Shade::None, "1", "0"}});
    EXPECT_EQ(rows("2")[0][PONumber], "PO-1");
    // Another supplier: its own item, and the generic line answered by its brand.
    expectRows(rows("1", "2"), {
        {"10002", "SYRINGE", "3", true, false, false, Shade::None, "4", "0"},
        {"G1", "AMOXICILLIN", "2", false, false, true, Shade::Generic, "", ""},
        {"20004", "    MOXYL", "", false, false, true, Shade::None, "5", "40"},
    });
    EXPECT_TRUE(rows("").empty());
}

// A generic line made on the For Order chart holds a GL code: its brands are the items under that
// code at the location, the location's own code before the item's.
TEST_P(RequisitionPickerRowsTest, GenericLineUnderAGLCode) {
    using namespace test_support;
    db().execute("UPDATE tbInvMaster SET GLCode = '6100' WHERE ItemID IN ('20001', '20003', '20004')");
    db().execute("UPDATE tbInvent SET GLCode = '6200' WHERE ItemID = '20003' AND LocationID = '19'");
    db().execute("UPDATE tbInvent SET GLCode = '6100' WHERE ItemID = '20002' AND LocationID = '19'");
    addRIVHeader(db(), {.recordNumber = 7, .rivNumber = "RIV-0007", .rivDate = on(3, 9)});
    addRIVLine(db(), {.recordNumber = 7, .itemID = "6100", .qty = 30, .generic = 1, .description = "AMOXICILLIN"});
    expectRows(rows("7"), {
        {"6100", "AMOXICILLIN", "30", false, false, true, Shade::Generic, "", ""},
        {"20001", "    AMOXIL", "", false, false, true, Shade::None, "1", "40"},
        {"20002", "    AMOXIPEN", "", false, false, true, Shade::None, "1", "40"},
    });
    expectRows(rows("7", "2"), {
        {"6100", "AMOXICILLIN", "30", false, false, true, Shade::Generic, "", ""},
        {"20004", "    MOXYL", "", false, false, true, Shade::None, "1", "40"},
    });
}

// A generic that comes back after another generic starts again with all its brands; an item
// without a generic between two lines of one generic does not; a generic without brands at
// the location leaves no trace.
TEST_P(RequisitionPickerRowsTest, GenericsInterruptedAndWithoutBrands) {
    using namespace test_support;
    addGeneric(db(), {.genericID = "G2", .genericName = "PARACETAMOL"});
    addGeneric(db(), {.genericID = "G3", .genericName = "NOT STOCKED HERE"});
    addItem(db(), {.itemID = "20006", .itemName = "BIOGESIC", .supplierID = "1", .packing = 100, .genericID = "G2"});
    addInvent(db(), {.itemID = "20006"});
    addItem(db(), {.itemID = "20007", .itemName = "FAR AWAY", .supplierID = "1", .genericID = "G3"});
    addRIVHeader(db(), {.recordNumber = 6, .rivNumber = "RIV-0006", .rivDate = on(3, 8)});
    const char* lines[] = {"20001", "10001", "20003", "20006", "20002", "20007"};
    int sequence = 0;
    for (const char* code : lines)
        addRIVLine(db(), {.recordNumber = 6, .sequenceNumber = ++sequence, .itemID = code, .qty = double(sequence)});

    QStringList codes;
    for (const RequisitionPickerRow& row : rows("6"))
        codes << row[Code] + (row.isTicked() ? "*" : "");
    EXPECT_EQ(codes, QStringList({"G1", "20001*", "20002", "20003*", "10001*", "G2", "20006*", "G1", "20001",
                                  "20002*", "20003"}));
}

TEST_P(RequisitionPickerRowsTest, ItemsTheOrderHoldsAreTickedWithItsFigures) {
    std::vector<RequisitionPickerRow> listed = rows("1");
    business::clsForOrderCollection onOrder;
    onOrder.Add("", "", "", "20003", {}, {}, 20, 0, 0, 0, 0, 0, 3, 0, 0, "", 1, "20003", "", 0, 0);
    onOrder.Add("", "", "", "99999", {}, {}, 1, 0, 0, 0, 0, 0, 1, 0, 0, "", 1, "99999", "", 0, 0);
    markItemsOnOrder(listed, onOrder);
    const RequisitionPickerRow& bamox = listed[3];
    EXPECT_TRUE(bamox.isTicked());
    EXPECT_FALSE(bamox.locked);
    EXPECT_EQ(bamox.shade, Shade::HeldByOrder);
    EXPECT_EQ(bamox[ForOrder], "3");
    EXPECT_EQ(bamox[Packing], "20");
    EXPECT_EQ(bamox[Percent], "");  // nothing requested of it
    EXPECT_EQ(listed[2].shade, Shade::Requested);
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionPickerRowsTest);

// A new packing holds the pieces the row had when its cell was entered, up to a whole pack.
TEST(RequisitionLineEditing, PackingChangeKeepsThePieces) {
    const struct {
        const char* typed;
        int keptPacking;
        int keptForOrder;
        const char* packing;
        const char* forOrder;
    } cases[] = {
        {"12", 10, 5, "12", "5"}, {"25", 10, 5, "25", "2"}, {"50", 10, 5, "50", "1"},
        {"0", 10, 5, "1", "50"},  {"-3", 10, 5, "1", "50"}, {"7", 10, 0, "7", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const PackingChange change = changePacking(c.typed, c.keptPacking, c.keptForOrder);
        EXPECT_EQ(change.packing, c.packing);
        EXPECT_EQ(change.forOrder, c.forOrder);
    }
    EXPECT_EQ(GetPackingQty(12, 50), 5);
    EXPECT_EQ(GetPackingQty(10, 50), 5);
}

// OK refuses a ticked row without a quantity; the hand-over has one entry per ticked row.
TEST(RequisitionLineEditing, TickedRowsAreHandedOver) {
    RequisitionPickerRow generic;
    generic[GenericRow] = kGenericMark;
    RequisitionPickerRow brand;
    brand[Description] = "    AMOXIL";
    brand[Code] = "20001";
    brand[GenericID] = "G1";
    brand[ForOrder] = "-2";
    brand[Requested] = "4";
    brand[Packing] = "10";
    brand[POQty] = "1";
    brand[PONumber] = "PO-2";
    brand[UnitCost] = "5.25";
    brand[Sequence] = "70000";
    brand[Percent] = percentOfRequested(brand);
    brand.setTicked(true);
    RequisitionPickerRow unticked = brand;
    unticked.setTicked(false);
    unticked[ForOrder] = "";

    business::clsForOrderCollection handOver;
    handOver.Add("OLD", "", "", "X", {}, {}, 1, 0, 0, 0, 0, 0, 1, 0, 0, "", 1, "X", "", 0, 0);
    EXPECT_TRUE(EntryOK({generic, unticked}));
    handOverTickedRows({generic, unticked}, 5, {}, handOver);
    EXPECT_EQ(handOver.Count(), 0);

    EXPECT_TRUE(EntryOK({generic, brand, unticked}));
    const QDateTime now(QDate(2024, 3, 1), QTime(9, 30));
    handOverTickedRows({generic, brand, unticked}, 40000, now, handOver);
    ASSERT_EQ(handOver.Count(), 1);
    const business::ForOrder& entry = handOver.Item(1);
    EXPECT_EQ(entry.ItemName, "    AMOXIL");
    EXPECT_EQ(entry.AccountCode, "G1");
    EXPECT_EQ(entry.ItemID, "20001");
    EXPECT_EQ(entry.OrigItemID, "20001");
    EXPECT_EQ(entry.ForOrderQuantity, -2);
    EXPECT_EQ(entry.Packing, 10);
    EXPECT_EQ(entry.Percent, -50);  // -2 of the 4 requested
    EXPECT_EQ(entry.POQty, 1);
    EXPECT_EQ(entry.PONumber, "PO-2");
    EXPECT_EQ(entry.UnitCost, "5.25");
    EXPECT_EQ(entry.RIVRecordNumber, 40000);  // beyond 16 bits
    EXPECT_EQ(entry.SequenceNumber, 70000);
    EXPECT_EQ(entry.StartDate, now);

    brand[ForOrder] = "none";
    EXPECT_FALSE(EntryOK({generic, brand}));
}

}  // namespace
