#include "RequisitionFixture.h"

#include "business/clsForOrderCollection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "product_master/SupplierChange.h"
#include "purchase_orders/RequisitionPickerColumns.h"
#include "purchase_orders/frmListRIV.h"
#include "purchase_orders/frmPRSuppliers.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/grid_entry/CellPad.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace {

using namespace purchase_orders;
using namespace purchase_orders::riv_line;

void press(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
}

// The picker of ALPHA TRADING's requisitions at the pharmacy warehouse, opened by a signed-on
// buyer whose order holds BAMOX already.
class RequisitionPickerWindowTest : public po_test::RequisitionFixture {
protected:
    void prepare() override {
        RequisitionFixture::prepare();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "BUYER", "00");
        business::gForOrderCollection().Clear();
        business::gForOrderCollection().Add("", "", "", "20003", {}, {}, 20, 0, 0, 0, 0, 0, 3, 0, 0, "", 1,
                                            "20003", "", 0, 0);
        picker_.setLocationID("19");
        picker_.setSupplierID("1");
        picker_.setTitle("ALPHA TRADING");
        picker_.setSupplierChange([](const QString& item, const QString& supplier) {
            product_master::changeSupplier(session::SQLConnection(), item, supplier);
        });
    }
    void TearDown() override {
        business::gForOrderCollection().Clear();
        user_.reset();
        RequisitionFixture::TearDown();
    }

    shell::CellPad* lines(QWidget* w) { return w->findChild<shell::CellPad*>("flexMSHDetails"); }
    shell::CellPad* others(QWidget* w) { return w->findChild<shell::CellPad*>("geList"); }
    QTableView* requisitions(QWidget* w) { return w->findChild<QTableView*>("flexMSHRIV"); }
    QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }
    // The grid line whose code is given.
    static int lineOf(shell::CellPad* grid, const QString& code) {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, Code) == code)
                return row;
        return -1;
    }
    static void enter(QTableView* list, int row) {
        list->setCurrentIndex(list->model()->index(row, 0));
        QApplication::processEvents();
    }
    // Ticks or unticks a line as the user does, with the space bar on its tick box.
    static void toggle(shell::CellPad* grid, int row) {
        grid->setRow(row);
        grid->setCol(Tick);
        press(grid, Qt::Key_Space, " ");
    }

    std::unique_ptr<test_support::SignedOnUser> user_;
    frmListRIV picker_;
};

// Opening lists the supplier's requisitions and the first one's lines as they stand; entering
// a requisition ticks the items the order holds, with the order's packs and packing.
TEST_P(RequisitionPickerWindowTest, EnteringARequisitionShowsWhatTheOrderHolds) {
    ui::ModalScript script([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "ALPHA TRADING");
        ASSERT_EQ(requisitions(w)->model()->rowCount(), 2);  // RIV-0002 is all on order
        EXPECT_EQ(requisitions(w)->model()->index(1, 0).data().toString(), "RIV-0003");
        shell::CellPad* grid = lines(w);
        ASSERT_EQ(grid->Rows(), 6);
        const int bamox = lineOf(grid, "20003");
        EXPECT_EQ(grid->TextMatrix(bamox, CheckMark), "");  // not yet: only on entering
        EXPECT_EQ(grid->TextMatrix(lineOf(grid, "20001"), PONumber), "PO-2");
        EXPECT_EQ(grid->TextMatrix(lineOf(grid, "10001"), UnitCost), "2.5");
        EXPECT_EQ(others(w)->TextMatrix(1, 1), "10002");
        EXPECT_EQ(others(w)->TextMatrix(1, 5), "BETA PHARMA");

        enter(requisitions(w), 1);
        EXPECT_EQ(lineOf(grid, "10001"), 1);  // RIV-0003's one line
        enter(requisitions(w), 0);
        EXPECT_EQ(grid->TextMatrix(bamox, CheckMark), "*");
        EXPECT_EQ(grid->TextMatrix(bamox, ForOrder), "3");
        EXPECT_EQ(grid->TextMatrix(bamox, Packing), "20");
        EXPECT_FALSE(grid->isCellLocked(bamox, ForOrder));
        grid->setRow(bamox);
        grid->setCol(Description);
        EXPECT_EQ(grid->CellBackColor(), QColor(255, 192, 192));
        button(w, "cmdOpen")->click();
        test_support::keepPicture(*w, "frmListRIV");
        w->findChild<QPushButton*>("cmdClose")->click();
    });
    ui::showModal(&picker_);
    EXPECT_FALSE(picker_.TheresEntry());
    EXPECT_EQ(picker_.Requisition().recordNumber, 0);
    ASSERT_EQ(business::gForOrderCollection().Count(), 1);  // as the order left it
    EXPECT_EQ(business::gForOrderCollection().Item(1).ItemID, "20003");
}

