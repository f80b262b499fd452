#include "platform/ui/ColumnFit.h"
#include "platform/ui/WindowOpening.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window of the given name laid out as a grid of boxes, rows x columns, each box wide.
QWidget* formWindow(const QString& name, int rows, int columns = 2) {
    auto* window = new QWidget;
    window->setObjectName(name);
    auto* grid = new QGridLayout(window);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto* box = new QLineEdit(window);
            box->setObjectName(QStringLiteral("box%1_%2").arg(row).arg(column));
            box->setMinimumWidth(150);
            grid->addWidget(box, row, column);
        }
    return window;
}

// The main window's workspace at a given size, with Ctrl+W taken by a menu entry.
class Workspace : public ::testing::Test {
protected:
    void SetUp() override {
        main_.setCentralWidget(area_);
        withdraw_ = main_.menuBar()->addMenu(QStringLiteral("Menu"))->addAction(QStringLiteral("Withdraw"));
        withdraw_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
        QObject::connect(withdraw_, &QAction::triggered, [this] { ++withdrawals_; });
        main_.resize(800, 500);
        main_.show();
        QApplication::setActiveWindow(&main_);
    }
    QMdiSubWindow* open(QWidget* window) {
        QMdiSubWindow* frame = ui::addToWorkspace(*area_, *window);
        frame->show();
        ui::openInRoom(*window);
        QApplication::processEvents();
        return frame;
    }

    QMainWindow main_;
    QMdiArea* area_ = new QMdiArea;
    QAction* withdraw_ = nullptr;
    int withdrawals_ = 0;
};

