#include "KeyDriving.h"

#include "shell/entry/EntryLinesModel.h"
#include "shell/entry/NumberText.h"
#include "shell/grid_entry/CellPad.h"

#include <QPixmap>
#include <QToolButton>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using entry_test::enter;
using entry_test::key;
using entry_test::tab;
using entry_test::type;
using shell::CellPad;

QString keyName(int code) {
    switch (code) {
    case Qt::Key_Return: return QStringLiteral("Enter");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Backspace: return QStringLiteral("Back");
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_F4: return QStringLiteral("F4");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_Right: return QStringLiteral("Right");
    default: return QString::number(code);
    }
}

// A window holding an entry grid after a text box, with every event of the grid written down
// as it comes: "down:65", "press:97", "change", "validate", "lookup", "stepup", "stepdown",
// "click", "dblclick", "up:65", "move:2,3" (the new current cell), "got", "lost".
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new CellPad(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        window.resize(700, 300);

        // Four lines; column 0 a locked mark, 1 text of at most 4, 2 a whole number with a
        // spinner, 3 a decimal number with a lookup button, 4 hidden.
        grid->setCols(5);
        grid->setRows(5);
        grid->setFormatString(QStringLiteral("<Mark|<Code|>Qty|>Cost|Hidden"));
        grid->LockColumn(0, true);
        grid->ColumnType(1, CellPad::InputType::Text);
        grid->ColumnMaxLength(1, 4);
        grid->ColumnType(2, CellPad::InputType::Whole);
        grid->ColumnStyle(2, CellPad::CellStyle::Spinner);
        grid->ColumnType(3, CellPad::InputType::Decimal);
        grid->ColumnStyle(3, CellPad::CellStyle::Lookup);
        grid->setColWidth(4, 0);
        grid->setRow(1);
        grid->setCol(1);

        QObject::connect(grid, &CellPad::CellKeyDown, [this](int& code, Qt::KeyboardModifiers) {
            log << QStringLiteral("down:") + keyName(code);
            if (onKeyDown)
                onKeyDown(code);
        });
        QObject::connect(grid, &CellPad::CellKeyPress, [this](int& ascii) {
            log << QStringLiteral("press:%1").arg(ascii);
            if (onKeyPress)
                onKeyPress(ascii);
        });
        QObject::connect(grid, &CellPad::CellValidate, [this](bool& cancel) {
            log << QStringLiteral("validate");
            if (onValidate)
                onValidate(cancel);
        });
        QObject::connect(grid, &CellPad::CellKeyUp, [this](int& code, Qt::KeyboardModifiers) {
            log << QStringLiteral("up:") + keyName(code);
        });
        QObject::connect(grid, &CellPad::RowColChange, [this] {
            log << QStringLiteral("move:%1,%2").arg(grid->Row()).arg(grid->Col());
            if (onMove)
                onMove();
        });
        const std::pair<void (CellPad::*)(), const char*> plain[] = {
            {&CellPad::EditChange, "change"}, {&CellPad::CellLookup, "lookup"},
            {&CellPad::StepUp, "stepup"},     {&CellPad::StepDown, "stepdown"},
            {&CellPad::CellClick, "click"},   {&CellPad::CellDblClick, "dblclick"},
            {&CellPad::GotFocus, "got"},      {&CellPad::LostFocus, "lost"}};
        for (const auto& [signal, name] : plain)
            QObject::connect(grid, signal, [this, name = QString::fromLatin1(name)] { log << name; });

        entry_test::activate(&window);
        grid->SetFocus();
        log.clear();
    }

    // The editor of the current cell (one closed before may still await deletion).
    QLineEdit* editor() const {
        for (QLineEdit* box : grid->findChildren<QLineEdit*>(QStringLiteral("cellEditor")))
            if (box->isVisible())
                return box;
        return nullptr;
    }

    QPoint cellCentre(int row, int col) const {
        return grid->visualRect(grid->model()->index(row - 1, col)).center();
    }

    QWidget window;
    QLineEdit* before = nullptr;
    CellPad* grid = nullptr;
    QLineEdit* after = nullptr;
    QStringList log;
    std::function<void(int&)> onKeyDown;
    std::function<void(int&)> onKeyPress;
    std::function<void(bool&)> onValidate;
    std::function<void()> onMove;
};

