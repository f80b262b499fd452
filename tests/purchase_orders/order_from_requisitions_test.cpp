#include "database/procedures/PurchaseOrderProcedures.h"
#include "database/procedures/RequisitionProcedures.h"
#include "requisitions/frmRIVHeader.h"
#include "OrderEntryFixture.h"
#include "session/Session.h"

#include "business/clsForOrderCollection.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/ForOrderList.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/RequisitionPickerColumns.h"
#include "purchase_orders/frmListRIV.h"
#include "purchase_orders/frmPRSuppliers.h"
#include "shell/entry/NumberText.h"
#include "shell/grid_entry/CellPad.h"
#include "support/WindowDriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

using purchase_orders::frmListRIV;
using purchase_orders::frmPODetails;
using purchase_orders::frmPRSuppliers;
namespace line = purchase_orders::line;

// The sample hospital's RIV-0003 (record 3) asks UNITED DRUG (1) at the pharmacy warehouse for
// AMOXIL capsules (10001), BIOGESIC (10013), NORVASC (10022) and IMODIUM (10032), and for a
// generic ibuprofen of another supplier. A second requisition, RIV-0004, asks for ZINNAT
// (10004) and more BIOGESIC.
class OrderFromRequisitionsTest : public po_test::OrderEntryTest {
protected:
    void prepare() override {
        OrderEntryTest::prepare();
        using namespace test_support;
        addRIVHeader(db(), {.recordNumber = 4, .rivNumber = "RIV-0004", .rivDate = QDateTime::currentDateTime()});
        addRIVLine(db(), {.recordNumber = 4, .sequenceNumber = 1, .itemID = "10004", .qty = 3, .packing = 10,
                          .unitCost = 950});
        addRIVLine(db(), {.recordNumber = 4, .sequenceNumber = 2, .itemID = "10013", .qty = 7, .packing = 100,
                          .unitCost = 210});
    }
    void TearDown() override {
        business::gForOrderCollection().Clear();
        OrderEntryTest::TearDown();
    }

    // A new order made from requisitions, with the supplier of the typed code.
    frmPODetails* openAutomatic(const QString& supplier) {
        frmPODetails* w = open();
        if (!w)
            return nullptr;
        w->optManualPO[1]->click();
        w->txtSupplierCode->setText(supplier);
        w->cmdSearch->click();
        return w;
    }

    // The picker enters the requisition of that number, checks what the order's lines showed
    // and confirms with OK.
    static ui::ModalDriver pickRequisition(const QString& rivNumber, QStringList* shownCaptions = nullptr) {
        return [rivNumber, shownCaptions](QWidget* window) {
            auto* picker = qobject_cast<frmListRIV*>(window);
            ASSERT_NE(picker, nullptr);
            if (shownCaptions)
                *shownCaptions << picker->windowTitle();
            QAbstractItemModel* list = picker->flexMSHRIV->model();
            for (int row = 0; row < list->rowCount(); ++row)
                if (list->index(row, 0).data().toString() == rivNumber)
                    picker->flexMSHRIV->setCurrentIndex(list->index(row, 0));
            picker->cmdOK->click();
        };
    }

    QStringList column(int column) const {
        QStringList values;
        for (int row = 1; row < window_->geList->Rows(); ++row)
            values << cell(row, column);
        return values;
    }
};

