#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <vector>

class QLineEdit;

namespace shell {

class CellPadDelegate;
class CellPadModel;

// The entry grid of the order and requisition windows: text cells under a row of titles (row
// 0), lines 1 to Rows() - 1, one current cell (Row(), Col()). The current cell, unless it is
// locked, is edited in place while the grid has the focus; the text being typed is EditText()
// until the grid stores it, when the cell is left or EndEdit(true) is called.
//
// Keyboard: Enter and Tab store the cell and move on to the next cell that takes input
// (Shift+Tab back), leaving the grid after its last one; arrows move between shown cells (Left
// and Right within the text first); F4 or Alt+Down asks for the cell's lookup; Ctrl+Up and
// Ctrl+Down step the cell's value up and down; Escape takes back what was typed in the cell.
// Hidden lines (height 0) and columns (width 0) are passed over. Mouse: a click makes a cell
// current; the lookup button and the spinner of a cell ask for the lookup and the steps.
//
// Events, raised in this order for a key: CellKeyDown (before the grid acts; setting KeyCode
// to 0 drops the key), CellKeyPress for a typed character, Enter (13) and Backspace (8)
// (KeyAscii may be replaced, 0 drops it), then what the grid does with it (EditChange,
// CellValidate and RowColChange when it moves on, CellLookup, StepUp, StepDown), and
// CellKeyUp when the key is released. KeyCode is the Qt key (Qt::Key_Space is 32, letters
// and digits their capital's code). CellValidate comes before the current cell is left by the
// user; its handler may rewrite EditText or set Cancel to stay. RowColChange follows every
// change of the current cell, also one made by the program (but not from inside a
// RowColChange handler). Sizes are in twips, as the windows lay them out.
//
// A window that keeps its document's lines in a typed model (see shell/entry/EntryLinesModel.h)
// hands it to showLines: the grid then shows that model's texts, a text stored into a cell goes
// to the model as typed (setData), and lines are added and removed through it; titles, widths,
// input types, locks and pictures stay the grid's. Otherwise the grid keeps text cells of its own.
class CellPad : public QTableView {
    Q_OBJECT
public:
    enum class InputType { Any = 0, Text = 1, Decimal = 2, Whole = 3 };
    // Lookup shows a button in the cell, Spinner up and down arrows.
    enum class CellStyle { Plain = 0, Lookup = 1, Spinner = 2 };

    explicit CellPad(QWidget* parent = nullptr);
    ~CellPad() override;

    // Shows a window's typed lines in place of the grid's own text cells (see above); an edit
    // in progress is dropped.
    void showLines(QAbstractItemModel& lines);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int Row() const { return row_; }
    void setRow(int row) { moveTo(row, col_, false); }
    int Col() const { return col_; }
    void setCol(int col) { moveTo(row_, col, false); }

    // Row 0 holds the titles. Outside the grid a text reads as empty and is not written.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The text being typed in the current cell, or the cell's text when none is. Setting it
    // starts an edit of the current cell when it takes input (a locked cell is written).
    QString EditText() const;
    void setEditText(const QString& text);
    // A text is being typed in the current cell.
    bool Editing() const { return editing_; }

    // Titles of columns 0, 1, ... separated by "|"; a leading "<" aligns the column left, ">"
    // right, "^" centred. The grid widens to the titles given; later columns keep theirs.
    void setFormatString(const QString& format);
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Height 0 hides a line; row 0's height is the title row's.
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Off: changes are gathered without painting and shown at once when it is turned on again.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool redraw);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    // Fixed columns are drawn like titles and take no input.
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap& picture);
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& colour);
    bool Enabled() const { return isEnabled(); }
    int Width() const;
    void SetFocus();

    // Empties every cell and title, drops pictures, colours, line locks and heights; the row
    // and column counts and the column settings stay.
    void Clear();
    void RemoveRow(int row);
    // Ends the edit in progress: keepText stores the typed text in the cell, false drops it.
    void EndEdit(bool keepText);
    void LockColumn(int col, bool locked);
    void LockRow(int row, bool locked);
    void ColumnType(int col, InputType type);
    void ColumnMaxLength(int col, int length);
    void ColumnStyle(int col, CellStyle style);

    // Whether the cell takes input: not in a fixed column or title, not locked by its column
    // or its line.
    bool isCellLocked(int row, int col) const;
    CellStyle columnStyle(int col) const;