struct Key {
    int code;
    const char* text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

TEST_F(GridFixture, KeysRaiseTheirEventsInOrder) {
    const Key a{Qt::Key_A, "a"}, five{Qt::Key_5, "5"}, ret{Qt::Key_Return, "\r"}, tabKey{Qt::Key_Tab, "\t"},
        f4{Qt::Key_F4, ""}, ctrlUp{Qt::Key_Up, "", Qt::ControlModifier},
        ctrlDown{Qt::Key_Down, "", Qt::ControlModifier}, down{Qt::Key_Down, ""}, up{Qt::Key_Up, ""},
        back{Qt::Key_Backspace, "\b"}, left{Qt::Key_Left, ""};
    const struct {
        const char* name;
        int row, col;  // where the keys start
        std::vector<Key> keys;
        QStringList events;
        int endRow, endCol;
    } cases[] = {
        {"a letter typed", 1, 1, {a}, {"down:65", "press:97", "change", "up:65"}, 1, 1},
        {"Enter moves on", 1, 1, {ret}, {"down:Enter", "press:13", "validate", "move:1,2", "up:Enter"}, 1, 2},
        {"Enter passes the locked mark and the hidden column", 1, 3, {ret},
         {"down:Enter", "press:13", "validate", "move:2,1", "up:Enter"}, 2, 1},
        {"Tab raises no key press", 1, 2, {tabKey}, {"down:Tab", "validate", "move:1,3", "up:Tab"}, 1, 3},
        {"Tab from the locked mark", 1, 0, {tabKey}, {"down:Tab", "move:1,1", "up:Tab"}, 1, 1},
        {"Tab after the last cell leaves the grid", 4, 3, {tabKey}, {"down:Tab", "validate", "lost"}, 4, 3},
        {"lookup key", 1, 3, {f4}, {"down:F4", "lookup", "up:F4"}, 1, 3},
        {"lookup asked on a locked cell too", 1, 0, {f4}, {"down:F4", "lookup", "up:F4"}, 1, 0},
        {"steps", 1, 2, {ctrlUp, ctrlDown},
         {"down:Up", "stepup", "up:Up", "down:Down", "stepdown", "up:Down"}, 1, 2},
        {"no steps on a locked cell", 1, 0, {ctrlUp}, {"down:Up", "up:Up"}, 1, 0},
        {"arrows move between lines", 2, 2, {down, up, up},
         {"down:Down", "validate", "move:3,2", "up:Down", "down:Up", "validate", "move:2,2", "up:Up",
          "down:Up", "validate", "move:1,2", "up:Up"}, 1, 2},
        {"no line above the first", 1, 2, {up}, {"down:Up", "up:Up"}, 1, 2},
        {"Left moves into the locked mark", 1, 1, {left}, {"down:Left", "validate", "move:1,0", "up:Left"}, 1, 0},
        {"backspace is a key press", 1, 1, {a, back},
         {"down:65", "press:97", "change", "up:65", "down:Back", "press:8", "change", "up:Back"}, 1, 1},
        {"a letter in a whole-number cell changes nothing", 1, 2, {a}, {"down:65", "press:97", "up:65"}, 1, 2},
        {"a digit on the locked mark changes nothing", 1, 0, {five}, {"down:53", "press:53", "up:53"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->setRow(c.row);
        grid->setCol(c.col);
        log.clear();
        for (const Key& k : c.keys)
            key(k.code, QString::fromLatin1(k.text), k.modifiers);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(grid->Row(), c.endRow);
        EXPECT_EQ(grid->Col(), c.endCol);
        grid->EndEdit(false);
        grid->SetFocus();
    }
}

TEST_F(GridFixture, TypedTextIsStoredWhenTheCellIsLeft) {
    type(QStringLiteral("ab"));
    EXPECT_EQ(grid->EditText(), QStringLiteral("ab"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QString());
    enter();
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("ab"));
    type(QStringLiteral("12"));
    enter();
    type(QStringLiteral("3.50"));
    enter();  // on to the next line: the hidden column and the locked mark are passed
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("12"));
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("3.50"));
    EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(2, 1));
    // Entering a cell selects its text: typing replaces it.
    grid->setRow(1);
    grid->setCol(1);
    type(QStringLiteral("z"));
    EXPECT_EQ(grid->EditText(), QStringLiteral("z"));
    grid->setRow(2);
    // Escape takes back what was typed in the cell.
    type(QStringLiteral("x"));
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->EditText(), QString());
}