// A ticked line needs packs; OK hands over the ticked lines of the requisition then current,
// and that requisition by its first save as listed.
TEST_P(RequisitionPickerWindowTest, OKHandsOverTheTickedLines) {
    db().execute("UPDATE tbInvRIVHeader SET FirstSaveStamp = 77 WHERE RecordNumber = 1");
    ui::MessageScript messages;
    ui::ModalScript script([&](QWidget* w) {
        shell::CellPad* grid = lines(w);
        const int gauze = lineOf(grid, "10001");
        toggle(grid, gauze);  // unticked: closed, packs given up
        EXPECT_EQ(grid->TextMatrix(gauze, CheckMark), "");
        EXPECT_EQ(grid->TextMatrix(gauze, ForOrder), "");
        EXPECT_TRUE(grid->isCellLocked(gauze, ForOrder));
        toggle(grid, gauze);  // ticked again, without packs
        EXPECT_EQ(grid->TextMatrix(gauze, CheckMark), "*");
        button(w, "cmdOK")->click();
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.shown()[0].text,
                  "Transaction cannot continue because a selected item has no quantity.  Please check the FOR ORDER column.");
        // Packs typed, a packing of 5 for the brand asked for: its 5 packs of 10 become 10.
        grid->setRow(gauze);
        grid->setCol(ForOrder);
        grid->setEditText("7");
        const int amoxipen = lineOf(grid, "20002");
        grid->setRow(amoxipen);
        grid->setCol(Packing);
        grid->setEditText("5");
        press(grid, Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(amoxipen, Packing), "5");
        EXPECT_EQ(grid->TextMatrix(amoxipen, ForOrder), "10");
        EXPECT_EQ(grid->TextMatrix(amoxipen, Percent), "200");  // 10 of the 5 requested
        // Check/Uncheck All ticks every line (BAMOX too), then clears them all, their packs with them.
        auto* all = w->findChild<QCheckBox*>("chkCheckAll");
        all->click();
        EXPECT_EQ(grid->TextMatrix(lineOf(grid, "20003"), CheckMark), "*");
        all->click();
        EXPECT_EQ(grid->TextMatrix(amoxipen, CheckMark), "");
        EXPECT_EQ(grid->TextMatrix(amoxipen, ForOrder), "");
        all->click();
        toggle(grid, lineOf(grid, "20003"));
        // The brand on order already is ticked too; all packs were given up when cleared.
        EXPECT_EQ(grid->TextMatrix(lineOf(grid, "20001"), CheckMark), "*");
        grid->setRow(lineOf(grid, "20001"));
        grid->setCol(ForOrder);
        grid->setEditText("2");
        grid->setRow(gauze);
        grid->setCol(ForOrder);
        grid->setEditText("7");
        grid->setRow(amoxipen);
        grid->setCol(ForOrder);
        grid->setEditText("10");
        // OK stays off while a ticked line has no packs, until the cursor moves on.
        EXPECT_FALSE(button(w, "cmdOK")->isEnabled());
        press(grid, Qt::Key_Return);
        EXPECT_TRUE(button(w, "cmdOK")->isEnabled());
        button(w, "cmdOK")->click();
    });
    ui::showModal(&picker_);
    ASSERT_TRUE(picker_.TheresEntry());
    EXPECT_EQ(picker_.RIVNumber(), "RIV-0001");
    EXPECT_EQ(picker_.Requisition().recordNumber, 1);
    EXPECT_EQ(picker_.Requisition().firstSaveStamp, 77);
    const business::clsForOrderCollection& handed = business::gForOrderCollection();
    ASSERT_EQ(handed.Count(), 3);
    EXPECT_EQ(handed.Item(1).ItemID, "20001");
    EXPECT_EQ(handed.Item(1).ForOrderQuantity, 2);
    EXPECT_EQ(handed.Item(1).SequenceNumber, 1);
    EXPECT_EQ(handed.Item(2).ItemID, "20002");
    EXPECT_EQ(handed.Item(2).Packing, 5);
    EXPECT_EQ(handed.Item(2).ForOrderQuantity, 10);
    EXPECT_EQ(handed.Item(2).SequenceNumber, 2);
    EXPECT_EQ(handed.Item(3).ItemID, "10001");
    EXPECT_EQ(handed.Item(3).ForOrderQuantity, 7);
    EXPECT_EQ(handed.Item(3).UnitCost, "2.5");
    EXPECT_EQ(handed.Item(3).RIVRecordNumber, 1);
    EXPECT_EQ(handed.Item(3).SequenceNumber, 3);
}

