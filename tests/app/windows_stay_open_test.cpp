#include "KeyboardTest.h"
#include "platform/ui/MessageBox.h"
#include "reference_tables/frmBuildSupplier.h"
#include "shell/register/DocumentRegister.h"
#include "support/AuditLog.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

namespace {

using reference_tables::frmBuildSupplier;
using test_support::auditTextsAfter;
using test_support::lastAuditRow;

// The registers, the requisition list and the Supplier Table with a new supplier half typed,
// open in the main window.
class WindowsStayOpen : public window_ways::KeyboardTest {
protected:
    static constexpr const char* kRegisters[] = {"mnuPurchase", "mnuReturn", "mnuWithdraw", "mnuPO", "mnuPr"};

    // The windows open in the workspace, by title, with the one in front first.
    QStringList openWindows() {
        QStringList titles;
        const QMdiSubWindow* active = main().workspace()->activeSubWindow();
        if (active)
            titles << active->widget()->windowTitle();
        for (const QMdiSubWindow* frame : main().workspace()->subWindowList())
            if (frame != active && !frame->isHidden() && !frame->widget()->isHidden())
                titles << frame->widget()->windowTitle();
        return titles;
    }

    frmBuildSupplier* openWithTyping() {
        for (const char* entry : kRegisters)
            EXPECT_NE(session_->open<shell::DocumentRegister>(session_->entry(entry)), nullptr) << entry;
        auto* suppliers = session_->open<frmBuildSupplier>(session_->entry("mnuSupplier"));
        EXPECT_NE(suppliers, nullptr);
        if (!suppliers)
            return nullptr;
        suppliers->cmdOptions[frmBuildSupplier::New]->click();
        QTest::keyClicks(suppliers->txtDescription, QStringLiteral("united labs"));
        QTest::keyClicks(suppliers->txtContact, QStringLiteral("ana ohara"));
        return suppliers;
    }
};

// The main window minimized and restored (by the program, or by the desktop through the window
// system), hidden and shown again: every window inside it is still open as it was, the one in
// front still in front, the typing kept, and nothing is written. Closing the program closes each
// open window once; a window closed before is not closed again.
TEST_P(WindowsStayOpen, MinimizingOrHidingTheMainWindowClosesNoWindowInside) {
    ui::MessageScript messages;
    frmBuildSupplier* suppliers = openWithTyping();
    ASSERT_NE(suppliers, nullptr);
    // Closed by its user before the end: its closing is written then.
    auto* transfers = session_->open<shell::DocumentRegister>(session_->entry("mnuWithdraw"));
    ASSERT_NE(transfers, nullptr);
    const qint64 opened = lastAuditRow(db());
    transfers->cmdOptions[shell::DocumentRegister::Close]->click();
    QApplication::processEvents();
    ASSERT_EQ(auditTextsAfter(db(), opened), QStringList{"Close Withdrawal Posting"});
    test_support::activate(&main());
    session_->main().workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(suppliers->parentWidget()));
    QApplication::processEvents();
    const QStringList open = openWindows();
    const QStringList typed{suppliers->txtDescription->text(), suppliers->txtContact->text()};
    ASSERT_EQ(typed, QStringList({"UNITED LABS", "ANA OHARA"}));
    ASSERT_EQ(open.size(), 6) << open.join(" / ").toStdString();
    ASSERT_EQ(open.first(), suppliers->windowTitle());

    QWindow* window = main().windowHandle();
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"minimized and restored", [&] { main().showMinimized(); }},
        {"restored", [&] { main().showMaximized(); }},
        {"minimized by the desktop", [&] { window->setWindowStates(Qt::WindowMinimized); }},
        {"restored by the desktop", [&] { window->setWindowStates(Qt::WindowMaximized); }},
        {"hidden", [&] { main().hide(); }},
        {"shown again", [&] { main().show(); }},
    };
    const qint64 before = lastAuditRow(db());
    for (const auto& [way, step] : ways) {
        SCOPED_TRACE(way);
        step();
        QApplication::processEvents();
        EXPECT_EQ(auditTextsAfter(db(), before).join(" / ").toStdString(), "");
        EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(suppliers->parentWidget())->isHidden());
    }
    test_support::activate(&main());
    EXPECT_EQ(openWindows().join(" / ").toStdString(), open.join(" / ").toStdString());
    EXPECT_EQ(QStringList({suppliers->txtDescription->text(), suppliers->txtContact->text()}), typed);
    EXPECT_EQ(messages.texts(), QStringList());

    EXPECT_TRUE(main().close());
    EXPECT_EQ(auditTextsAfter(db(), before).join(" / ").toStdString(),
              "Close Purchase Recording / Close Return to Supplier / Close Purchase Order  / "
              "Close Purchase Requisition / Logout User : DELA CRUZ, JUAN");
}

INVENTORY_INSTANTIATE_BACKENDS(WindowsStayOpen);

}  // namespace