TEST_F(GridFixture, TypedColumnsAndLocksRefuseInput) {
    const struct {
        int row, col;
        const char* typed;
        const char* stored;
    } cases[] = {
        {1, 1, "abcdef", "abcd"},    // at most 4
        {1, 2, "1a2.3-", "123"},     // whole number: digits only
        {1, 3, "1.2.3x4", "1.234"},  // decimal number: one point
        {1, 0, "99", ""},            // locked column
        {3, 1, "zz", ""},            // locked line
    };
    grid->LockRow(3, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        grid->setRow(c.row);
        grid->setCol(c.col);
        type(QString::fromLatin1(c.typed));
        grid->EndEdit(true);
        EXPECT_EQ(grid->TextMatrix(c.row, c.col), QString::fromLatin1(c.stored));
    }
    // Unlocking the current cell's line starts its edit.
    grid->setRow(3);
    grid->setCol(1);
    EXPECT_FALSE(editor());
    grid->LockRow(3, false);
    ASSERT_TRUE(editor());
    type(QStringLiteral("ok"));
    grid->EndEdit(true);
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("ok"));
}

TEST_F(GridFixture, HiddenAndLockedLinesArePassedOver) {
    grid->setRowHeight(2, 0);
    grid->LockRow(3, true);
    EXPECT_EQ(grid->RowHeight(2), 0);
    grid->setCol(3);
    enter();  // line 2 hidden, line 3 locked: on to line 4
    EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(4, 1));
    key(Qt::Key_Up);  // the arrows show the locked line but skip the hidden one
    EXPECT_EQ(grid->Row(), 3);
    key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    grid->setRowHeight(2, grid->RowHeight(0));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridFixture, HandlersChangeOrDropKeys) {
    // A key dropped at key down does nothing more.
    onKeyDown = [](int& code) {
        if (code == Qt::Key_Return)
            code = 0;
    };
    enter();
    EXPECT_EQ(log, QStringList({"down:Enter", "up:Enter"}));
    EXPECT_EQ(grid->Col(), 1);
    onKeyDown = nullptr;

    // Key press: Enter swallowed keeps the cell; a typed character can be replaced.
    onKeyPress = [](int& ascii) {
        if (ascii == 13)
            ascii = 0;
        else if (ascii >= 'a' && ascii <= 'z')
            ascii -= 'a' - 'A';
    };
    log.clear();
    type(QStringLiteral("q"));
    enter();
    EXPECT_EQ(grid->EditText(), QStringLiteral("Q"));
    EXPECT_EQ(grid->Col(), 1);
    onKeyPress = nullptr;

    // Validation may rewrite the text or keep the cell current.
    onValidate = [this](bool& cancel) {
        if (grid->EditText() == QLatin1String("Q"))
            cancel = true;
        else
            grid->setEditText(grid->EditText() + QLatin1Char('!'));
    };
    log.clear();
    enter();
    EXPECT_EQ(log, QStringList({"down:Enter", "press:13", "validate", "up:Enter"}));
    EXPECT_EQ(grid->Col(), 1);
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    type(QStringLiteral("ab"));
    enter();
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("ab!"));
    EXPECT_EQ(grid->Col(), 2);
}

