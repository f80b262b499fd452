#include "RequisitionFixture.h"

#include "database/procedures/PurchaseOrderProcedures.h"

namespace {

class RequisitionListsTest : public po_test::RequisitionFixture {};

// A supplier has requisitions while a line of its items (or a generic line that one of its
// brands at the location answers) is not wholly on order.
TEST_P(RequisitionListsTest, SuppliersWithLinesStillToOrder) {
    db::Recordset march = database::sp_Inv_List_RIV_Suppliers(db(), QDate(2024, 3, 20), "19");
    EXPECT_EQ(march.captions(), QStringList({"Code", "Supplier", "# of Items"}));
    EXPECT_EQ(column(march, "Supplier"), QStringList({"ALPHA TRADING", "BETA PHARMA"}));
    EXPECT_EQ(column(march, "# of Items"), QStringList({"4", "2"}));  // RIV-0002 is all on order
    EXPECT_EQ(column(database::sp_Inv_List_RIV_Suppliers(db(), QDate(2024, 4, 1), "19"), "# of Items"),
              QStringList{"1"});
    EXPECT_EQ(column(database::sp_Inv_List_RIV_Suppliers_EP(db(), QDate(2024, 3, 20), "19"), "Code"),
              QStringList{"2"});
    EXPECT_TRUE(database::sp_Inv_List_RIV_Suppliers(db(), QDate(2024, 2, 20), "19").isEmpty());

    // The typed text narrows by code or by the start of the name, over requisitions up to the date.
    const struct {
        QDate date;
        const char* typed;
        QStringList codes;
    } searches[] = {
        {QDate(2024, 3, 20), "", {"1", "2"}},  {QDate(2024, 3, 20), " 2 ", {"2"}},
        {QDate(2024, 3, 20), "alp", {"1"}},    {QDate(2024, 3, 20), "9", {}},
        {QDate(2024, 2, 29), "", {}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.date.toString(Qt::ISODate).toStdString() + " " + s.typed);
        EXPECT_EQ(column(database::sp_Inv_SearchSupplierWithRequisition(db(), s.date, "19", s.typed), "Code"),
                  s.codes);
    }
    EXPECT_EQ(
        database::sp_Inv_SearchSupplierWithRequisition(db(), QDate(2024, 4, 30), "19", "1").integer("# of Items"), 5);
}

TEST_P(RequisitionListsTest, RequisitionsOfASupplierUpToTheDate) {
    db::Recordset march = database::sp_Inv_List_RIV(db(), QDate(2024, 3, 31), "19", "1");
    EXPECT_EQ(march.captions(), QStringList({"RIV #", "Rec. #", "RIV Date", "FirstSaveStamp"}));
    ASSERT_EQ(march.recordCount(), 1);
    EXPECT_EQ(march.text("RIV #"), "RIV-0001");
    EXPECT_EQ(march.integer("Rec. #"), 1);
    EXPECT_EQ(march.text("RIV Date"), "03/01/2024");
    EXPECT_EQ(column(database::sp_Inv_List_RIV(db(), QDate(2024, 4, 30), "19", "1"), "RIV #"),
              QStringList({"RIV-0001", "RIV-0003"}));
    EXPECT_EQ(column(database::sp_Inv_List_RIV(db(), QDate(2024, 4, 30), "19", "2"), "RIV #"), QStringList{"RIV-0001"});
    EXPECT_EQ(column(database::sp_Inv_List_RIV_EP(db(), QDate(2024, 4, 30), "19"), "RIV #"), QStringList{"RIV-0004"});
    EXPECT_TRUE(database::sp_Inv_List_RIV(db(), QDate(2024, 4, 30), "19", "9").isEmpty());
}

// What each line has on order comes from the order lines that name it, the sum of their
// quantities, with the number of the latest order holding it.
TEST_P(RequisitionListsTest, LinesOfARequisitionWithWhatIsOnOrder) {
    db::Recordset lines = database::sp_Inv_List_RIV_Details(db(), 1, "1");
    EXPECT_EQ(lines.captions(), QStringList({"GenericID", "Code", "Description", "Packing", "For Order",
                                             "PO Qty.", "UnitCost", "SequenceNumber", "PO #", "LocationID"}));
    EXPECT_EQ(column(lines, "Code"), QStringList({"20001", "20002", "10001", "G1"}));
    EXPECT_EQ(column(lines, "GenericID"), QStringList({"G1", "G1", "", "G1"}));
    EXPECT_EQ(column(lines, "For Order"), QStringList({"10", "5", "10", "2"}));
    EXPECT_EQ(column(lines, "PO Qty."), QStringList({"1", "0", "6", "0"}));  // PO-2's 1, whatever its packing
    EXPECT_EQ(column(lines, "PO #"), QStringList({"PO-2", "", "PO-3", ""}));
    EXPECT_EQ(column(lines, "SequenceNumber"), QStringList({"1", "2", "3", "5"}));
    EXPECT_EQ(column(lines, "UnitCost"), QStringList({"5", "0", "2.5", "0"}));
    EXPECT_EQ(column(lines, "LocationID"), QStringList({"19", "19", "19", "19"}));

    EXPECT_EQ(column(database::sp_Inv_List_RIV_Details(db(), 1, "2"), "Code"), QStringList({"10002", "G1"}));
    EXPECT_EQ(column(database::sp_Inv_List_RIV_Details_EP(db(), 1), "SequenceNumber"),
              QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(database::sp_Inv_List_RIV_Details(db(), 0, "1").isEmpty());
}

// Requisition and order lines count the same unit: a line is wholly on order when its order
// lines hold the quantity it asks for, whatever packing either side names.
TEST_P(RequisitionListsTest, WhatIsOnOrderCountsTheRequisitionsUnit) {
    using test_support::addPOLine;
    // RIV-0003 asks 1 gauze pad; 1 on order in packs of 12 is all of it.
    addPOLine(db(), {.recordNumber = 3, .sequenceNumber = 2, .poNumber = "PO-3", .itemID = "10001", .quantity = 1,
                     .packing = 12, .rivRecordNumber = 3, .rivSequenceNumber = 1});
    // RIV-0001 asks 5 of AMOXIPEN (packing 10); 4 on order in packs of 100 is not.
    addPOLine(db(), {.recordNumber = 3, .sequenceNumber = 3, .poNumber = "PO-3", .itemID = "20002", .quantity = 4,
                     .packing = 100, .rivRecordNumber = 1, .rivSequenceNumber = 2});
    EXPECT_EQ(column(database::sp_Inv_List_RIV(db(), QDate(2024, 4, 30), "19", "1"), "RIV #"), QStringList{"RIV-0001"});
    EXPECT_EQ(column(database::sp_Inv_List_RIV_Details(db(), 3, "1"), "PO Qty."), QStringList{"1"});
    db::Recordset lines = database::sp_Inv_List_RIV_Details(db(), 1, "1");
    EXPECT_EQ(column(lines, "Code"), QStringList({"20001", "20002", "10001", "G1"}));
    EXPECT_EQ(column(lines, "PO Qty."), QStringList({"1", "4", "6", "0"}));
    EXPECT_EQ(column(database::sp_Inv_List_RIV_Suppliers(db(), QDate(2024, 4, 1), "19"), "# of Items"), QStringList{});
}

TEST_P(RequisitionListsTest, BrandsOfAGenericAndOtherSuppliersItems) {
    db::Recordset brands = database::sp_Inv_List_RIV_Details_GLCode_Only(db(), "G1", "19", "1");
    EXPECT_EQ(column(brands, "Code"), QStringList({"20001", "20002", "20003"}));  // not 20005: not kept at 19
    EXPECT_EQ(brands.text("GenericName"), "AMOXICILLIN");
    EXPECT_EQ(column(brands, "Packing"), QStringList({"10", "10", "20"}));
    EXPECT_EQ(column(database::sp_Inv_List_RIV_Details_GLCode_Only_EP(db(), "G1", "19"), "Description"),
              QStringList({"AMOXIL", "AMOXIPEN", "BAMOX", "MOXYL"}));

    db::Recordset other = database::sp_Inv_List_RIV_OtherSupplier(db(), 1, " 1 ");
    ASSERT_EQ(other.recordCount(), 1);
    EXPECT_EQ(other.text("Code"), "10002");
    EXPECT_EQ(other.text("SupplierID"), "2");
    EXPECT_EQ(other.text("SupplierName"), "BETA PHARMA");
    EXPECT_EQ(other.number("ForOrder"), 3);
    EXPECT_EQ(column(database::sp_Inv_List_RIV_OtherSupplier(db(), 1, "2"), "Code"),
              QStringList({"20001", "20002", "10001"}));
    EXPECT_TRUE(database::sp_Inv_List_RIV_OtherSupplier(db(), 0, "1").isEmpty());
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionListsTest);

}  // namespace
