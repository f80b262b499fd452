#pragma once

// A signed-on session on the sample hospital whose windows a test works by keys alone, as a
// user at the keyboard does. Header-only, for the tests of test_app.

#include "WindowWays.h"
#include "support/TestDatabase.h"

#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace window_ways {

using test_support::TestDatabase;

// The keyboard as a user works the main window's child windows, on the sample hospital.
class KeyboardTest : public test_support::DatabaseTest {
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
    // Tab until the control (or a box inside it) has the keyboard, as a user tabs through a window.
    void tabTo(const QWidget* control) {
        for (int tabs = 0; tabs < 60 && !keyboardIn(control); ++tabs)
            press(Qt::Key_Tab);
        ASSERT_TRUE(keyboardIn(control)) << test_support::nameOf(*control).toStdString() << " has no keyboard";
    }
    static bool keyboardIn(const QWidget* control) {
        const QWidget* keyboard = QApplication::focusWidget();
        return keyboard && (keyboard == control || control->isAncestorOf(keyboard));
    }
    // Types where the keyboard is.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Types into the box that has the keyboard and leaves it with Enter.
    void typeAndEnter(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        press(Qt::Key_Return);
    }
    // Answers a lookup or picker by the row whose first cell is the text, then its OK button.
    static ui::ModalDriver choose(const char* grid, const QString& first, const char* ok) {
        return [=](QWidget* window) {
            auto* list = window->findChild<QTableView*>(QLatin1String(grid));
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->model()->rowCount(); ++row)
                if (list->model()->index(row, 0).data().toString().trimmed() == first)
                    list->setCurrentIndex(list->model()->index(row, 0));
            ASSERT_EQ(list->currentIndex().siblingAtColumn(0).data().toString().trimmed(), first);
            window->findChild<QPushButton*>(QLatin1String(ok))->click();
        };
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

}  // namespace window_ways