TEST_F(GridFixture, ClicksMakeACellCurrentAndRaiseClickEvents) {
    entry_test::click(grid->viewport(), cellCentre(2, 0));
    EXPECT_EQ(log, QStringList({"validate", "move:2,0", "click"}));
    log.clear();
    entry_test::doubleClick(grid->viewport(), cellCentre(3, 0));
    EXPECT_EQ(log, QStringList({"move:3,0", "click", "dblclick"}));
    // The editor's lookup button and spinner ask the grid's events.
    grid->setCol(3);
    log.clear();
    const auto button = [this](const char* name) {
        return editor()->findChild<QToolButton*>(QLatin1String(name));
    };
    ASSERT_TRUE(editor());
    ASSERT_TRUE(button("cmdLookup"));
    button("cmdLookup")->click();
    grid->setCol(2);
    EXPECT_FALSE(button("cmdLookup"));
    button("cmdStepDown")->click();
    button("cmdStepUp")->click();
    EXPECT_EQ(log, QStringList({"lookup", "move:3,2", "stepdown", "stepup"}));
}

TEST_F(GridFixture, TheProgramMovesTheCellAndEditsIt) {
    // Moving by program stores the edit without validation and raises RowColChange, except
    // from inside a RowColChange handler.
    type(QStringLiteral("ab"));
    grid->setCol(2);
    EXPECT_EQ(log, QStringList({"down:65", "press:97", "change", "up:65", "down:66", "press:98", "change",
                                "up:66", "move:1,2"}));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("ab"));
    onMove = [this] {
        if (grid->Col() == 3)
            grid->setCol(1);
    };
    log.clear();
    tab();
    EXPECT_EQ(log, QStringList({"down:Tab", "validate", "move:1,3", "up:Tab"}));
    EXPECT_EQ(grid->Col(), 1);
    onMove = nullptr;

    // The edit text of the current cell: set by program, written through the cell, ended.
    grid->setEditText(QStringLiteral("XY"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("ab"));
    grid->setTextMatrix(1, 1, QStringLiteral("ZZ"));
    EXPECT_EQ(grid->EditText(), QStringLiteral("ZZ"));
    grid->setEditText(QStringLiteral("dropped"));
    grid->EndEdit(false);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("ZZ"));
    grid->setEditText(QStringLiteral("kept"));
    grid->EndEdit(true);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("kept"));
    // A locked cell is written directly.
    grid->setCol(0);
    grid->setEditText(QStringLiteral("+"));
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("+"));
}

TEST_F(GridFixture, FocusLeavingStoresTheEdit) {
    type(QStringLiteral("ab"));
    after->setFocus();
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({"validate", "lost"}));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("ab"));
    log.clear();
    grid->SetFocus();
    EXPECT_EQ(log, QStringList({"got"}));
    // Enter after the last cell goes on to the next control.
    grid->setRow(4);
    grid->setCol(3);
    log.clear();
    enter();
    EXPECT_EQ(entry_test::focused(), after);
    EXPECT_EQ(log, QStringList({"down:Enter", "press:13", "validate", "lost"}));
}

TEST_F(GridFixture, RowsColumnsAndLayout) {
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Qty"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    grid->setColWidth(1, 1500);
    EXPECT_EQ(grid->ColWidth(1), 1500);
    EXPECT_EQ(grid->columnWidth(1), 100);
    EXPECT_EQ(grid->Width(), grid->width() * 15);

    for (int row = 1; row < 5; ++row)
        grid->setTextMatrix(row, 1, QString::number(row));
    grid->setRow(3);
    grid->setCellPicture(QPixmap(8, 8));
    grid->setCellBackColor(Qt::green);
    grid->RemoveRow(2);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->Row(), 2);  // the same line, moved up
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->CellBackColor(), QColor(Qt::green));
    EXPECT_FALSE(grid->CellPicture().isNull());

    // Outside the grid nothing is read or written.
    grid->setTextMatrix(9, 1, QStringLiteral("x"));
    EXPECT_EQ(grid->TextMatrix(9, 1), QString());

    grid->Clear();
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(2, 1), QString());
    EXPECT_EQ(grid->TextMatrix(0, 2), QString());
    EXPECT_FALSE(grid->CellBackColor().isValid());
    grid->setRows(2);
    grid->setCols(32);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cols(), 32);
    EXPECT_TRUE(grid->isCellLocked(1, 0));  // column settings stay
}

