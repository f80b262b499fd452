/*
 * Opens each window that a way from kWays reaches, in a main window filling a 1366x768 screen,
 * checks it with expectReachableAndReadable, and keeps a picture of it and of each enabled tab
 * page after the first. A second test lengthens one supplier's name in the database and reaches
 * the order details through the order header. It enters that supplier by code and checks that the
 * name label fits the text. ModalScript acts on each window shown modally, and MessageScript
 * answers any message.
 */
#include "WindowWays.h"
#include "platform/ui/MessageBox.h"
#include "support/WindowDriving.h"
#include "support/WindowReadability.h"

#include <QLabel>
#include <QScreen>
#include <QTabWidget>

namespace {

using namespace window_ways;

class WindowSizesTest : public SampleHospitalWindowTest {};

TEST_P(WindowSizesTest, OpensInsideTheWorkspaceWithEveryControlWholeAndInside) {
    const Way& way = GetParam();
    app::frmInvMain& main = session_->main();
    // The size checks assume this screen; on another screen the pictures and bounds would differ.
    ASSERT_EQ(main.screen()->geometry().size(), QSize(1366, 768));
    ASSERT_EQ(main.frameGeometry().size(), main.screen()->availableGeometry().size());

    ui::MessageScript messages;
    const bool reached = reach(main, way, [&](QWidget& window) {
        test_support::expectReachableAndReadable(window);
        // A window held in the workspace is not a top-level window, so the main window is pictured
        // with it inside its frame.
        QWidget& picture = window.isWindow() ? window : static_cast<QWidget&>(main);
        test_support::keepPicture(picture, QStringLiteral("opening_") + QLatin1String(way.window));
        // The pages behind the first, to look at.
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int page = 1; page < tabs->count(); ++page)
                if (tabs->isVisible() && tabs->isTabEnabled(page)) {
                    tabs->setCurrentIndex(page);
                    // Events are processed so the new page is laid out before its picture is
                    // taken.
                    QApplication::processEvents();
                    // For page 1 of tabs named t, the file is opening_<window>_t_1.
                    test_support::keepPicture(picture, QStringLiteral("opening_%1_%2_%3")
                                                           .arg(QLatin1String(way.window), tabs->objectName())
                                                           .arg(page));
                }
    });
    EXPECT_TRUE(reached) << way.window << " was not reached; messages: "
                         << messages.texts().join(QLatin1Char('|')).toStdString();
}

// The order header gives a long supplier name the room to show whole.
TEST_F(WindowSizesTest, TheSupplierNameOfAnOrderShowsWhole) {
    // This name is longer than the sample's, so it tests whether the label has the room.
    database_->connection().execute(
        QStringLiteral("UPDATE tbInvSupplier SET SupplierName = 'METRO MEDICAL SUPPLY AND EQUIPMENT CORPORATION' "
                       "WHERE SupplierID = '2'"));
    bool reached = false;
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    // Each modal window comes here. The header only presses cmdOptions_0, and windows other than
    // the details window are left alone.
    ui::ModalScript modal([&](QWidget* window) {
        if (window->objectName() == QLatin1String("frmPOHeader")) {
            window->findChild<QAbstractButton*>(QStringLiteral("cmdOptions_0"))->click();
            return;
        }
        if (window->objectName() != QLatin1String("frmPODetails"))
            return;
        reached = true;
        auto* code = window->findChild<QLineEdit*>(QStringLiteral("txtSupplierCode"));
        QApplication::setActiveWindow(window);
        code->setFocus();
        code->setText(QStringLiteral("2"));
        // setText sends no keys, so Return is delivered as a key event carrying "\r".
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(code, &enter);  // Enter looks the supplier up
        QApplication::processEvents();
        const auto* name = window->findChild<QLabel*>(QStringLiteral("lblSupplierName"));
        EXPECT_EQ(name->text(), QStringLiteral("METRO MEDICAL SUPPLY AND EQUIPMENT CORPORATION"));
        // The label's inner width must be at least the text's pixel advance, or the name would be
        // cut.
        EXPECT_GE(name->contentsRect().width(), name->fontMetrics().horizontalAdvance(name->text()));
        test_support::expectReachableAndReadable(*window);
        test_support::keepPicture(*window, QStringLiteral("frmPODetails_long_supplier"));
        window->findChild<QAbstractButton*>(QStringLiteral("cmdClose"))->click();
    });
    session_->main().entry(QStringLiteral("mnuPO"))->trigger();
    QApplication::processEvents();
    // When the header opens in the workspace, the script never sees it, so its cmdOptions_0 is
    // pressed here to show the details window.
    if (!reached)
        if (QMdiSubWindow* frame = session_->main().workspace()->activeSubWindow())
            frame->widget()->findChild<QAbstractButton*>(QStringLiteral("cmdOptions_0"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(reached);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizesTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.window); });

}  // namespace
