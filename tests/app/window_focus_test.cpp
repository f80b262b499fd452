#include "WindowWays.h"
#include "platform/ui/MessageBox.h"
#include "reports/stock_card/frmStockCard.h"
#include "support/TestDatabase.h"

#include <QMenu>
#include <QTest>
#include <functional>

namespace {

using test_support::TestDatabase;

// The keyboard as a user works the main window's child windows, on the sample hospital.
class WindowFocusTest : public test_support::DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override { window_ways::openSampleHospital(database(), session_); }
    void TearDown() override {
        session_.reset();
        DatabaseTest::TearDown();
    }

    app::frmInvMain& main() { return session_->main(); }
    QWidget* front() {
        QMdiSubWindow* frame = main().workspace()->activeSubWindow();
        return frame ? frame->widget() : nullptr;
    }
    QString frontName() { return front() ? front()->objectName() : QString(); }
    bool hasKeyboard(const QWidget* window) { return window && window->isAncestorOf(QApplication::focusWidget()); }
    // A key pressed where the keyboard is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "the keyboard is nowhere";
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    // A button's access key clicks it a moment later: whether it is done within two seconds.
    static bool soon(const std::function<bool()>& done) {
        for (int waited = 0; waited < 100 && !done(); ++waited)
            QTest::qWait(20);
        QApplication::processEvents();
        return done();
    }
    bool viewerInFront() {
        return soon([this] { return frontName() == QLatin1String("frmReportViewer"); });
    }
    QWidget* openFromMenu(const char* entry) {
        main().entry(QLatin1String(entry))->trigger();
        QApplication::processEvents();
        return front();
    }
    static bool inMenu(QMenu* menu, const QString& title) {
        emit menu->aboutToShow();
        for (const QAction* action : menu->actions())
            if (action->text().endsWith(title))
                return true;
        return false;
    }

    std::optional<test_support::MainWindowSession> session_;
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

// Group Type and Pharmacy Card Type open in the workspace as the other code tables do: in front
// with the keyboard, listed in the Window menu, closed by Ctrl+F4 with the window before them in
// front again. Recompute Inventory Balance, a window of its own, closes by Escape and by Ctrl+F4.
TEST_P(WindowFocusTest, CodeTablesAndTheRecomputationCloseByTheirKeys) {
    ui::MessageScript messages;
    QWidget* orders = openFromMenu("mnuPO");
    for (const char* entry : {"mnuGrpType", "mnuCardType", "mnuUOM"}) {
        SCOPED_TRACE(entry);
        QWidget* table = openFromMenu(entry);
        ASSERT_NE(table, orders) << "opened outside the workspace";
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(hasKeyboard(table));
        EXPECT_TRUE(inMenu(main().mnuWindow, table->windowTitle()));
        press(Qt::Key_F4, Qt::ControlModifier);
        EXPECT_FALSE(table->isVisible());
        EXPECT_EQ(front(), orders);
        EXPECT_TRUE(hasKeyboard(orders));
    }
    for (const QKeyCombination closing : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_F4}) {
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
