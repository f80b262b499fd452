#include "OrderEntryFixture.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/FreeGoodsGrid.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderLinesModel.h"
#include "support/Decimals.h"
#include "purchase_orders/frmCost.h"
#include "purchase_orders/frmGraphCons.h"
#include "shell/entry/NumberText.h"
#include "shell/picklists/DataCombo.h"
#include "shell_entry/KeyDriving.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

using entry_test::enter;
using entry_test::key;
using entry_test::type;
using purchase_orders::FreeGoodsGrid;
using purchase_orders::frmGraphCons;
using purchase_orders::frmPODetails;
namespace line = purchase_orders::line;

// The free goods of an order in the entry window and in the consumption dialog of its lines.
class OrderFreeGoodsTest : public po_test::OrderEntryTest {
protected:
    // Items of the pharmacy warehouse that no order or delivery names yet, but the initial stock
    // the history starts with.
    QString unorderedItem(int skip) {
        return db().scalar("SELECT I.ItemID FROM tbInvent I WHERE I.LocationID = '19' "
                           "AND I.ItemID NOT IN (SELECT ItemID FROM tbInvPODetails) "
                           "AND I.ItemID NOT IN (SELECT D.ItemID FROM tbInvRRDetails D JOIN tbInvRRHeader H "
                           "ON H.RecordNumber = D.RecordNumber WHERE H.TransDate >= I.LastInventoryCount) "
                           "AND I.ItemID NOT IN (SELECT ItemID FROM tbInvPOFree) "
                           "ORDER BY I.ItemID LIMIT 1 OFFSET ?",
                           {skip})
            .toString();
    }
    QString itemName(const QString& item) {
        return db().scalar("SELECT ItemName || ' ' || ItemDesc FROM tbInvMaster WHERE ItemID = ?", {item}).toString();
    }
    QString freeCell(int row, int column) const { return window_->geFree->TextMatrix(row, column); }
    // The stored free goods of an order: "item x quantity = total", by item.
    QStringList storedFree(int record) {
        QStringList rows;
        db::Recordset free = db().open("SELECT ItemID, Quantity, TotalCost FROM tbInvPOFree WHERE PORecordNumber = ? "
                                       "ORDER BY ItemID",
                                       {record});
        for (free.moveFirst(); !free.eof(); free.moveNext())
            rows << QStringLiteral("%1 x %2 = %3")
                        .arg(free.text("ItemID"))
                        .arg(free.number("Quantity"))
                        .arg(free.number("TotalCost"));
        return rows;
    }
    QStringList saveWindow() {
        ui::MessageScript messages;
        messages.answer(ui::Answer::Yes);
        messages.answer(ui::Answer::No);
        window_->cmdProcess->click();
        return messages.texts();
    }
    int lastRecord() { return db().scalar("SELECT MAX(RecordNumber) FROM tbInvPOHeader").toInt(); }
};

