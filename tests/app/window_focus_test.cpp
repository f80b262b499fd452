#include "KeyboardTest.h"
#include "platform/ui/MessageBox.h"
#include "receiving/frmListPO.h"
#include "receiving/frmPurchaseRecording.h"
#include "receiving/frmRRHeader.h"
#include "reports/stock_card/frmStockCard.h"
#include "shell/picklists/DataCombo.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using test_support::TestDatabase;

// The keyboard as a user works the main window's child windows, on the sample hospital.
class WindowFocusTest : public window_ways::KeyboardTest {
protected:
    // A new receiving report by keys: the register from the menu, New by Alt+N and the type
    // confirmed by Alt+C; the steps act in the entry window while it is open.
    void inNewReceivingReport(const std::function<void(receiving::frmPurchaseRecording&)>& steps) {
        ASSERT_EQ(openFromMenu("mnuPurchase")->objectName(), "frmRRHeader");
        ui::ModalScript entry([&](QWidget* window) {
            auto& w = *qobject_cast<receiving::frmPurchaseRecording*>(window);
            QApplication::setActiveWindow(&w);
            press(Qt::Key_C, Qt::AltModifier);
            ASSERT_TRUE(soon([&] { return !w.cmdConfirm->isEnabled(); }));
            steps(w);
        });
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(soon([&] { return entry.shownCount() == 1; }));
        QApplication::setActiveWindow(&main());  // given back as the entry window closes
    }
};

// The order list prints the current order into a viewer (Alt+P); the viewer closed by its key,
// the list is in front with the keyboard, and its Alt+P works at once.
TEST_P(WindowFocusTest, AViewerClosedGivesTheKeyboardBackToTheWindowItCameFrom) {
    ui::MessageScript messages;
    QWidget* orders = openFromMenu("mnuPO");
    ASSERT_EQ(frontName(), "frmPOHeader");
    for (const QKeyCombination closing : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_F4}) {
        SCOPED_TRACE(QKeySequence(closing).toString().toStdString());
        press(Qt::Key_P, Qt::AltModifier);
        ASSERT_TRUE(viewerInFront()) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(hasKeyboard(front()));
        press(closing.key(), closing.keyboardModifiers());
        EXPECT_EQ(front(), orders);
        EXPECT_TRUE(hasKeyboard(orders));
    }
    EXPECT_EQ(session_->viewers().size(), 0);
}

// The stock card opens with the keyboard in its first box; closed by its Alt+C, the window the
// user came from is in front again and takes its keys.
TEST_P(WindowFocusTest, AChildWindowOpensInItsFirstBoxAndClosedGivesTheKeyboardBack) {
    ui::MessageScript messages;
    QWidget* orders = openFromMenu("mnuPO");
    auto* card = qobject_cast<reports::frmStockCard*>(openFromMenu("mnuStockCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), card->txtProdCode);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10001"));
    EXPECT_EQ(card->txtProdCode->text(), "10001");

    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(soon([card] { return !card->isVisible(); }));
    EXPECT_EQ(front(), orders);
    EXPECT_TRUE(hasKeyboard(orders));
    press(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(viewerInFront()) << "Alt+P of the order list";

    // Opened again, it starts afresh in its first box.
    ASSERT_EQ(openFromMenu("mnuStockCard"), card);
    EXPECT_EQ(QApplication::focusWidget(), card->txtProdCode);
}

// Reports > Price List > All Locations: its viewer has the keyboard at once, and choosing it in
// the Window menu gives the keyboard back to it wherever it went.
TEST_P(WindowFocusTest, ThePriceListOfAllLocationsTakesTheKeyboard) {
    ui::MessageScript messages;
    QWidget* orders = openFromMenu("mnuPO");
    for (const QKeyCombination closing : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_F4}) {
        SCOPED_TRACE(QKeySequence(closing).toString().toStdString());
        QWidget* viewer = openFromMenu("mnuPriceAll");
        ASSERT_EQ(frontName(), "frmReportViewer") << messages.texts().join('|').toStdString();
        EXPECT_TRUE(hasKeyboard(viewer));
        press(closing.key(), closing.keyboardModifiers());
        EXPECT_EQ(front(), orders);
    }

    QWidget* viewer = openFromMenu("mnuPriceAll");
    QApplication::focusWidget()->clearFocus();
    emit main().mnuWindow->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* action : main().mnuWindow->actions())
        if (action->text().endsWith(viewer->windowTitle()))
            entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(hasKeyboard(viewer));
    press(Qt::Key_Escape);
    EXPECT_EQ(front(), orders);
}

