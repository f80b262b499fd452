#include "WindowWays.h"
#include "platform/ui/MessageBox.h"
#include "shell/grid_entry/CellPad.h"
#include "support/KeyTyping.h"
#include "support/LedgerCheck.h"
#include "support/WindowDriving.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTime>

namespace {

using namespace window_ways;

// Keys go where the keyboard is, as a person's do.
QWidget* keyboard() { return QApplication::focusWidget(); }

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : keyboard();
    ASSERT_NE(target, nullptr) << "the keyboard is nowhere";
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

void type(const QString& text) {
    test_support::typeAsAPerson(keyboard(), text);
    QApplication::processEvents();
}

// Whether the control (or a cell editor inside it) has the keyboard.
bool hasKeyboard(const char* name) {
    for (QWidget* w = keyboard(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->objectName() == QLatin1String(name))
            return true;
    return false;
}

// Tab until the control has the keyboard, as a person tabs through a window.
void tabTo(const char* name) {
    for (int tabs = 0; tabs < 60 && keyboard() && !hasKeyboard(name); ++tabs)
        press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeyboard(name)) << name << " has no keyboard: "
                                   << (keyboard() ? keyboard()->objectName().toStdString() : "nowhere");
}

// A window closed over the main window gives it the keyboard back.
void backToMain(app::frmInvMain& main) {
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
}

// An access key presses its button a moment later; done tells when it has.
void accessKey(Qt::Key key, const std::function<bool()>& done) {
    press(key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(done)) << "Alt+" << QKeySequence(key).toString().toStdString();
}

// A storekeeper's day at the 1366 x 768 screen, by keys alone: a count, a requisition, a transfer
// and a receiving, each entered with a value it refuses, an Escape in the middle of typing and a
// moment typed (a time alone where the box holds a time). Nothing entered is lost: the
// database holds each document as typed. Ctrl+A and Ctrl+X in a box select and cut there; away
// from the boxes Ctrl+X ends the day.
class StorekeeperDay : public test_support::DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override { return test_support::TestDatabase::Content::Empty; }
    void prepare() override {
        openSampleHospital(database(), session_);
        main().showNormal();
        main().setGeometry(QRect(QPoint(0, 0), QSize(1366, 768)));
        backToMain(main());
    }
    void TearDown() override {
        session_.reset();
        DatabaseTest::TearDown();
    }
    app::frmInvMain& main() { return session_->main(); }
    QWidget* front() {
        QMdiSubWindow* frame = main().workspace()->activeSubWindow();
        return frame ? frame->widget() : nullptr;
    }

    std::optional<test_support::MainWindowSession> session_;
};