// A window whose design size is smaller than its controls opens at their size; one whose
// controls need more than the workspace fits it and scrolls, every control kept, in its tab
// order and reachable.
TEST_F(Workspace, AWindowGrowsToItsControlsAndScrollsWhereTheyCannotFit) {
    QWidget* small = formWindow(QStringLiteral("small"), 3);
    small->resize(100, 60);
    QMdiSubWindow* smallFrame = open(small);
    EXPECT_GE(small->width(), small->minimumSizeHint().width());
    EXPECT_GE(small->height(), small->minimumSizeHint().height());
    EXPECT_TRUE(area_->viewport()->rect().contains(smallFrame->geometry()));

    QWidget* tall = formWindow(QStringLiteral("tall"), 40);
    QMdiSubWindow* tallFrame = open(tall);
    EXPECT_TRUE(area_->viewport()->rect().contains(tallFrame->geometry()));
    auto* scroll = tall->findChild<QScrollArea*>(QStringLiteral("scrContents"));
    ASSERT_NE(scroll, nullptr);
    const QList<QLineEdit*> boxes = tall->findChildren<QLineEdit*>();
    EXPECT_EQ(boxes.size(), 80);
    for (QLineEdit* box : boxes)
        EXPECT_TRUE(scroll->widget()->isAncestorOf(box)) << box->objectName().toStdString();
    QLineEdit* last = tall->findChild<QLineEdit*>(QStringLiteral("box39_1"));
    EXPECT_EQ(tall->findChild<QLineEdit*>(QStringLiteral("box0_0"))->nextInFocusChain(),
              tall->findChild<QLineEdit*>(QStringLiteral("box0_1")));
    last->setFocus();
    scroll->ensureWidgetVisible(last);
    QApplication::processEvents();
    const QRect shown(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
    EXPECT_GE(last->height(), last->minimumSizeHint().height());
}

// A window opened again keeps the size its user gave it, also as a new window of that name.
TEST_F(Workspace, TheSizeTheUserGivesIsKept) {
    QWidget* first = formWindow(QStringLiteral("kept"), 2);
    QMdiSubWindow* frame = open(first);
    frame->resize(frame->size() + QSize(60, 20));  // the user drags the frame's corner
    const QSize given = first->size();
    frame->close();
    QWidget* again = formWindow(QStringLiteral("kept"), 2);
    open(again);
    EXPECT_EQ(again->size(), given);
}

// Ctrl+F4 closes a child window's frame; Ctrl+W stays the menu's, whatever window is open.
TEST_F(Workspace, CtrlF4ClosesAChildWindowAndCtrlWStaysTheMenus) {
    QWidget* child = formWindow(QStringLiteral("child"), 2);
    QMdiSubWindow* frame = open(child);
    area_->setActiveSubWindow(frame);
    QLineEdit* box = child->findChild<QLineEdit*>(QStringLiteral("box0_0"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(withdrawals_, 1);
    EXPECT_TRUE(frame->isVisible());
    QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(frame->isVisible());
}

// A window closing or hiding itself takes its frame along, the window used before it in front
// with the keyboard where it was; minimized, the frame stays with its window.
TEST_F(Workspace, AFrameClosesWithItsWindowAndTheWindowBeforeTakesTheKeyboard) {
    QWidget* first = formWindow(QStringLiteral("first"), 2);
    QMdiSubWindow* firstFrame = open(first);
    QLineEdit* typedIn = first->findChild<QLineEdit*>(QStringLiteral("box1_0"));
    typedIn->setFocus();
    for (const bool closes : {true, false}) {
        QWidget* second = formWindow(QStringLiteral("second"), 2);
        QMdiSubWindow* frame = open(second);
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(QApplication::focusWidget(), second->findChild<QLineEdit*>(QStringLiteral("box0_0")));
        frame->showMinimized();
        QApplication::processEvents();
        EXPECT_TRUE(frame->isVisible());
        frame->showNormal();
        area_->setActiveSubWindow(frame);
        closes ? void(second->close()) : second->hide();
        QApplication::processEvents();
        EXPECT_FALSE(frame->isVisible()) << closes;
        EXPECT_EQ(area_->activeSubWindow(), firstFrame);
        EXPECT_EQ(QApplication::focusWidget(), typedIn);
    }
}

// A window of its own taller than the screen opens inside it with room above for the title bar
// a window manager draws (as tall as Qt's placing of dialogs takes one to be, 40 pixels) and its
// borders, whether the frame is drawn yet or not.
TEST(WindowOpening, AWindowOfItsOwnLeavesRoomForItsTitleBar) {
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "opened once shown" : "opened before its frame is drawn");
        QDialog window;
        window.setObjectName(QStringLiteral("tallWindow"));
        window.resize(1000, 900);
        if (shownFirst)
            window.show();
        ui::openInRoom(window);
        const QRect room = ui::openingRoom(window);
        EXPECT_LE(window.height() + 40 + 4, room.height());
        EXPECT_GE(window.frameGeometry().top(), room.top());
    }
}

// A grid's columns are as wide as their headings and their figures, set or added later; a name
// may be cut, a hidden column stays hidden. A right-aligned heading's blanks push it left: they
// take room too.
TEST(ColumnFit, HeadingsAndFiguresAreReadWhole) {
    QStandardItemModel model(1, 5);
    model.setHorizontalHeaderLabels({QStringLiteral("Product Name & Description"), QStringLiteral("Total Cost"),
                                     QStringLiteral("Hidden"), QStringLiteral("Qty"), QStringLiteral("Quantity    ")});
    model.setHeaderData(4, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    const auto figure = [](const QString& text) {
        auto* item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    model.setItem(0, 0, new QStandardItem(QStringLiteral("A VERY LONG PRODUCT NAME THAT MAY BE CUT SHORT")));
    model.setItem(0, 1, figure(QStringLiteral("1.0000")));
    QTableView grid;
    grid.setModel(&model);
    grid.setColumnHidden(2, true);
    ui::keepColumnsReadable(grid);
    grid.show();
    for (int column = 0; column < 5; ++column)
        grid.setColumnWidth(column, 20);

    const QHeaderView* header = grid.horizontalHeader();
    EXPECT_GE(header->sectionSize(0), grid.fontMetrics().horizontalAdvance(QStringLiteral("Product Name & Description")));
    EXPECT_LT(header->sectionSize(0), grid.fontMetrics().horizontalAdvance(model.item(0, 0)->text()));
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_GE(header->sectionSize(4), header->fontMetrics().horizontalAdvance(QStringLiteral("Quantity    ")));
    model.appendRow({new QStandardItem(QStringLiteral("X")), figure(QStringLiteral("1,234,567.0000")),
                     new QStandardItem(), figure(QStringLiteral("1,140.0000"))});
    EXPECT_GE(header->sectionSize(1), grid.fontMetrics().horizontalAdvance(QStringLiteral("1,234,567.0000")));
    EXPECT_GE(header->sectionSize(3), grid.fontMetrics().horizontalAdvance(QStringLiteral("1,140.0000")));
}

}  // namespace