// Lines picked from two requisitions into one order: new lines at first, then an item already on
// the order updated in place; saved, the requisitions show what was ordered, line by line.
TEST_P(OrderFromRequisitionsTest, AnOrderFromTwoRequisitionsShowsOnBoth) {
    frmPODetails* w = openAutomatic("1");
    ASSERT_NE(w, nullptr) << loadMessages.join('|').toStdString();
    EXPECT_FALSE(w->ManualPO());
    EXPECT_EQ(w->lblSupplierName->text(), "UNITED DRUG DISTRIBUTORS, INC.");  // the one supplier with requisitions
    EXPECT_TRUE(w->cmdGenerate->isEnabled());
    EXPECT_TRUE(w->cmdAdd->isEnabled());

    QStringList captions;
    {
        ui::ModalScript picker(pickRequisition("RIV-0003", &captions));
        w->cmdAdd->click();
    }
    EXPECT_EQ(column(line::Code), QStringList({"10001", "10013", "10022", "10032"}));
    EXPECT_EQ(column(line::Added), QStringList({"+", "+", "+", "+"}));
    EXPECT_EQ(column(line::RIV), QStringList({"RIV-0003", "RIV-0003", "RIV-0003", "RIV-0003"}));
    EXPECT_EQ(column(line::RIVRecord), QStringList({"3", "3", "3", "3"}));
    EXPECT_EQ(column(line::Sequence), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(line::Units), QStringList({"2", "3", "1", "2"}));
    EXPECT_EQ(cell(1, line::Description), "AMOXICILLIN 500MG CAPSULE AMOXIL 500MG CAP");
    EXPECT_EQ(cell(2, line::Total),
              shell::formatNumber(purchase_orders::lineTotal(inv::Decimal(3), shell::numberValue(cell(2, line::Cost))),
                                  purchase_orders::kLineAmountPattern));
    EXPECT_EQ(w->geList->Col(), line::Units);
    EXPECT_FALSE(w->cboPOType->isEnabled());
    EXPECT_FALSE(w->cmdSearch->isEnabled());  // an ordinary purchase keeps its supplier now

    {
        ui::ModalScript picker(pickRequisition("RIV-0004", &captions));
        w->cmdAdd->click();
    }
    EXPECT_EQ(captions, QStringList({"UNITED DRUG DISTRIBUTORS, INC.", "UNITED DRUG DISTRIBUTORS, INC."}));
    // ZINNAT is new. BIOGESIC, on the order already, came into the picker with the order's 3
    // packs; its line keeps them and is ordered for RIV-0004's line now.
    EXPECT_EQ(column(line::Code), QStringList({"10001", "10013", "10022", "10032", "10004"}));
    EXPECT_EQ(cell(2, line::Units), "3");
    EXPECT_EQ(cell(2, line::RIV), "RIV-0004");
    EXPECT_EQ(cell(2, line::Sequence), "2");
    EXPECT_EQ(cell(5, line::Units), "3");
    EXPECT_EQ(cell(5, line::Packing), "10");
    EXPECT_EQ(cell(5, line::Cost), "950.0000");
    keepPicture("frmPODetails-requisitions");

    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    w->cmdProcess->click();
    ASSERT_EQ(w->result(), QDialog::Accepted) << messages.texts().join('|').toStdString();
    const int record = db().scalar("SELECT MAX(RecordNumber) FROM tbInvPOHeader").toInt();
    const QString number = db().scalar("SELECT PONumber FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString();

    const auto onOrder = [&](int rivRecord) {
        QStringList lines;
        db::Recordset rows = database::sp_Inv_List_RIV_Details(db(), rivRecord, "1");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines << rows.text("Code") + ":" + rows.text("For Order") + "/" + rows.text("PO Qty.") + " " +
                         rows.text("PO #");
        return lines;
    };
    EXPECT_EQ(onOrder(3), QStringList({"10001:2/2 " + number, "10013:3/0 ", "10022:1/1 " + number,
                                       "10032:2/2 " + number}));
    EXPECT_EQ(onOrder(4), QStringList({"10004:3/3 " + number, "10013:7/3 " + number}));
    // Both still wait for BIOGESIC.
    QStringList pending;
    db::Recordset listed = database::sp_Inv_List_RIV(db(), QDate::currentDate(), "19", "1");
    for (listed.moveFirst(); !listed.eof(); listed.moveNext())
        pending << listed.text("RIV #");
    EXPECT_EQ(pending, QStringList({"RIV-0003", "RIV-0004"}));
    // Their register shows both with a purchase order, in its orange.
    QStringList registered;
    db::Recordset requisitions = database::sp_Inv_ListRIVHeader(db(), "ADMIN");
    for (requisitions.moveFirst(); !requisitions.eof(); requisitions.moveNext())
        registered << requisitions.text("RIV #") + "=" + requisitions.text("State") + " " + requisitions.text("PO #");
    EXPECT_TRUE(registered.contains("RIV-0003=B " + number)) << registered.join('|').toStdString();
    EXPECT_TRUE(registered.contains("RIV-0004=B " + number)) << registered.join('|').toStdString();
    EXPECT_EQ(requisitions::requisitionStateColour("B"), QColor(255, 128, 0));

    // Reopened, the lines keep the requisition lines they are ordered for.
    w = open(record);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(line::Sequence), QStringList({"1", "2", "3", "4", "1"}));
    EXPECT_EQ(column(line::RIVRecord), QStringList({"3", "4", "3", "3", "4"}));
}