// The entry window's free goods: emptied, looked up, priced from the previous costs, totalled
// while typed, stepped, added and refused; saved with the order, a line without an item left
// out, an empty quantity as 0.
TEST_P(OrderFreeGoodsTest, EnteredPricedAndSavedWithTheOrder) {
    const QString gauze = unorderedItem(0);
    const QString other = unorderedItem(1);
    test_support::addPOLine(db(), {.recordNumber = 1, .sequenceNumber = 9, .poNumber = "PO-0001", .itemID = gauze,
                                   .unitCost = 2.5});
    frmPODetails* w = open(3);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->geFree->Rows(), 2);
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Quantity), "1");
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::UnitCost), "720.0000");
    EXPECT_TRUE(w->cmdAddFree->isEnabled());

    // Delete on the only line empties it.
    w->cmdDeleteFree->click();
    EXPECT_EQ(w->geFree->Rows(), 2);
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Code), "");
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::TotalCost), "");
    EXPECT_EQ(w->lblFreeTotal->text(), "Total: 0.0000");

    ui::ModalScript costs([](QWidget* window) {
        auto* list = qobject_cast<purchase_orders::frmCost*>(window);
        ASSERT_NE(list, nullptr);
        list->flexMSH->setCurrentIndex(list->flexMSH->model()->index(0, 0));
        list->cmdSelect->click();
    });
    w->geFree->SetFocus();
    type(gauze);
    enter();
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Description), itemName(gauze));
    w->geFree->setCol(FreeGoodsGrid::Quantity);
    type("4");
    w->geFree->setCol(FreeGoodsGrid::UnitCost);
    key(Qt::Key_F4);
    EXPECT_EQ(costs.shownCount(), 1);
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::UnitCost), "2.5000");
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::TotalCost), "10.0000");
    EXPECT_EQ(w->lblFreeTotal->text(), "Total: 10.0000");
    // The total follows the quantity as it is typed, and a step down.
    w->geFree->setCol(FreeGoodsGrid::Quantity);
    type("6");
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::TotalCost), "15.0000");
    EXPECT_EQ(w->lblFreeTotal->text(), "Total: 15.0000");
    key(Qt::Key_Down, QString(), Qt::ControlModifier);
    EXPECT_EQ(w->geFree->EditText(), "5");
    w->geFree->setEditText("1");
    key(Qt::Key_Down, QString(), Qt::ControlModifier);
    EXPECT_EQ(w->geFree->EditText(), "");
    type("5");

    // A second line: the same item is refused; one never looked up cannot be added after.
    w->cmdAddFree->click();
    ASSERT_EQ(w->geFree->Rows(), 3);
    EXPECT_EQ(w->geFree->Row(), 2);
    {
        ui::MessageScript refused;
        type(gauze);
        enter();
        EXPECT_EQ(refused.texts(), QStringList{"Item is already in the list."});
        EXPECT_EQ(freeCell(2, FreeGoodsGrid::Code), "");
    }
    type(other);
    w->cmdAddFree->click();
    EXPECT_EQ(w->geFree->Rows(), 3);
    enter();
    EXPECT_EQ(freeCell(2, FreeGoodsGrid::Description), itemName(other));
    // Added after a line without a unit cost: that cost shows 0; the new line has no item.
    w->cmdAddFree->click();
    EXPECT_EQ(freeCell(2, FreeGoodsGrid::UnitCost), "0.0000");
    type("10999");

    EXPECT_EQ(saveWindow(), QStringList({"Are you sure the entries are correct?", "Do you want to print Purchase Order?"}));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(storedFree(3), (QStringList{gauze + " x 5 = 12.5", other + " x 0 = 0"}));

    w = open(3);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->geFree->Rows(), 3);
    EXPECT_EQ(w->lblFreeTotal->text(), "Total: 12.5000");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOFree WHERE PORecordNumber = 0"), 0);
}