// Moving another supplier's item to the order's supplier needs the master-file right; it is
// asked, written with its audit row, and the requisition is read again.
TEST_P(RequisitionPickerWindowTest, SupplierChangeNeedsTheMasterFileRight) {
    const auto supplierOf = [&](const char* item) {
        return db().scalar("SELECT SupplierID FROM tbInvMaster WHERE ItemID = ?", {item}).toString();
    };
    ui::MessageScript messages;
    ui::ModalScript refused([&](QWidget* w) {
        shell::CellPad* grid = others(w);
        EXPECT_EQ(grid->columnStyle(4), shell::CellPad::CellStyle::Plain);
        grid->setRow(1);
        grid->setCol(4);
        emit grid->CellLookup();
        w->findChild<QPushButton*>("cmdClose")->click();
    });
    ui::showModal(&picker_);
    EXPECT_EQ(messages.texts(), QStringList{"You are not allowed to change the supplier of items."});
    EXPECT_EQ(supplierOf("10002"), "2");

    shell::gMenuRights.isMaster = true;
    messages.clear();
    messages.answer(ui::Answer::No);
    messages.answer(ui::Answer::Yes);
    ui::ModalScript allowed([&](QWidget* w) {
        shell::CellPad* grid = others(w);
        EXPECT_EQ(grid->columnStyle(4), shell::CellPad::CellStyle::Lookup);
        grid->setRow(1);
        grid->setCol(3);
        emit grid->CellLookup();  // not the supplier's cell
        grid->setCol(4);
        emit grid->CellLookup();  // No
        EXPECT_EQ(supplierOf("10002"), "2");
        emit grid->CellLookup();  // Yes
        EXPECT_EQ(supplierOf("10002"), "1");
        EXPECT_EQ(lineOf(lines(w), "10002"), 6);  // now among the supplier's lines
        EXPECT_EQ(grid->TextMatrix(1, 1), "");
        button(w, "cmdOpen")->click();
        EXPECT_EQ(button(w, "cmdOpen")->text(), "Hide Other Items");
        EXPECT_TRUE(w->findChild<QWidget*>("fraOther")->isVisible());
        button(w, "cmdOpen")->click();
        EXPECT_EQ(button(w, "cmdOpen")->text(), "View Other Items");
        w->findChild<QPushButton*>("cmdClose")->click();
    });
    ui::showModal(&picker_);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].text, "Do you want to change supplier from BETA PHARMA to ALPHA TRADING?");
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(db().scalar("SELECT ActionText FROM tbInvUserLog").toString(), "Change Supplier, Item:10002 Supplier:1");

    // A refused change is shown and changes nothing; the picker stays open.
    db().execute("UPDATE tbInvSupplier SET Status = 'I' WHERE SupplierID = '2'");
    picker_.setSupplierID("2");
    messages.clear();
    messages.answer(ui::Answer::Yes);
    ui::ModalScript failing([&](QWidget* w) {
        shell::CellPad* grid = others(w);
        grid->setRow(1);
        grid->setCol(4);
        emit grid->CellLookup();
        EXPECT_TRUE(w->isVisible());
        w->findChild<QPushButton*>("cmdClose")->click();
    });
    ui::showModal(&picker_);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1], "Invalid Supplier...");
    EXPECT_EQ(supplierOf("20001"), "1");
}

// The supplier picker lists the suppliers of a RIV month and hands back the one picked.
TEST_P(RequisitionPickerWindowTest, SupplierPickerListsTheMonthsSuppliers) {
    frmPRSuppliers suppliers;
    suppliers.setLocationID("19");
    ui::ModalScript script([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "PR Suppliers");
        auto* list = requisitions(w);
        EXPECT_EQ(list->model()->rowCount(), 0);  // nothing this month
        EXPECT_FALSE(button(w, "cmdOK")->isEnabled());
        w->findChild<QDateEdit*>("dp")->setDate(QDate(2024, 3, 10));
        ASSERT_EQ(list->model()->rowCount(), 2);
        EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "# of Items");
        list->setCurrentIndex(list->model()->index(1, 0));
        test_support::keepPicture(*w, "frmPRSuppliers");
        button(w, "cmdOK")->click();
    });
    ui::showModal(&suppliers);
    ASSERT_TRUE(suppliers.TheresEntry());
    EXPECT_EQ(suppliers.SupplierID(), "2");
    EXPECT_EQ(suppliers.SupplierName(), "BETA PHARMA");
    EXPECT_EQ(suppliers.PRDate().date(), QDate(2024, 3, 10));

    suppliers.setEP(true);
    ui::ModalScript emergency([&](QWidget* w) {
        w->findChild<QDateEdit*>("dp")->setDate(QDate(2024, 3, 10));
        EXPECT_EQ(requisitions(w)->model()->rowCount(), 1);
        w->findChild<QPushButton*>("cmdClose")->click();
    });
    ui::showModal(&suppliers);
    EXPECT_FALSE(suppliers.TheresEntry());
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionPickerWindowTest);

}  // namespace