// The lookup of the RIV column gives the picker every input too, and puts the picked lines
// after the last one, with no empty line left.
TEST_P(OrderFromRequisitionsTest, RequisitionLinesFromTheRIVColumn) {
    frmPODetails* w = openAutomatic("1");
    ASSERT_NE(w, nullptr);
    {
        ui::ModalScript picker(pickRequisition("RIV-0004"));
        w->cmdAdd->click();
    }
    ASSERT_EQ(w->geList->Rows(), 3);
    QStringList captions;
    ui::ModalScript picker(pickRequisition("RIV-0003", &captions));
    ui::MessageScript duplicate;
    w->geList->setRow(1);
    w->geList->setCol(line::RIV);
    emit w->geList->CellLookup();
    EXPECT_EQ(captions, QStringList{"UNITED DRUG DISTRIBUTORS, INC."});
    // BIOGESIC stands on line 2 for RIV-0004's line 2, the same sequence: refused, left empty.
    EXPECT_EQ(duplicate.texts(), QStringList{"Item is already in the list."});
    EXPECT_EQ(column(line::Code), QStringList({"10004", "10013", "10001", "", "10022", "10032"}));
    EXPECT_EQ(cell(3, line::RIVRecord), "3");
    EXPECT_EQ(cell(3, line::Sequence), "1");
    EXPECT_EQ(w->geList->Row(), 1);
}

// The For Order list of the chosen supplier: every item, not chosen, its proposal up to a whole
// unit; a chosen line is saved.
TEST_P(OrderFromRequisitionsTest, ForOrderListOfTheSupplier) {
    frmPODetails* w = openAutomatic("1");
    ASSERT_NE(w, nullptr);
    w->cmdGenerate->click();
    EXPECT_FALSE(w->cmdGenerate->isEnabled());
    const purchase_orders::ForOrderPeriod period = purchase_orders::forOrderPeriod(session::current().gServerDate);
    db::Recordset list = purchase_orders::loadForOrderList(db(), "19", "1", period);
    ASSERT_GT(list.recordCount(), 5);
    ASSERT_EQ(w->geList->Rows(), list.recordCount() + 1);
    for (list.moveFirst(); !list.eof(); list.moveNext()) {
        const int row = list.position() + 1;
        SCOPED_TRACE(cell(row, line::Code).toStdString());
        EXPECT_EQ(cell(row, line::Code), list.text("Code"));
        EXPECT_EQ(shell::numberValue(cell(row, line::Units)).toDouble(), inv::wholeUnits(list.number("For Order")));
        EXPECT_EQ(shell::numberValue(cell(row, line::ForOrder)).toDouble(), list.number("For Order"));
        EXPECT_EQ(cell(row, line::Mark), "");
        EXPECT_EQ(cell(row, line::StartDate), period.start.toString("MM/dd/yyyy"));
    }
    EXPECT_EQ(w->lblOrderTotal->text(), "Gross: 0.0000");
    EXPECT_TRUE(w->chkHide->isEnabled());
    keepPicture("frmPODetails-forOrder");

    // Chosen by a click on its mark, saved with its units.
    w->geList->setRow(2);
    w->geList->setCol(line::Added);
    emit w->geList->CellClick();
    EXPECT_EQ(cell(2, line::Mark), "*");
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    w->cmdProcess->click();
    ASSERT_EQ(w->result(), QDialog::Accepted);
    const int record = db().scalar("SELECT MAX(RecordNumber) FROM tbInvPOHeader").toInt();
    db::Recordset saved = db().open("SELECT ItemID, Quantity FROM tbInvPODetails WHERE RecordNumber = ?", {record});
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.text("ItemID"), cell(2, line::Code));
    EXPECT_EQ(saved.number("Quantity"), shell::numberValue(cell(2, line::Units)).toDouble());
}