// From a line's description the consumption dialog opens for its item; what it applies comes
// back to the line, and the free goods it edits to the window, which alone saves them. A new
// order starts without free goods, whatever rows an old program left under record 0.
TEST_P(OrderFreeGoodsTest, ConsumptionDialogOfALine) {
    const QString gauze = unorderedItem(0);
    db().execute("INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Quantity, PONumber, TotalCost) "
                 "VALUES (0, '10025', 9, 'PO-OLD', 90)");
    frmPODetails* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geFree->Rows(), 2);
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Code), "");
    EXPECT_EQ(w->lblFreeTotal->text(), "Total: 0.0000");
    w->txtSupplierCode->setFocus();
    type("1");
    enter();

    // No item on the line yet: nothing to chart.
    w->cmdAdd->click();
    ASSERT_EQ(w->geList->Col(), line::Code);
    w->geList->setCol(line::Description);
    {
        ui::MessageScript refused;
        key(Qt::Key_F4);
        EXPECT_EQ(refused.texts(), QStringList{"Please select a item first."});
    }
    EXPECT_EQ(w->geList->Col(), line::Code);
    type("10001");
    enter();
    type("3");
    enter();
    const QString cost = w->geList->TextMatrix(1, line::Cost);

    QString ordered;
    QString average;
    ui::ModalScript dialog([&](QWidget* window) {
        auto* d = qobject_cast<frmGraphCons*>(window);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ItemCode(), "10001");
        EXPECT_EQ(d->LocationID(), "19");
        EXPECT_FALSE(d->NoUpdate());
        EXPECT_FALSE(w->cmdProcess->isEnabled());
        EXPECT_FALSE(w->cmdClose->isEnabled());
        d->optMinStock->setChecked(true);
        d->txtMinStock->setText("50000");
        d->txtMonths->setText("1.5");
        d->udFreeUp->click();
        d->udFreeUp->click();
        entry_test::activate(d);
        d->geFree->SetFocus();
        type(gauze);
        enter();
        type("3");
        ordered = d->lblWithdraw->text();
        average = d->lblAveCons->text();
        d->cmdOK->click();
    });
    w->geList->setCol(line::Description);
    key(Qt::Key_F4);
    ASSERT_EQ(dialog.shownCount(), 1);
    ASSERT_FALSE(ordered.isEmpty());
    EXPECT_EQ(w->geList->TextMatrix(1, line::Units), ordered);
    EXPECT_EQ(w->geList->TextMatrix(1, line::ForOrder), ordered);
    EXPECT_EQ(w->geList->TextMatrix(1, line::MinStock), "50000");
    EXPECT_EQ(w->lines().line(0).avgCons, shell::numberValue(average).roundedHalfAwayFromZero(0));
    EXPECT_EQ(w->geList->TextMatrix(1, line::DeliveryTime), "1.5000");
    EXPECT_EQ(w->geList->TextMatrix(1, line::MinOrAvg), "*");
    EXPECT_EQ(w->geList->TextMatrix(1, line::Free), "2");
    EXPECT_EQ(w->geList->TextMatrix(1, line::Total),
              shell::formatNumber(purchase_orders::lineTotal(shell::numberValue(ordered), shell::numberValue(cost)),
                                  purchase_orders::kLineAmountPattern));
    EXPECT_EQ(w->geList->TextMatrix(1, line::NetTotal), w->geList->TextMatrix(1, line::Total));
    EXPECT_EQ(w->lblTotal->text(), purchase_orders::totalText(shell::numberValue(w->geList->TextMatrix(1, line::Total))));
    EXPECT_TRUE(w->cmdClose->isEnabled());
    // The dialog's free item is the window's; the dialog wrote nothing.
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Code), gauze);
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Quantity), "3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOFree"), 2);  // the sample order's and the stale one

    keepPicture("frmPODetails-free-goods");
    EXPECT_EQ(saveWindow(), QStringList({"Are you sure the entries are correct?", "Do you want to print Purchase Order?"}));
    const int record = lastRecord();
    ASSERT_GT(record, 4);
    EXPECT_EQ(storedFree(record), QStringList{gauze + " x 3 = 0"});
    EXPECT_EQ(storedFree(0), QStringList{"10025 x 9 = 90"});
    EXPECT_EQ(db().scalar("SELECT Free FROM tbInvPODetails WHERE RecordNumber = ?", {record}).toInt(), 2);

    // Another new order starts empty.
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Code), "");

    // Closed without applying: the line keeps its figures, its Free rewritten as a whole number.
    w = open(record);
    ASSERT_NE(w, nullptr);
    w->geList->SetFocus();
    w->geList->setRow(1);
    w->geList->setCol(line::Description);
    w->geList->setTextMatrix(1, line::Free, "0");
    {
        ui::ModalScript closed([](QWidget* window) { qobject_cast<frmGraphCons*>(window)->cmdClose->click(); });
        key(Qt::Key_F4);
    }
    EXPECT_EQ(w->geList->TextMatrix(1, line::Free), "");
    EXPECT_EQ(w->geList->TextMatrix(1, line::Units), ordered);
    EXPECT_EQ(freeCell(1, FreeGoodsGrid::Code), gauze);

    // A processed order: the dialog's free goods are read-only, Save Entries stays off.
    w = open(1, "P");
    ASSERT_NE(w, nullptr);
    const QString units = w->geList->TextMatrix(1, line::Units);
    w->geList->SetFocus();
    w->geList->setRow(1);
    w->geList->setCol(line::Description);
    {
        ui::ModalScript processed([](QWidget* window) {
            auto* d = qobject_cast<frmGraphCons*>(window);
            EXPECT_TRUE(d->NoUpdate());
            EXPECT_FALSE(d->cmdAdd->isEnabled());
            EXPECT_TRUE(d->geFree->isCellLocked(1, FreeGoodsGrid::Code));
            EXPECT_FALSE(d->cmdOK->isEnabled());
            d->cmdClose->click();
        });
        key(Qt::Key_F4);
        EXPECT_EQ(processed.shownCount(), 1);
    }
    EXPECT_FALSE(w->cmdProcess->isEnabled());
    EXPECT_TRUE(w->cmdClose->isEnabled());
    EXPECT_EQ(w->geList->TextMatrix(1, line::Units), units);
}

INVENTORY_INSTANTIATE_BACKENDS(OrderFreeGoodsTest);

}  // namespace
