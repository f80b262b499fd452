#include "database/procedures/ReceivingProcedures.h"
#include "PickFixture.h"
#include "receiving/CorrectedReport.h"

namespace {

class OrderItemsTest : public receiving_test::PickTest {};

// An order's lines that a delivery may still take, with what each still owes: the paid quantity
// not yet received, and the free goods while nothing of the line came. Held, received and
// re-ordered lines are not offered; nor is another location's order.
TEST_P(OrderItemsTest, WhatEachLineStillOwes) {
    using test_support::addPOLine;
    test_support::addPOHeader(db(), {.recordNumber = 70000, .poNumber = "PO-70000"});
    const struct {
        int sequence;
        double quantity, free, received;
        const char* status;
        QVariant reorder;
    } lines[] = {
        {1, 10, 2, 0, "U", {}},   // untouched: 10 paid and 2 free
        {2, 10, 2, 4, "B", {}},   // part received: 6 paid left, the free came with the first part
        {3, 5, 0, 0, "X", {}},    // held by an open receiving report
        {4, 5, 0, 5, "P", {}},    // received
        {5, 5, 0, 1, "B", 9},     // taken over by a re-order
    };
    for (const auto& l : lines)
        addPOLine(db(), {.recordNumber = 70000, .sequenceNumber = l.sequence, .poNumber = "PO-70000",
                         .itemID = "10001", .quantity = l.quantity, .packing = 100, .unitCost = 850,
                         .totalCost = 850 * l.quantity, .free = l.free, .quantityRecv = l.received,
                         .orderStatus = l.status, .rePONumber = l.reorder});

    db::Recordset items = database::sp_Inv_ListPOItems(db(), 70000, "19");
    QStringList seen;
    for (items.moveFirst(); !items.eof(); items.moveNext())
        seen << QStringLiteral("%1:%2=%3+%4 %5").arg(items.integer("SequenceNumber"))
                    .arg(items.number("Quantity")).arg(items.number("OrigQty")).arg(items.number("Free"))
                    .arg(items.number("Total"));
    EXPECT_EQ(seen, QStringList({"1:12=10+2 8500", "2:6=6+0 5100"}));
    EXPECT_TRUE(database::sp_Inv_ListPOItems(db(), 70000, "1").isEmpty());
}

// The header a correction entry copies: the earlier report's dates, order, requisition and
// remarks; nothing for a record that is no receiving report.
TEST_P(OrderItemsTest, HeaderOfTheCorrectedReport) {
    db().execute("UPDATE tbInvRRHeader SET RIVNumber = 'RIV-9', RIVDate = PODate, Remarks = NULL WHERE RecordNumber = 3");
    const std::optional<receiving::CorrectedReportHeader> header = receiving::correctedReportHeader(db(), 3);
    ASSERT_TRUE(header.has_value());
    db::Recordset stored = db().open("SELECT * FROM tbInvRRHeader WHERE RecordNumber = 3");
    EXPECT_EQ(header->transDate, stored.dateTime("TransDate"));
    EXPECT_EQ(header->poNumber, "PO-0004");
    EXPECT_EQ(header->invoiceDate, stored.dateTime("InvoiceDate"));
    EXPECT_EQ(header->poDate, stored.dateTime("PODate"));
    EXPECT_EQ(header->rivNumber, "RIV-9");
    EXPECT_EQ(header->rivDate, stored.dateTime("PODate"));
    EXPECT_EQ(header->requisitioner, stored.text("RequisitionerUserID"));
    EXPECT_EQ(header->remarks, "");
    EXPECT_FALSE(receiving::correctedReportHeader(db(), 99).has_value());
}

INVENTORY_INSTANTIATE_BACKENDS(OrderItemsTest);

}  // namespace
