/*
 * Checks the list of an item's previous costs, both as the stored procedure returns it and as the
 * frmCost dialog shows it. documents() turns each returned row into "Document@Cost" text, so order
 * and content can be compared in one step. The dialog test reuses one dialog across several cases.
 * Each case is driven through a scripted modal callback that reads the caption and row count, then
 * selects, closes or escapes.
 */
#include "database/procedures/PurchaseOrderProcedures.h"
#include "OrderEntryFixture.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/frmCost.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace {

using purchase_orders::frmCost;

class PreviousCostsTest : public po_test::OrderEntryTest {
protected:
    QStringList documents(const QString& item) {
        QStringList rows;
        // Each row becomes "Document@Cost", and an item with no costs gives an empty list.
        db::Recordset costs = database::sp_Inv_ListCost(db(), item);
        for (costs.moveFirst(); !costs.eof(); costs.moveNext())
            rows << costs.text("Document") + "@" + QString::number(costs.number("Cost"));
        return rows;
    }
};

// What an item cost before: posted receipts and order lines, newest first; an open receiving
// report, a correction and a free good are no price paid.
TEST_P(PreviousCostsTest, ListedNewestFirst) {
    // Item 10001: ordered on PO-0001 (received on PW-000001) and on PO-0004 (part received), after
    // the initial stock of the history (PW-000101).
    EXPECT_EQ(documents("10001"), QStringList({"RR PW-000003@1000", "PO PO-0004@850", "RR PW-000001@850",
                                               "PO PO-0001@850", "RR PW-000101@850"}));
    // A posted receipt (status P) dated now, at 799, has to come first.
    test_support::addReceivingHeader(db(), {.recordNumber = 20, .rrNumber = "PW-000020",
                                            .transDate = QDateTime::currentDateTime(), .status = "P"});
    test_support::addReceivingLine(db(), {.recordNumber = 20, .itemID = "10001", .listCost = 799});
    // The second line is a free good, so its cost of 1 is not a price paid and is not listed.
    test_support::addReceivingLine(db(), {.recordNumber = 20, .lineNumber = 2, .itemID = "10001",
                                          .listCost = 1, .freeGoods = 1});
    // A receiving report still numbered "New" and not posted adds nothing, so the count rises only
    // from five to six.
    test_support::addReceivingHeader(db(), {.recordNumber = 21, .rrNumber = "New",
                                            .transDate = QDateTime::currentDateTime()});
    test_support::addReceivingLine(db(), {.recordNumber = 21, .itemID = "10001", .listCost = 2});
    EXPECT_EQ(documents("10001").first(), "RR PW-000020@799");
    EXPECT_EQ(documents("10001").size(), 6);
    EXPECT_TRUE(documents("99999").isEmpty());
}

// The list's caption names the item; Select takes the cost of the row, Close and Escape none.
TEST_P(PreviousCostsTest, SelectTakesTheCostOfTheRow) {
    // Because one dialog serves every case, a Close after a selection must still give a cost of 0.
    frmCost list;
    const struct {
        const char* item;
        const char* description;
        int row;  // -1 closes, -2 presses Escape
        double cost;
        const char* caption;
    } cases[] = {
        {"10001", "AMOXICILLIN 500MG CAPSULE AMOXIL 500MG CAP", 1, 850,
         "List of Previous Costs ( AMOXICILLIN 500MG CAPSULE AMOXIL 500MG CAP )"},
        {"10004", "", 0, 1000, "List of Previous Costs"},
        {"10004", "", -1, 0, "List of Previous Costs"},
        {"10001", "X", -2, 0, "List of Previous Costs ( X )"},
        {"99999", "NONE", 0, 0, "List of Previous Costs ( NONE )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        list.setItemID(c.item);
        list.setDescription(c.description);
        QString caption;
        int rows = -1;
        // The callback runs while the dialog is modal, so it reads the state and then ends the
        // dialog with the case's action.
        ui::ModalScript modal([&](QWidget*) {
            caption = list.windowTitle();
            rows = list.flexMSH->model()->rowCount();
            if (c.row == -1) {
                list.cmdClose->click();
            } else if (c.row == -2) {
                list.flexMSH->setFocus();
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(list.flexMSH, &escape);
            } else {
                list.flexMSH->setCurrentIndex(list.flexMSH->model()->index(c.row, 0));
                list.cmdSelect->click();
            }
        });
        // This returns only after the callback's click or key has closed the dialog.
        ui::showModal(&list);
        EXPECT_EQ(caption, QLatin1String(c.caption));
        EXPECT_DOUBLE_EQ(list.ListCost().toDouble(), c.cost);
        // Only item 10001 has a known row count here: the five costs listed in the previous test.
        if (QLatin1String(c.item) == QLatin1String("10001"))
            EXPECT_EQ(rows, 5);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(PreviousCostsTest);

}  // namespace