TEST_F(GridFixture, BulkLoadingWithRedrawOffResetsTheViewOnce) {
    int resets = 0, inserts = 0, changes = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    grid->setRedraw(false);
    grid->setRows(501);
    for (int row = 1; row < 501; ++row) {
        grid->setTextMatrix(row, 1, QString::number(row));
        if (row % 2 == 0)
            grid->setRowHeight(row, 0);
    }
    grid->setRow(499);
    grid->setCol(1);
    grid->setRedraw(true);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(grid->TextMatrix(500, 1), QStringLiteral("500"));
    EXPECT_TRUE(grid->isRowHidden(499));  // line 500
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(498, 1));
    key(Qt::Key_Down);  // the hidden line 500 is passed over: line 499 is the last shown
    EXPECT_EQ(grid->Row(), 499);
}

// A window's typed lines as the grid shows them: column 1 a code, column 3 a price shown with
// two decimals and taken from a typed text by its leading number.
struct PriceLine {
    QString code;
    inv::Decimal price;
};

class PriceLines : public shell::EntryLinesModel<PriceLine> {
public:
    static QString cellText(const PriceLine& line, int column) {
        if (column == 1)
            return line.code;
        return column == 3 && !line.code.isEmpty() ? shell::formatNumber(line.price, u"0.00") : QString();
    }
    static bool takeCellText(PriceLine& line, int column, const QString& text) {
        if (column == 1)
            line.code = text;
        else if (column == 3)
            line.price = shell::numberValue(text);
        return column == 1 || column == 3;
    }

protected:
    int columns() const override { return 5; }
    QString shownText(const PriceLine& line, int column) const override { return cellText(line, column); }
    bool setCellText(PriceLine& line, int column, const QString& text) override {
        return takeCellText(line, column, text);
    }
};

// Shown typed lines take what is typed and stored into their cells, add and drop lines as the
// grid does, and show the window's own changes; the grid's look follows its lines.
TEST_F(GridFixture, ShowsAWindowsTypedLines) {
    PriceLines prices;
    prices.setLines({{QStringLiteral("A1"), inv::Decimal(2)}, {QStringLiteral("B2"), inv::Decimal(5)}});
    grid->showLines(prices);
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Qty"));  // the titles stay the grid's
    EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("5.00"));

    // Typed: the line holds the old price until the cell is left, its shown line the new one.
    grid->setRow(1);
    grid->setCol(3);
    type(QStringLiteral("3.5"));
    EXPECT_EQ(prices.line(0).price, inv::Decimal(2));
    EXPECT_EQ(shell::shownLine(*grid, prices, 1).price, shell::numberValue(u"3.5"));
    EXPECT_EQ(shell::shownLine(*grid, prices, 2).price, inv::Decimal(5));
    enter();
    EXPECT_EQ(prices.line(0).price, shell::numberValue(u"3.5"));
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("3.50"));

    // Written by the program into the cell being typed: the line and the edit box take it.
    grid->setRow(2);
    grid->setCol(3);
    type(QStringLiteral("9"));
    grid->setTextMatrix(2, 3, QStringLiteral("7"));
    EXPECT_EQ(prices.line(1).price, inv::Decimal(7));
    EXPECT_EQ(grid->EditText(), QStringLiteral("7.00"));
    grid->EndEdit(false);

    // The window changes a line itself: the grid shows it.
    prices.changeLine(0, [](PriceLine& line) { line.code = QStringLiteral("C3"); });
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("C3"));

    // Lines come and go through the model; a line's picture goes with it.
    grid->setRows(5);
    EXPECT_EQ(prices.rowCount(), 4);
    grid->setRow(3);
    grid->setCol(1);
    grid->setCellPicture(QPixmap(8, 8));
    grid->RemoveRow(2);
    EXPECT_EQ(prices.rowCount(), 3);
    EXPECT_EQ(prices.line(0).code, QStringLiteral("C3"));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_FALSE(grid->CellPicture().isNull());
    prices.appendLine({QStringLiteral("D4"), inv::Decimal(1)});
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(4, 3), QStringLiteral("1.00"));

    grid->Clear();
    EXPECT_EQ(prices.rowCount(), 4);
    EXPECT_TRUE(prices.line(0).code.isEmpty());
    EXPECT_EQ(grid->TextMatrix(1, 1), QString());
}

}  // namespace
