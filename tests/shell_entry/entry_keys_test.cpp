#include "KeyDriving.h"

#include "shell/entry/EntryKeys.h"
#include "shell/grid_entry/CellPad.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using entry_test::enter;
using entry_test::focused;
using entry_test::key;
using entry_test::type;

// An entry window: two boxes, a multi-line text, an entry grid and an Exit button.
class EntryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        layout = new QVBoxLayout(&window);
        first = add<QLineEdit>("txtFirst");
        second = add<QLineEdit>("txtSecond");
        remarks = add<QPlainTextEdit>("txtRemarks");
        grid = add<shell::CellPad>("geList");
        cmdExit = add<QPushButton>("cmdExit");
        grid->setCols(2);
        QObject::connect(cmdExit, &QPushButton::clicked, [this] { ++exitClicks; });
    }

    template <typename Control>
    Control* add(const char* name) {
        auto* control = new Control(&window);
        control->setObjectName(QLatin1String(name));
        layout->addWidget(control);
        return control;
    }

    QWidget window;
    QVBoxLayout* layout = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QPlainTextEdit* remarks = nullptr;
    shell::CellPad* grid = nullptr;
    QPushButton* cmdExit = nullptr;
    int exitClicks = 0;
};

TEST_F(EntryWindow, KeysFollowTheEntryConventions) {
    shell::installEntryConventions(&window, cmdExit);
    entry_test::activate(&window);
    first->setFocus();

    type(QStringLiteral("o'neil 5mg"));
    EXPECT_EQ(first->text(), QStringLiteral("ONEIL 5MG"));
    enter();
    EXPECT_EQ(focused(), second);

    remarks->setFocus();
    type(QStringLiteral("a"));
    enter();
    type(QStringLiteral("b"));
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("A\nB"));
    // A box that keeps what is typed keeps apostrophes and case; Escape still asks to exit.
    shell::EntryConventions::keepTypedText(remarks);
    type(QStringLiteral(" o'k"));
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("A\nB o'k"));
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 1);
    exitClicks = 0;

    // The grid keeps Enter for its cells; its editor, made after the window, takes capitals.
    grid->SetFocus();
    type(QStringLiteral("x'y"));
    enter();
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("XY"));
    EXPECT_EQ(grid->Col(), 1);

    // A box added later follows the conventions too.
    auto* later = add<QLineEdit>("txtLater");
    later->show();
    later->setFocus();
    type(QStringLiteral("b'c"));
    EXPECT_EQ(later->text(), QStringLiteral("BC"));

    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 1);
    cmdExit->setEnabled(false);
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 1);
}

// Escape in a grid cell whose typing differs from the cell takes the typing back and presses
// no exit button; with nothing to take back it exits as from any box.
TEST_F(EntryWindow, EscapeTakesBackACellsTypingBeforeItExits) {
    shell::installEntryConventions(&window, cmdExit);
    entry_test::activate(&window);
    grid->SetFocus();
    type(QStringLiteral("ab"));
    enter();
    grid->setCol(0);
    type(QStringLiteral("x"));
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 0);
    EXPECT_EQ(grid->EditText(), QStringLiteral("AB"));
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("AB"));
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 1);
}

TEST_F(EntryWindow, WithoutAnExitButtonEscapeIsLeftAlone) {
    shell::installEntryConventions(&window);
    entry_test::activate(&window);
    first->setFocus();
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 0);
    // Another window is not touched.
    QLineEdit other;
    entry_test::activate(&other);
    other.setFocus();
    type(QStringLiteral("a'b"));
    EXPECT_EQ(other.text(), QStringLiteral("a'b"));
}

// Off (a list page in front), keys reach the boxes as typed but Escape still presses the exit
// button; given none, Escape is left to the boxes.
TEST_F(EntryWindow, OffEscapeStillPressesTheExitButtonItIsGiven) {
    shell::EntryConventions* conventions = shell::installEntryConventions(&window, cmdExit);
    conventions->setOn(false);
    entry_test::activate(&window);
    first->setFocus();
    type(QStringLiteral("o'k"));
    EXPECT_EQ(first->text(), QStringLiteral("o'k"));
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 1);
    conventions->setExitButton(nullptr);
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 1);
}

// Ctrl+F4 presses the exit button of a window of its own; put inside a workspace, the window
// leaves the key to its frame there, and Escape still presses the button.
TEST(EntryConventionsCloseKey, OnlyAWindowOfItsOwnTakesCtrlF4) {
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), child);
    new QVBoxLayout(child);
    child->layout()->addWidget(box);
    child->layout()->addWidget(exit);
    int exitClicks = 0;
    QObject::connect(exit, &QPushButton::clicked, [&] { ++exitClicks; });
    shell::installEntryConventions(child, exit);
    entry_test::activate(child);
    box->setFocus();
    key(Qt::Key_F4, QString(), Qt::ControlModifier);
    EXPECT_EQ(exitClicks, 1);

    QMdiArea workspace;
    workspace.addSubWindow(child);
    entry_test::activate(&workspace);
    child->show();
    box->setFocus();
    key(Qt::Key_Escape);
    EXPECT_EQ(exitClicks, 2);
    key(Qt::Key_F4, QString(), Qt::ControlModifier);
    EXPECT_EQ(exitClicks, 2);
}

// A window inside the main window's workspace is not a window of its own: its boxes still
// follow its conventions, while a neighbour in the same workspace is left alone.
TEST(EntryConventionsInWorkspace, ChildWindowBoxesFollowThem) {
    QMdiArea workspace;
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    new QVBoxLayout(child);
    child->layout()->addWidget(box);
    child->layout()->addWidget(new QLineEdit(child));
    workspace.addSubWindow(child);
    auto* neighbour = new QLineEdit;
    workspace.addSubWindow(neighbour);
    shell::installEntryConventions(child);
    entry_test::activate(&workspace);

    box->setFocus();
    type(QStringLiteral("net o'x"));
    EXPECT_EQ(box->text(), QStringLiteral("NET OX"));
    enter();
    EXPECT_NE(focused(), box);

    neighbour->setFocus();
    type(QStringLiteral("o'k"));
    EXPECT_EQ(neighbour->text(), QStringLiteral("o'k"));
}

}  // namespace