// Without requisitions of the typed supplier the supplier picker opens; left without a pick it
// clears the supplier. A supplier is needed before requisition lines can be added, and a list
// without items says so.
TEST_P(OrderFromRequisitionsTest, SupplierFromRequisitionsOrNone) {
    frmPODetails* w = open();
    ASSERT_NE(w, nullptr);
    w->optManualPO[1]->click();
    {
        ui::MessageScript messages;
        w->cmdAdd->click();
        EXPECT_EQ(messages.texts(), QStringList{"You need to select a supplier first."});
    }
    w->txtSupplierCode->setText("9");
    int shown = 0;
    {
        ui::ModalScript picker([&](QWidget* window) {
            ++shown;
            EXPECT_NE(qobject_cast<frmPRSuppliers*>(window), nullptr);
            window->findChild<QPushButton*>("cmdClose")->click();
        });
        w->cmdSearch->click();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w->txtSupplierCode->text(), "");
    EXPECT_EQ(w->lblSupplierName->text(), "");
    EXPECT_FALSE(w->cmdGenerate->isEnabled());

    w->txtSupplierCode->setText("6");  // office supplies: nothing at the pharmacy warehouse
    w->cmdGenerate->setEnabled(true);
    ui::MessageScript messages;
    w->cmdGenerate->click();
    EXPECT_EQ(messages.texts(), QStringList{"No items found."});
    EXPECT_EQ(w->geList->Rows(), 2);
    EXPECT_FALSE(w->chkHide->isEnabled());
}

// In the requisition picker Tab leaves the list of requisitions, the one chosen kept, for its
// lines, where Space ticks the line; back in the order, the lines taken have the keyboard.
TEST_P(OrderFromRequisitionsTest, TheKeyboardGoesOnToTheLines) {
    frmPODetails* w = openAutomatic("1");
    ASSERT_NE(w, nullptr) << loadMessages.join('|').toStdString();
    const auto inside = [](const QWidget* grid) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    };
    const auto press = [](int key, const QString& text = QString()) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
        QApplication::processEvents();
    };
    {
        ui::ModalScript picker([&](QWidget* window) {
            auto* p = qobject_cast<frmListRIV*>(window);
            ASSERT_NE(p, nullptr);
            QApplication::setActiveWindow(p);
            QAbstractItemModel* list = p->flexMSHRIV->model();
            ASSERT_GE(list->rowCount(), 2);
            const QString chosen = list->index(0, 0).data().toString();
            p->flexMSHRIV->setFocus();
            press(Qt::Key_Tab, QStringLiteral("\t"));
            EXPECT_TRUE(inside(p->flexMSHDetails));
            EXPECT_EQ(p->flexMSHRIV->currentIndex().row(), 0);
            shell::CellPad& lines = *p->flexMSHDetails;
            for (int step = 0; step < 4 && lines.Col() != purchase_orders::riv_line::Tick; ++step)
                press(Qt::Key_Left);
            ASSERT_EQ(lines.Col(), purchase_orders::riv_line::Tick);
            const bool ticked = !lines.TextMatrix(lines.Row(), purchase_orders::riv_line::CheckMark).isEmpty();
            press(Qt::Key_Space, QStringLiteral(" "));
            EXPECT_NE(lines.TextMatrix(lines.Row(), purchase_orders::riv_line::CheckMark).isEmpty(), ticked);
            if (!ticked)
                press(Qt::Key_Space, QStringLiteral(" "));  // as it was: the offered lines are taken
            test_support::keepPicture(*p, "frmListRIV-keyboard");
            EXPECT_EQ(chosen, p->flexMSHRIV->currentIndex().siblingAtColumn(0).data().toString());
            p->cmdOK->click();
        });
        w->cmdAdd->click();
        EXPECT_EQ(picker.shownCount(), 1);
    }
    ASSERT_GT(w->geList->Rows(), 1);
    EXPECT_FALSE(cell(1, line::Code).isEmpty());
    // The window's keyboard, which it has again once it is active (offscreen, no window is).
    EXPECT_TRUE(w->focusWidget() == w->geList || w->geList->isAncestorOf(w->focusWidget()));
}

INVENTORY_INSTANTIATE_BACKENDS(OrderFromRequisitionsTest);

}  // namespace