TEST_P(StorekeeperDay, ByKeysAloneNothingIsLost) {
    // The documents are dated today at a time typed alone, 12:05 am, which must lie behind.
    if (QTime::currentTime() < QTime(0, 6))
        GTEST_SKIP() << "12:05 am of today still lies ahead";
    ui::MessageScript messages;
    const QDate today = session::current().gServerDate.date();

    // The count: Ctrl+A from the main window, a count refused, a date dropped with Escape, the
    // time of the day typed alone.
    press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_NE(front(), nullptr);
    ASSERT_EQ(front()->objectName(), "frmAdjustCount");
    QWidget* count = front();
    tabTo("txtDocNum");
    type("CS-1");
    tabTo("txtProdCode");
    type("10001");
    press(Qt::Key_Return);
    tabTo("txtManualCount");
    type("12abc");
    press(Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList{"Invalid entry..."});
    ASSERT_EQ(keyboard()->objectName(), "txtManualCount");
    press(Qt::Key_A, Qt::ControlModifier);  // the box's select all, not a second count window
    type("60");
    tabTo("txtTransDate");
    type("03/0");
    press(Qt::Key_Escape);
    ASSERT_EQ(front(), count);
    press(Qt::Key_X, Qt::ControlModifier);  // the box's cut, not the program's Exit
    ASSERT_TRUE(main().isVisible());
    type("9:45 pm");
    press(Qt::Key_Tab);
    accessKey(Qt::Key_S, [this] {
        return db().scalar("SELECT COUNT(*) FROM tbInvAdjustment WHERE TransNum = 'CS-1'").toInt() == 1;
    });
    accessKey(Qt::Key_X, [&] { return front() != count; });

    EXPECT_EQ(messages.texts(), QStringList{"Invalid entry..."});
    messages.clear();

    // The requisition: its register from the Transaction Entry menu, New by its access key; a date
    // refused and dropped with Escape, the day typed, a price typed and taken back with Escape.
    press(Qt::Key_T, Qt::AltModifier);
    press(Qt::Key_Return);
    ASSERT_NE(front(), nullptr);
    ASSERT_EQ(front()->objectName(), "frmRIVHeader");
    QString listCost, secondCost;
    {
        ui::ModalScript entry([&](QWidget* window) {
            ASSERT_EQ(window->objectName(), "frmRIVDetails");
            QApplication::setActiveWindow(window);
            tabTo("dpRIV");
            type("13/45/2026");
            press(Qt::Key_Tab);
            ASSERT_EQ(keyboard()->objectName(), "dpRIV");
            press(Qt::Key_Escape);
            ASSERT_TRUE(window->isVisible());
            type(today.toString("MM/dd/yyyy"));
            tabTo("txtRemarks");
            type("ward stock");
            tabTo("geList");
            type("10001");
            press(Qt::Key_Return);
            type("5");
            press(Qt::Key_Return);
            listCost = keyboard()->property("text").toString();
            type("999");
            press(Qt::Key_Escape);
            ASSERT_TRUE(window->isVisible());
            test_support::keepPicture(*window, QStringLiteral("frmRIVDetails"));
            const auto* lines = window->findChild<shell::CellPad*>("geList");
            press(Qt::Key_Return);  // to Add
            ASSERT_TRUE(hasKeyboard("cmdAdd"));
            press(Qt::Key_Return);  // a new line
            ASSERT_EQ(lines->Rows(), 3);
            // The same item again: the message on the screen, answered with Enter, gives the
            // keyboard back to the cell, where the next item goes on.
            messages.answerWithKey(Qt::Key_Return);
            type("10001");
            press(Qt::Key_Return);
            ASSERT_TRUE(hasKeyboard("geList"));
            type("10004");
            press(Qt::Key_Return);
            type("2");
            press(Qt::Key_Return);
            secondCost = keyboard()->property("text").toString();
            press(Qt::Key_Return);  // to Add
            press(Qt::Key_Return);  // a new line
            ASSERT_EQ(lines->Rows(), 4);
            accessKey(Qt::Key_S, [window] { return !window->isVisible(); });
        });
        accessKey(Qt::Key_N, [&] { return entry.shownCount() == 1; });
    }
    backToMain(main());
    EXPECT_EQ(messages.texts(), QStringList({"\"13/45/2026\" is not a date: type it as MM/DD/YYYY.",
                                             "Item is already in the list."}));
    messages.clear();
    accessKey(Qt::Key_X, [this] { return !front() || front()->objectName() != "frmRIVHeader"; });

    // The transfer: its register by Ctrl+W, New by its access key; a target refused, a moment typed
    // and dropped with Escape, the time typed alone.
    press(Qt::Key_W, Qt::ControlModifier);
    ASSERT_NE(front(), nullptr);
    ASSERT_EQ(front()->objectName(), "frmWithdrawHeader");
    {
        ui::ModalScript entry([&](QWidget* window) {
            ASSERT_EQ(window->objectName(), "frmTransferInOut");
            QApplication::setActiveWindow(window);
            tabTo("txtDocNum");
            type("T-1");
            tabTo("txtTransDate");
            type("12/0");
            press(Qt::Key_Escape);
            ASSERT_TRUE(window->isVisible());
            type("12:05 am");
            tabTo("cboTargetLocation");
            type("PHARMACY WAREHOUSE");
            press(Qt::Key_Tab);
            ASSERT_TRUE(hasKeyboard("cboTargetLocation"));
            press(Qt::Key_A, Qt::ControlModifier);
            type("OUT-PATIENT PHARMACY");
            tabTo("txtProdCode");
            type("10001");
            tabTo("txtWithdraw");
            type("3");
            press(Qt::Key_Tab);
            accessKey(Qt::Key_O,
                      [window] { return window->findChild<QLineEdit*>("txtProdCode")->text().isEmpty(); });
            accessKey(Qt::Key_S, [window] { return !window->isVisible(); });
        });
        accessKey(Qt::Key_N, [&] { return entry.shownCount() == 1; });
    }
    backToMain(main());
    EXPECT_EQ(messages.texts(), QStringList{"Invalid Target Location..."});
    messages.clear();
    accessKey(Qt::Key_X, [this] { return !front() || front()->objectName() != "frmWithdrawHeader"; });

    // The receiving: its register third in the Transaction Entry menu, New by its access key; free
    // goods from the first supplier of its lookup, a list cost refused, a moment typed and dropped
    // with Escape, the time typed alone; the empty line after Update List lets the keyboard go.
    press(Qt::Key_T, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_NE(front(), nullptr);
    ASSERT_EQ(front()->objectName(), "frmRRHeader");
    {
        ui::ModalScript entry([&](QWidget* window) {
            QApplication::setActiveWindow(window);
            if (window->objectName() == "frmLookup") {
                press(Qt::Key_Down);
                press(Qt::Key_Return);
                return;
            }
            ASSERT_EQ(window->objectName(), "frmPurchaseRecording");
            tabTo("cboTransType");
            type("F");
            accessKey(Qt::Key_C, [window] { return window->findChild<QWidget*>("fraTrans")->isEnabled(); });
            tabTo("cmdSearch");
            press(Qt::Key_Space);
            QApplication::setActiveWindow(window);
            tabTo("txtDocNum");
            type("SI-1");
            tabTo("txtTransDate");
            type("12/0");
            press(Qt::Key_Escape);
            ASSERT_TRUE(window->isVisible());
            type("12:05 am");
            tabTo("grdDetails");
            press(Qt::Key_Return);
            ASSERT_TRUE(hasKeyboard("txtProdCode"));
            type("10003");
            press(Qt::Key_Return);
            ASSERT_TRUE(hasKeyboard("txtUnitCost"));
            type("0");
            press(Qt::Key_Tab);
            ASSERT_TRUE(hasKeyboard("txtUnitCost"));
            press(Qt::Key_A, Qt::ControlModifier);
            type("12");
            tabTo("txtWithdraw");
            type("24");
            tabTo("txtExpiration");
            type("12312030");
            tabTo("txtLotNumber");
            type("b-17");
            press(Qt::Key_Tab);
            accessKey(Qt::Key_U,
                      [window] { return window->findChild<QLineEdit*>("txtProdCode")->text().isEmpty(); });
            tabTo("txtNewPacking");
            press(Qt::Key_Tab);
            ASSERT_FALSE(hasKeyboard("txtNewPacking"));
            accessKey(Qt::Key_S, [window] { return !window->isVisible(); });
        });
        accessKey(Qt::Key_N, [&] { return entry.shownCount() >= 2; });
    }
    backToMain(main());
    const std::string shown = messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts().contains("Invalid entry for List Cost.")) << shown;
    EXPECT_FALSE(messages.texts().contains("Invalid entry...")) << shown;
    accessKey(Qt::Key_X, [this] { return !front() || front()->objectName() != "frmRRHeader"; });

    // Away from the boxes, Ctrl+X is Exit as the menu says.
    ASSERT_TRUE(keyboard() && !qobject_cast<QLineEdit*>(keyboard()));
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(main().isVisible());

    // Nothing typed is lost.
    const db::Recordset counted = db().open(
        "SELECT TransDate, LocationID, ItemID, NewBalance FROM tbInvAdjustment WHERE TransNum = 'CS-1'");
    ASSERT_EQ(counted.recordCount(), 1);
    EXPECT_EQ(counted.dateTime("TransDate"), QDateTime(today, QTime(21, 45)));
    EXPECT_EQ(counted.text("LocationID"), "19");
    EXPECT_EQ(counted.text("ItemID"), "10001");
    EXPECT_EQ(counted.decimal("NewBalance"), inv::Decimal(60));
    const db::Recordset requisition = db().open(
        "SELECT H.RIVDate, H.LocationID, H.Purpose, H.RequisitionerID, D.ItemID, D.Qty, D.UnitCost "
        "FROM tbInvRIVHeader H INNER JOIN tbInvRIVDetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.RecordNumber = (SELECT MAX(RecordNumber) FROM tbInvRIVHeader) ORDER BY D.SequenceNumber");
    ASSERT_EQ(requisition.recordCount(), 2);
    EXPECT_EQ(requisition.dateTime("RIVDate").date(), today);
    EXPECT_EQ(requisition.text("LocationID"), "19");
    EXPECT_EQ(requisition.text("Purpose"), "WARD STOCK");
    EXPECT_EQ(requisition.text("RequisitionerID"), "ADMIN");
    const struct {
        const char* item;
        int qty;
        QString cost;
    } requisitioned[] = {{"10001", 5, listCost}, {"10004", 2, secondCost}};
    db::Recordset line = requisition;
    for (const auto& expected : requisitioned) {
        ASSERT_FALSE(line.eof());
        EXPECT_EQ(line.text("ItemID"), expected.item);
        EXPECT_EQ(line.decimal("Qty"), inv::Decimal(expected.qty)) << expected.item;
        EXPECT_EQ(line.decimal("UnitCost"), inv::Decimal::parse(expected.cost).value()) << expected.item;
        line.moveNext();
    }
    const db::Recordset transfer = db().open(
        "SELECT H.TransDate, H.LocationID, H.TargetLocationID, D.ItemID, D.Quantity FROM tbInvWithdrawHeader H "
        "INNER JOIN tbInvWithdrawDetails D ON D.RecordNumber = H.RecordNumber WHERE H.TransNum = 'T-1'");
    ASSERT_EQ(transfer.recordCount(), 1);
    EXPECT_EQ(transfer.dateTime("TransDate"), QDateTime(today, QTime(0, 5)));
    EXPECT_EQ(transfer.text("LocationID"), "19");
    EXPECT_EQ(transfer.text("TargetLocationID"), "20");
    EXPECT_EQ(transfer.text("ItemID"), "10001");
    EXPECT_EQ(transfer.decimal("Quantity"), inv::Decimal(3));
    const db::Recordset receiving = db().open(
        "SELECT H.TransDate, H.LocationID, D.ItemID, D.Quantity, D.ListCost, D.ExpirationDate, D.LotNumber "
        "FROM tbInvRRHeader H INNER JOIN tbInvRRDetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.TransNum = 'SI-1'");
    ASSERT_EQ(receiving.recordCount(), 1);
    EXPECT_EQ(receiving.dateTime("TransDate"), QDateTime(today, QTime(0, 5)));
    EXPECT_EQ(receiving.text("LocationID"), "19");
    EXPECT_EQ(receiving.text("ItemID"), "10003");
    EXPECT_EQ(receiving.decimal("Quantity"), inv::Decimal(24));
    EXPECT_EQ(receiving.decimal("ListCost"), inv::Decimal(12));
    EXPECT_EQ(receiving.dateTime("ExpirationDate").date(), QDate(2030, 12, 31));
    EXPECT_EQ(receiving.text("LotNumber"), "B-17");
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(StorekeeperDay);

}  // namespace