signals:
    void CellKeyDown(int& KeyCode, Qt::KeyboardModifiers Shift);
    void CellKeyPress(int& KeyAscii);
    void CellValidate(bool& Cancel);
    void EditChange();
    void CellLookup();
    void StepUp();
    void StepDown();
    void CellClick();
    void CellDblClick();
    void CellKeyUp(int& KeyCode, Qt::KeyboardModifiers Shift);
    void RowColChange();
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class CellPadDelegate;

    struct ColumnSettings {
        int width = -1;  // twips; -1: the default
        InputType type = InputType::Any;
        int maxLength = 0;
        CellStyle style = CellStyle::Plain;
        bool locked = false;
    };

    // Called by the delegate for the cell editor's keys and clicks.
    bool handleKeyPress(QKeyEvent* event);
    // Escape while a cell holds typing to take back is the grid's own: no shortcut of the window
    // (its Exit) acts on it. A window that writes each key through to its line (a total that
    // follows the typing) leaves the typing to take back all the same.
    bool claimsKey(const QKeyEvent& key) const;
    void handleKeyRelease(QKeyEvent* event);
    void editorCreated(QLineEdit* editor);
    void editorTextChanged(const QString& text);
    void editorClicked();
    void editorDoubleClicked();
    void requestLookup();
    void requestStep(bool up);
    // Whether the column accepts this text typed into it.
    bool acceptsText(int col, const QString& text) const;

    bool contains(int row, int col) const;
    bool isShown(int row, int col) const;
    bool takesInput(int row, int col) const;
    // Moves the current cell; a move by the user validates the edit first and may be refused.
    bool moveTo(int row, int col, bool byUser);
    bool moveOn(bool forward);
    bool moveAcross(int rowStep, int colStep);
    void leaveGrid(bool forward);
    void beginEdit();
    void lockChanged();
    void changeEditText(const QString& text);
    void storeEdit();
    void dropEdit();
    void openEditor();
    void closeEditor();
    void syncCurrent();
    void applyRowHeight(int line);
    void applyColumnWidth(int col);
    void applySizes();
    void focusChanged(QWidget* old, QWidget* now);
    bool isInside(const QWidget* widget) const;
    // The grid cell under a point of the viewport, or (-1, -1).
    std::pair<int, int> cellAt(const QPoint& point) const;

    CellPadModel* model_;
    CellPadDelegate* delegate_;
    std::vector<ColumnSettings> columns_;
    int row_ = 1;
    int col_ = 0;
    bool editing_ = false;
    QString editText_;
    QString editStart_;  // the cell's text when the edit began: what Escape brings back
    QPointer<QLineEdit> editor_;
    QPersistentModelIndex editorIndex_;
    bool redraw_ = true;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int titleHeight_;
    bool hasFocus_ = false;
    bool inRowColChange_ = false;
    std::pair<int, int> pressedCell_{-1, -1};
    bool skipNextClick_ = false;
};

// The line of grid row `row` of a window's typed lines (shown with showLines) as the user sees
// it: with the text being typed in its current cell taken in (LinesModel::takeCellText).
template <class LinesModel>
typename LinesModel::LineType shownLine(const CellPad& grid, const LinesModel& lines, int row) {
    typename LinesModel::LineType line = lines.line(row - 1);
    if (grid.Editing() && row == grid.Row())
        LinesModel::takeCellText(line, grid.Col(), grid.EditText());
    return line;
}

}  // namespace shell