// Transaction Entry > Purchase Recording, New by Alt+N opens with the keyboard in the type to
// confirm, Confirm by Alt+C: Tab reaches the supplier's pick, whose Space picks one, and F3 the
// order's, as its label says; the order fills the header and the keyboard goes on to the invoice
// number.
TEST_P(WindowFocusTest, ReceivingStartsWithoutTheMouse) {
    ui::MessageScript messages;
    ASSERT_EQ(openFromMenu("mnuPurchase")->objectName(), "frmRRHeader");
    ui::ModalScript entry([&](QWidget* window) {
        auto& w = *qobject_cast<receiving::frmPurchaseRecording*>(window);
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(QApplication::focusWidget(), w.cboTransType) << "the type to confirm has no keyboard";
        press(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(soon([&] { return !w.cmdConfirm->isEnabled(); }));
        ASSERT_EQ(QApplication::focusWidget(), w.cboLocation);
        ASSERT_EQ(w.cboLocation->tag(), "19") << w.cboLocation->text().toStdString();
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.cmdSearch) << "Tab skipped the supplier's pick";
        {
            ui::ModalScript lookup(choose("grdLookup", "PHILIPPINE GENERICS TRADING", "cmdOptions_1"));
            press(Qt::Key_Space);
            EXPECT_EQ(lookup.shownCount(), 1);
        }
        EXPECT_EQ(w.txtSupplierCode->text(), "3");
        QApplication::setActiveWindow(&w);  // given back as the lookup closes
        {
            ui::ModalScript picker(choose("flexMSHList", "PO-0003", "cmdOK"));
            press(Qt::Key_F3);
            EXPECT_TRUE(soon([&] { return picker.shownCount() == 1; })) << "F3 opened no order picker";
        }
        EXPECT_EQ(w.txtPONumber->text(), "PO-0003");
        QApplication::setActiveWindow(&w);  // given back as the picker closes
        EXPECT_EQ(QApplication::focusWidget(), w.txtDocNum);
        w.resize(1366, 768);
        test_support::keepPicture(w, "frmPurchaseRecording-keyboard");
        messages.answer(ui::Answer::Yes);
        press(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    press(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(soon([&] { return entry.shownCount() == 1; }));
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to exit without saving?"});
}

// A receiving report from an order picked without "Include all items?", by keys alone: F3 picks
// the order, the invoice number is typed, and F3 again lists the order's lines, whose one taken
// is completed and put in the list; F3 takes a second line the same way. Saved, the report holds
// both lines under the invoice number typed.
TEST_P(WindowFocusTest, ReceivingFromAnOrderLineByLineByKeys) {
    ui::MessageScript messages;
    inNewReceivingReport([&](receiving::frmPurchaseRecording& w) {
        tabTo(w.cmdSearch);
        {
            ui::ModalScript lookup(choose("grdLookup", "PHILIPPINE GENERICS TRADING", "cmdOptions_1"));
            press(Qt::Key_Space);
        }
        QApplication::setActiveWindow(&w);
        {
            ui::ModalScript picker(choose("flexMSHList", "PO-0003", "cmdOK"));
            press(Qt::Key_F3);
            ASSERT_TRUE(soon([&] { return picker.shownCount() == 1; })) << "F3 opened no order picker";
        }
        QApplication::setActiveWindow(&w);
        ASSERT_EQ(QApplication::focusWidget(), w.txtDocNum);
        type(QStringLiteral("SI-9001"));
        for (const int line : {0, 1}) {
            SCOPED_TRACE(line);
            ui::ModalScript picker([&](QWidget* window) {
                auto& p = *qobject_cast<receiving::frmListPO*>(window);
                QApplication::setActiveWindow(&p);
                tabTo(p.flexMSHDetails);
                for (int down = 0; down < line; ++down)
                    press(Qt::Key_Down);
                press(Qt::Key_Return);
            });
            press(Qt::Key_F3);
            ASSERT_TRUE(soon([&] { return picker.shownCount() == 1; })) << "F3 opened no pick of the order's lines";
            QApplication::setActiveWindow(&w);
            EXPECT_FALSE(w.txtProdCode->text().isEmpty());
            tabTo(w.txtExpiration);
            type(QStringLiteral("12312030"));
            tabTo(w.txtLotNumber);
            type(QStringLiteral("L-%1").arg(line));
            press(Qt::Key_Tab);
            press(Qt::Key_U, Qt::AltModifier);
            ASSERT_TRUE(soon([&] { return w.txtProdCode->text().isEmpty(); })) << messages.texts().join('|').toStdString();
            EXPECT_EQ(w.txtDocNum->text(), "SI-9001");
        }
        press(Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(soon([&] { return !w.isVisible(); })) << messages.texts().join('|').toStdString();
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT D.POSequenceNumber) FROM tbInvRRHeader H INNER JOIN tbInvRRDetails D "
                          "ON D.RecordNumber = H.RecordNumber WHERE H.TransNum = 'SI-9001' AND H.PORecordNumber = 3")
                  .toInt(),
              2)
        << messages.texts().join('|').toStdString();
}

// The correction pick of a receiving report, which Tab does not reach, opens by F4 in the invoice
// number's box; closed by Escape, it gives the keyboard back to the box.
TEST_P(WindowFocusTest, TheCorrectionPickOpensByF4InTheInvoiceNumber) {
    ui::MessageScript messages;
    inNewReceivingReport([&](receiving::frmPurchaseRecording& w) {
        tabTo(w.cmdSearch);
        {
            ui::ModalScript lookup(choose("grdLookup", "PHILIPPINE GENERICS TRADING", "cmdOptions_1"));
            press(Qt::Key_Space);
        }
        QApplication::setActiveWindow(&w);
        tabTo(w.txtDocNum);
        QStringList shown;
        {
            ui::ModalScript picker([&](QWidget* window) {
                shown << window->objectName();
                QApplication::setActiveWindow(window);
                press(Qt::Key_Escape);
            });
            press(Qt::Key_F4);
        }
        EXPECT_EQ(shown, QStringList{"frmInvoiceList"});
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(keyboardIn(w.txtDocNum));
        messages.answer(ui::Answer::Yes);
        press(Qt::Key_Escape);
    });
}

// Alt with a letter that no caption of the window takes types nothing into the box that has the
// keyboard: a receiving report's invoice number and the stock card's code keep what was typed.
TEST_P(WindowFocusTest, AltWithALetterOfNoCaptionTypesNothing) {
    ui::MessageScript messages;
    inNewReceivingReport([&](receiving::frmPurchaseRecording& w) {
        tabTo(w.txtDocNum);
        type(QStringLiteral("SI-9001"));
        press(Qt::Key_A, Qt::AltModifier);
        QTest::qWait(200);  // as long as an access key takes to press its button
        EXPECT_EQ(w.txtDocNum->text(), "SI-9001");
        messages.answer(ui::Answer::Yes);
        press(Qt::Key_Escape);
    });

    auto* card = qobject_cast<reports::frmStockCard*>(openFromMenu("mnuStockCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), card->txtProdCode);
    type(QStringLiteral("10002"));
    press(Qt::Key_Q, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_EQ(card->txtProdCode->text(), "10002");
}

// Letters typed into an entry window go on to it as capitals; the status bar's CAPS stays as the
// keyboard's Caps Lock is, off.
TEST_P(WindowFocusTest, LettersTypedLightNoCaps) {
    const auto* caps = main().findChild<QLabel*>("Panel5");
    ASSERT_NE(caps, nullptr);
    auto* card = qobject_cast<reports::frmStockCard*>(openFromMenu("mnuStockCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(caps->isEnabled());
    type(QStringLiteral("abc"));
    EXPECT_EQ(card->txtProdCode->text(), "ABC");
    EXPECT_FALSE(caps->isEnabled());
}

// The count's date box keeps its editing keys while a date is half typed: Ctrl+A selects what
// was typed, with no message and no Adjust Physical Count of the main window, and the date typed
// over it is the count's date saved.
TEST_P(WindowFocusTest, CtrlAInAHalfTypedDateSelectsIt) {
    ui::MessageScript messages;
    QWidget* count = openFromMenu("mnuCount");
    ASSERT_EQ(frontName(), "frmAdjustCount");
    auto* date = count->findChild<QDateTimeEdit*>("txtTransDate");
    tabTo(count->findChild<QLineEdit*>("txtDocNum"));
    type(QStringLiteral("CS-7"));
    tabTo(date);
    type(QStringLiteral("03/0"));
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(front(), count);
    ASSERT_TRUE(keyboardIn(date));
    const QDate day = QDate::currentDate().addDays(-1);
    type(day.toString(QStringLiteral("MM/dd/yyyy")));
    tabTo(count->findChild<QLineEdit*>("txtProdCode"));
    EXPECT_EQ(date->date(), day);
    type(QStringLiteral("10001"));
    press(Qt::Key_Return);
    tabTo(count->findChild<QLineEdit*>("txtManualCount"));
    type(QStringLiteral("7"));
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(soon([this] { return db().scalar("SELECT COUNT(*) FROM tbInvAdjustment WHERE TransNum = 'CS-7'").toInt() == 1; }));
    EXPECT_EQ(db().scalar("SELECT TransDate FROM tbInvAdjustment WHERE TransNum = 'CS-7'").toDateTime().date(), day);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// The supplier lookup of a receiving report shows each of its columns whole in its list; the
// order picker's "Include all items?" takes Alt+A, and Tab goes from the orders to their lines
// and on out of them, Shift+Tab back.
TEST_P(WindowFocusTest, TheReceivingPickersShowTheirColumnsAndWorkByKeys) {
    ui::MessageScript messages;
    inNewReceivingReport([&](receiving::frmPurchaseRecording& w) {
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.cmdSearch);
        {
            ui::ModalScript lookup([&](QWidget* window) {
                test_support::expectReachableAndReadable(*window);
                auto* list = window->findChild<QTableView*>(QStringLiteral("grdLookup"));
                const QHeaderView* header = list->horizontalHeader();
                for (int column = 0; column < header->count(); ++column)
                    EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column),
                              list->viewport()->width())
                        << "the column \"" << list->model()->headerData(column, Qt::Horizontal).toString().toStdString()
                        << "\" reaches past the list's edge";
                test_support::keepPicture(*window, "frmLookup-supplier");
                choose("grdLookup", "PHILIPPINE GENERICS TRADING", "cmdOptions_1")(window);
            });
            press(Qt::Key_Space);
            EXPECT_EQ(lookup.shownCount(), 1);
        }
        QApplication::setActiveWindow(&w);
        ui::ModalScript picker([&](QWidget* window) {
            auto& p = *qobject_cast<receiving::frmListPO*>(window);
            QApplication::setActiveWindow(&p);
            test_support::expectReachableAndReadable(p);
            ASSERT_EQ(QApplication::focusWidget(), p.flexMSHList);
            const struct {
                QKeyCombination key;
                QWidget* next;
            } steps[] = {{Qt::Key_Tab, p.flexMSHDetails},
                         {Qt::Key_Tab, p.chkAll},
                         {Qt::SHIFT | Qt::Key_Backtab, p.flexMSHDetails},
                         {Qt::SHIFT | Qt::Key_Backtab, p.flexMSHList}};
            for (const auto& step : steps) {
                press(step.key.key(), step.key.keyboardModifiers());
                EXPECT_EQ(QApplication::focusWidget(), step.next)
                    << QKeySequence(step.key).toString().toStdString() << " gave the keyboard to "
                    << test_support::nameOf(*QApplication::focusWidget()).toStdString();
            }
            press(Qt::Key_A, Qt::AltModifier);
            EXPECT_TRUE(soon([&] { return p.chkAll->isChecked(); })) << "Alt+A did not tick Include all items?";
            EXPECT_EQ(QApplication::focusWidget(), p.chkAll);
            test_support::keepPicture(p, "frmListPO-keys");
            press(Qt::Key_Escape);
        });
        press(Qt::Key_F3);
        EXPECT_TRUE(soon([&] { return picker.shownCount() == 1; })) << "F3 opened no order picker";
        QApplication::setActiveWindow(&w);
        messages.answer(ui::Answer::Yes);
        press(Qt::Key_Escape);
    });
}

// A receiving report saved from New is the current row of the list read again, with the
// keyboard in the list, whose arrows move from it; Post (Alt+O) asks about it by its number.
TEST_P(WindowFocusTest, TheSavedReceivingReportIsTheOneTheListGoesOnWith) {
    ui::MessageScript messages;
    auto* list = qobject_cast<receiving::frmRRHeader*>(openFromMenu("mnuPurchase"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->currentCell(4), "DR-10442");
    const QString item = db().scalar(QStringLiteral("SELECT M.ItemID FROM tbInvMaster M INNER JOIN tbInvent I "
                                                    "ON I.ItemID = M.ItemID WHERE I.LocationID = '19' "
                                                    "ORDER BY M.ItemID LIMIT 1"))
                             .toString();
    ASSERT_FALSE(item.isEmpty());
    ui::ModalScript entry([&](QWidget* window) {
        auto& w = *qobject_cast<receiving::frmPurchaseRecording*>(window);
        QApplication::setActiveWindow(&w);
        w.cboTransType->setCurrentIndex(w.cboTransType->findText(QStringLiteral("Free Goods")));
        w.cmdConfirm->click();
        {
            ui::ModalScript lookup(choose("grdLookup", "PHILIPPINE GENERICS TRADING", "cmdOptions_1"));
            w.cmdSearch->click();
        }
        QApplication::setActiveWindow(&w);
        w.txtDocNum->setFocus();
        typeAndEnter(QStringLiteral("INV-777"));
        w.grdDetails->setFocus();
        press(Qt::Key_Return);  // a line to type into
        typeAndEnter(item);
        for (QLineEdit* box : {w.txtUnitCost, w.txtWithdraw}) {
            box->setFocus();
            typeAndEnter(QStringLiteral("5"));
        }
        for (const auto& [box, text] : {std::pair{w.txtExpiration, "12312027"}, std::pair{w.txtLotNumber, "L-1"}}) {
            box->setFocus();
            box->selectAll();  // the expiry's mask keeps its blanks
            typeAndEnter(QString::fromLatin1(text));
        }
        w.cmdOK->click();
        w.cmdSave->click();
    });
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(soon([&] { return entry.shownCount() == 1; })) << messages.texts().join('|').toStdString();
    ASSERT_TRUE(soon([list] { return list->currentCell(4) == QLatin1String("INV-777"); }))
        << "current: " << list->currentCell(4).toStdString() << "; " << messages.texts().join('|').toStdString();
    QApplication::setActiveWindow(&main());  // given back as the entry window closes
    EXPECT_EQ(QApplication::focusWidget(), list->grid());
    main().resize(1366, 768);
    test_support::keepPicture(main(), "frmRRHeader-saved");

    messages.clear();
    messages.answer(ui::Answer::No);
    press(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(soon([&] { return !messages.texts().isEmpty(); }));
    EXPECT_TRUE(messages.texts().first().startsWith("Document # INV-777\n\nPlease make sure"))
        << messages.texts().first().toStdString();

    const int row = list->grid()->currentIndex().row();
    ASSERT_GT(row, 0);
    press(Qt::Key_Up);
    EXPECT_EQ(list->grid()->currentIndex().row(), row - 1);
    EXPECT_EQ(list->currentCell(4), "DR-10442");
    press(Qt::Key_Down);
    EXPECT_EQ(list->currentCell(4), "INV-777");
}

// Group Type and Pharmacy Card Type open in the workspace as the other code tables do: in front
// with the keyboard, listed in the Window menu, closed by Escape and by Ctrl+F4 with the window
// before them in front again. Recompute Inventory Balance, a window of its own, closes by Escape
// and by Ctrl+F4.
TEST_P(WindowFocusTest, CodeTablesAndTheRecomputationCloseByTheirKeys) {
    ui::MessageScript messages;
    QWidget* orders = openFromMenu("mnuPO");
    const QKeyCombination closingKeys[] = {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_F4};
    for (const QKeyCombination closing : closingKeys)
        for (const char* entry : {"mnuGrpType", "mnuCardType", "mnuUOM"}) {
            SCOPED_TRACE(QString("%1 by %2").arg(entry, QKeySequence(closing).toString()).toStdString());
            QWidget* table = openFromMenu(entry);
            ASSERT_NE(table, orders) << "opened outside the workspace";
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(hasKeyboard(table));
            EXPECT_TRUE(inMenu(main().mnuWindow, table->windowTitle()));
            press(closing.key(), closing.keyboardModifiers());
            EXPECT_FALSE(table->isVisible());
            EXPECT_EQ(front(), orders);
            EXPECT_TRUE(hasKeyboard(orders));
        }
    for (const QKeyCombination closing : closingKeys) {
        SCOPED_TRACE(QKeySequence(closing).toString().toStdString());
        ui::ModalScript recompute([&](QWidget* window) {
            EXPECT_EQ(window->objectName(), "frmRecompute");
            QApplication::setActiveWindow(window);
            if (closing.key() == Qt::Key_Escape)
                test_support::keepPicture(*window, "frmRecompute");
            press(closing.key(), closing.keyboardModifiers());
            EXPECT_FALSE(window->isVisible());
        });
        openFromMenu("mnuRecompute");
        EXPECT_EQ(recompute.shownCount(), 1);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

INVENTORY_INSTANTIATE_BACKENDS(WindowFocusTest);

}  // namespace
