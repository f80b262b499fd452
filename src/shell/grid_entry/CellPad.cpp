/*
 * An entry grid on a QTableView. Row 0 is the title row, shown as the horizontal header, and row n
 * from 1 up is model line n - 1; each column keeps its own width, lock, input type, maximum length
 * and style in columns_. One cell, row_ and col_, is current. While the grid has the focus and
 * that cell takes input, the cell is edited through a persistent QLineEdit, with the text held in
 * editText_ and written to the model by storeEdit or thrown away by dropEdit. Keys, mouse and
 * focus changes are handled here and reported as signals, while with redraw off the sizes, current
 * cell and editor wait until redraw is turned back on.
 */
#include "shell/grid_entry/CellPad.h"

#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Twips.h"
#include "shell/grid_entry/CellPadDelegate.h"
#include "shell/grid_entry/CellPadModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>

namespace shell {

namespace {

// ColWidth falls back to this when a column's stored width is negative.
constexpr int kDefaultColumnWidth = 960;  // twips
constexpr int kDefaultRowHeight = 300;    // twips
constexpr int kEnterAscii = 13;
constexpr int kBackspaceAscii = 8;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

CellPad::CellPad(QWidget* parent)
    : QTableView(parent),
      model_(new CellPadModel(this)),
      delegate_(new CellPadDelegate(this)),
      titleHeight_(kDefaultRowHeight) {
    setModel(model_);
    setItemDelegate(delegate_);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    // Tab reaches keyPressEvent also while the grid itself (a locked cell) has the focus.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(kDefaultRowHeight));
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setFixedHeight(ui::twipsToPixels(titleHeight_));
    horizontalHeader()->setDefaultSectionSize(ui::twipsToPixels(kDefaultColumnWidth));
    ui::EnterAsTab::keepEnter(this);
    // Focus moves anywhere in the application are watched, because the editor, a child of the
    // grid, may hold the focus instead of the grid.
    connect(qApp, &QApplication::focusChanged, this, &CellPad::focusChanged);
    // Typed lines replaced by their window may leave the current line behind the last one.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (row_ >= 1 && row_ < Rows())
            return;
        dropEdit();
        // row_ is pulled back into 1 to Rows() - 1, or 0 when there are no lines: row_ 9 with
        // Rows() 6 becomes 5.
        row_ = Rows() > 1 ? std::clamp(row_, 1, Rows() - 1) : 0;
        syncCurrent();
    });
    // The grid starts with one title row, one line and two columns.
    setRows(2);
    setCols(2);
}

CellPad::~CellPad() {
    // Children going with the grid move the focus: no more focus events for it.
    disconnect(qApp, &QApplication::focusChanged, this, &CellPad::focusChanged);
}

// Before switching to another lines model, any edit is dropped unstored, since its cell may not
// exist there; the current row is then clamped as after a reset.
void CellPad::showLines(QAbstractItemModel& lines) {
    dropEdit();
    model_->setLines(&lines);
    if (row_ >= Rows() || row_ < 1)
        row_ = Rows() > 1 ? std::min(std::max(row_, 1), Rows() - 1) : 0;
    if (redraw_)
        applySizes();
    syncCurrent();
}

// ---- size and cells ----

int CellPad::Rows() const { return model_->lineCount() + 1; }

void CellPad::setRows(int rows) {
    rows = std::max(rows, 1);
    if (editing_ && row_ >= rows)
        dropEdit();
    // The title row is not a model line, hence rows - 1; the title row always remains.
    model_->setLineCount(rows - 1);
    if (row_ >= rows || row_ < 1)
        row_ = rows > 1 ? std::min(std::max(row_, 1), rows - 1) : 0;
    syncCurrent();
}

int CellPad::Cols() const { return int(columns_.size()); }

void CellPad::setCols(int cols) {
    cols = std::max(cols, 1);
    if (editing_ && col_ >= cols)
        dropEdit();
    const int old = Cols();
    model_->setColumnCount(cols);
    columns_.resize(std::size_t(cols));
    // Only the new columns get their width applied; the existing ones keep theirs.
    for (int col = old; col < cols; ++col)
        applyColumnWidth(col);
    // col_ moves to the last column when the columns shrank below it.
    col_ = std::min(col_, cols - 1);
    syncCurrent();
}

bool CellPad::contains(int row, int col) const {
    return row >= 0 && row < Rows() && col >= 0 && col < Cols();
}

QString CellPad::TextMatrix(int row, int col) const {
    if (!contains(row, col))
        return {};
    return row == 0 ? model_->title(col) : model_->text(row - 1, col);
}

void CellPad::setTextMatrix(int row, int col, const QString& text) {
    if (!contains(row, col))
        return;
    if (row == 0) {
        model_->setTitle(col, text);
        return;
    }
    model_->setText(row - 1, col, text);
    // The edit box shows what the program wrote into its cell, as the cell shows it; no typing
    // is left to take back.
    if (editing_ && row == row_ && col == col_) {
        editText_ = editStart_ = model_->text(row - 1, col);
        if (editor_ && editor_->text() != editText_) {
            const QSignalBlocker blocker(editor_);
            editor_->setText(editText_);
        }
    }
}

QString CellPad::EditText() const { return editing_ ? editText_ : TextMatrix(row_, col_); }

// While editing, only the edit text changes, not the cell. A cell that takes no input gets the
// text written directly. Otherwise editing starts, so the text goes through the edit and
// EditChange is emitted.
void CellPad::setEditText(const QString& text) {
    if (editing_) {
        changeEditText(text);
        return;
    }
    if (!takesInput(row_, col_)) {
        setTextMatrix(row_, col_, text);
        return;
    }
    beginEdit();
    changeEditText(text);
}

// Splits on '|' and strips a leading '<', '>' or '^' for left, right or centred alignment; a title
// with none of these is left-aligned and kept whole. More titles than columns widen the grid,
// while fewer leave the later columns as they were. For example, "<Item|>Qty" gives "Item"
// left-aligned and "Qty" right-aligned.
void CellPad::setFormatString(const QString& format) {
    const QStringList titles = format.split(QLatin1Char('|'));
    if (titles.size() > Cols())
        setCols(int(titles.size()));
    for (int col = 0; col < titles.size(); ++col) {
        QString title = titles[col];
        Qt::Alignment alignment = Qt::AlignLeft;
        if (title.startsWith(QLatin1Char('<'))) {
            title.remove(0, 1);
        } else if (title.startsWith(QLatin1Char('>'))) {
            alignment = Qt::AlignRight;
            title.remove(0, 1);
        } else if (title.startsWith(QLatin1Char('^'))) {
            alignment = Qt::AlignHCenter;
            title.remove(0, 1);
        }
        model_->setTitle(col, title);
        model_->setAlignment(col, alignment | Qt::AlignVCenter);
    }
}

int CellPad::ColWidth(int col) const {
    if (col < 0 || col >= Cols())
        return 0;
    const int width = columns_[std::size_t(col)].width;
    return width < 0 ? kDefaultColumnWidth : width;
}

void CellPad::setColWidth(int col, int twips) {
    if (col < 0 || col >= Cols())
        return;
    // A negative width is clamped to 0, which hides the column.
    columns_[std::size_t(col)].width = std::max(twips, 0);
    applyColumnWidth(col);
}

void CellPad::applyColumnWidth(int col) {
    // With redraw off only columns_ changes; applySizes applies the width once redraw returns.
    if (!redraw_)
        return;
    const int width = ColWidth(col);
    setColumnHidden(col, width == 0);
    if (width > 0)
        setColumnWidth(col, ui::twipsToPixels(width));
}

int CellPad::RowHeight(int row) const {
    if (row == 0)
        return titleHeight_;
    if (!contains(row, 0))
        return 0;
    const int height = model_->lineHeight(row - 1);
    // A line still holding CellPadModel::kDefaultHeight reports kDefaultRowHeight instead.
    return height == CellPadModel::kDefaultHeight ? kDefaultRowHeight : height;
}

void CellPad::setRowHeight(int row, int twips) {
    twips = std::max(twips, 0);
    if (row == 0) {
        titleHeight_ = twips;
        // The title row is the header, and its height is applied even with redraw off.
        horizontalHeader()->setFixedHeight(ui::twipsToPixels(twips));
        return;
    }
    if (!contains(row, 0))
        return;
    model_->setLineHeight(row - 1, twips);
    applyRowHeight(row - 1);
}

void CellPad::applyRowHeight(int line) {
    if (!redraw_)
        return;
    const int height = RowHeight(line + 1);
    setRowHidden(line, height == 0);
    if (height > 0)
        QTableView::setRowHeight(line, ui::twipsToPixels(height));
}

// Every column width is applied again, but only lines with a height of their own are sized in the
// view; the others keep the default section size.
void CellPad::applySizes() {
    for (int col = 0; col < Cols(); ++col)
        applyColumnWidth(col);
    for (int line = 0; line < model_->lineCount(); ++line)
        if (model_->lineHeight(line) != CellPadModel::kDefaultHeight)
            applyRowHeight(line);
}

// Turning redraw off closes the editor but keeps editing_, stops painting and puts the model into
// bulk mode. Turning it on ends bulk mode, applies the sizes, syncs the current cell and reopens
// the editor before painting resumes. Asking for the current state does nothing.
void CellPad::setRedraw(bool redraw) {
    if (redraw == redraw_)
        return;
    if (!redraw) {
        closeEditor();
        setUpdatesEnabled(false);
        model_->beginBulk();
        redraw_ = false;
        return;
    }
    redraw_ = true;
    model_->endBulk();
    applySizes();
    syncCurrent();
    if (editing_)
        openEditor();
    setUpdatesEnabled(true);
}

void CellPad::setFixedRows(int rows) {
    fixedRows_ = std::max(rows, 0);
    // Any fixed row count above 0 shows the header, and 0 hides it.
    horizontalHeader()->setVisible(fixedRows_ > 0);
}

void CellPad::setFixedCols(int cols) {
    fixedCols_ = std::max(cols, 0);
    model_->setFixedColumns(fixedCols_);
    // Columns left of fixedCols_ count as locked, so an edit now in one of them is stored.
    if (editing_ && !takesInput(row_, col_))
        storeEdit();
}

QPixmap CellPad::CellPicture() const {
    // Pictures and colours apply to the current cell only, never to the title row.
    return contains(row_, col_) && row_ > 0 ? model_->picture(row_ - 1, col_) : QPixmap();
}

void CellPad::setCellPicture(const QPixmap& picture) {
    if (contains(row_, col_) && row_ > 0)
        model_->setPicture(row_ - 1, col_, picture);
}

QColor CellPad::CellBackColor() const {
    return contains(row_, col_) && row_ > 0 ? model_->colour(row_ - 1, col_) : QColor();
}

void CellPad::setCellBackColor(const QColor& colour) {
    if (contains(row_, col_) && row_ > 0)
        model_->setColour(row_ - 1, col_, colour);
}

int CellPad::Width() const { return ui::pixelsToTwips(width()); }

void CellPad::SetFocus() {
    // Straight into the edit box, so that its selection stays.
    if (editor_)
        editor_->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

// The edit is dropped unstored, since the cells it came from are being cleared.
void CellPad::Clear() {
    dropEdit();
    model_->clearCells();
    if (redraw_)
        applySizes();
    syncCurrent();
}

void CellPad::RemoveRow(int row) {
    if (row < 1 || row >= Rows())
        return;
    if (editing_ && row == row_)
        dropEdit();
    model_->removeLine(row - 1);
    // Lines below the removed one shift up, so removing row 3 with row_ 5 leaves row_ 4. Removing
    // the last line while on it also steps back.
    if (row_ > row || row_ >= Rows())
        --row_;
    // With no lines left row_ becomes 0; otherwise a row_ that fell to 0 returns to 1.
    if (row_ < 1)
        row_ = Rows() > 1 ? 1 : 0;
    syncCurrent();
}

void CellPad::EndEdit(bool keepText) {
    if (keepText)
        storeEdit();
    else
        dropEdit();
}

void CellPad::LockColumn(int col, bool locked) {
    if (col < 0 || col >= Cols())
        return;
    columns_[std::size_t(col)].locked = locked;
    if (col == col_)
        lockChanged();
    viewport()->update();
}

void CellPad::LockRow(int row, bool locked) {
    if (row < 1 || row >= Rows())
        return;
    model_->setLineLocked(row - 1, locked);
    if (row == row_)
        lockChanged();
    viewport()->update();
}

void CellPad::lockChanged() {
    // A current cell that takes input while the grid is in use is edited at once.
    if (editing_ && !takesInput(row_, col_))
        storeEdit();
    else if (!editing_ && hasFocus_)
        beginEdit();
}

void CellPad::ColumnType(int col, InputType type) {
    if (col < 0 || col >= Cols())
        return;
    columns_[std::size_t(col)].type = type;
    // The editor is reopened so that the new setting applies to it at once.
    if (editing_ && col == col_)
        openEditor();
}

void CellPad::ColumnMaxLength(int col, int length) {
    if (col < 0 || col >= Cols())
        return;
    columns_[std::size_t(col)].maxLength = std::max(length, 0);
    if (editing_ && col == col_)
        openEditor();
}

void CellPad::ColumnStyle(int col, CellStyle style) {
    if (col < 0 || col >= Cols())
        return;
    columns_[std::size_t(col)].style = style;
    if (editing_ && col == col_)
        openEditor();
    viewport()->update();
}

// The title row, the fixed columns and anything outside the grid count as locked.
bool CellPad::isCellLocked(int row, int col) const {
    if (!contains(row, col) || row == 0 || col < fixedCols_)
        return true;
    return columns_[std::size_t(col)].locked || model_->lineLocked(row - 1);
}

CellPad::CellStyle CellPad::columnStyle(int col) const {
    return col >= 0 && col < Cols() ? columns_[std::size_t(col)].style : CellStyle::Plain;
}

// A maxLength of 0 means no limit. The whole text must match the delegate's pattern for the
// column's type, with '.' matching line breaks too.
bool CellPad::acceptsText(int col, const QString& text) const {
    const ColumnSettings& settings = columns_[std::size_t(col)];
    if (settings.maxLength > 0 && text.size() > settings.maxLength)
        return false;
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(CellPadDelegate::inputPattern(int(settings.type))),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(text).hasMatch();
}

// ---- moving ----

bool CellPad::isShown(int row, int col) const {
    // The title row and lines or columns of size 0 are not places to move to.
    return contains(row, col) && row > 0 && RowHeight(row) > 0 && ColWidth(col) > 0;
}

bool CellPad::takesInput(int row, int col) const { return isEnabled() && !isCellLocked(row, col); }

// Returns false for the title row, a cell outside the grid, or a move vetoed through CellValidate;
// only user moves made while editing ask CellValidate. Moving to the current cell only starts an
// edit there. Otherwise the edit is stored, the new cell becomes current and is edited when the
// grid has the focus. RowColChange is emitted unless a handler of it is already running, so a
// handler that moves the cell does not call itself again.
bool CellPad::moveTo(int row, int col, bool byUser) {
    if (!contains(row, col) || row < 1)
        return false;
    if (row == row_ && col == col_) {
        if (!editing_ && hasFocus_)
            beginEdit();
        return true;
    }
    if (editing_ && byUser) {
        bool cancel = false;
        emit CellValidate(cancel);
        if (cancel)
            return false;
    }
    storeEdit();
    row_ = row;
    col_ = col;
    syncCurrent();
    if (hasFocus_)
        beginEdit();
    if (!inRowColChange_) {
        inRowColChange_ = true;
        emit RowColChange();
        inRowColChange_ = false;
    }
    return true;
}

bool CellPad::moveOn(bool forward) {
    const int cols = Cols();
    const int step = forward ? 1 : -1;
    // Cells are counted row by row over the lines only: with 3 columns, row 2 column 1 is cell 4,
    // and the next cell forward is 5, which is row 2 column 2. Hidden or locked cells are passed
    // over.
    int cell = (row_ - 1) * cols + col_ + step;
    for (const int end = (Rows() - 1) * cols; cell >= 0 && cell < end; cell += step) {
        const int row = cell / cols + 1;
        const int col = cell % cols;
        if (isShown(row, col) && takesInput(row, col))
            return moveTo(row, col, true);
    }
    // No cell is left in that direction, so the focus leaves the grid.
    leaveGrid(forward);
    return true;
}

// Steps in one direction past hidden cells and fixed columns but not past locked cells, so the
// arrow keys can reach a locked cell that Tab skips. Returns false at the edge.
bool CellPad::moveAcross(int rowStep, int colStep) {
    int row = row_ + rowStep;
    int col = col_ + colStep;
    while (contains(row, col) && row > 0) {
        if (isShown(row, col) && col >= fixedCols_)
            return moveTo(row, col, true);
        row += rowStep;
        col += colStep;
    }
    return false;
}

void CellPad::leaveGrid(bool forward) {
    // The next control in the window's tab order outside the grid.
    QWidget* next = this;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != this && (isInside(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                              !next->isEnabled() || !next->isVisible()));
    // The search ends back at the grid when nothing qualifies, and the focus then stays where it
    // is.
    if (next != this)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// ---- editing ----

void CellPad::beginEdit() {
    // editStart_ keeps the starting text, which Escape puts back.
    if (editing_ || !takesInput(row_, col_))
        return;
    editing_ = true;
    editText_ = editStart_ = TextMatrix(row_, col_);
    openEditor();
}

void CellPad::changeEditText(const QString& text) {
    if (text == editText_)
        return;
    editText_ = text;
    // The blocker keeps the editor's textChanged from calling back into this method.
    if (editor_ && editor_->text() != text) {
        const QSignalBlocker blocker(editor_);
        editor_->setText(text);
    }
    emit EditChange();
}

void CellPad::storeEdit() {
    if (!editing_)
        return;
    editing_ = false;
    model_->setText(row_ - 1, col_, editText_);
    closeEditor();
}

void CellPad::dropEdit() {
    editing_ = false;
    closeEditor();
}

void CellPad::openEditor() {
    closeEditor();
    if (!editing_ || !redraw_)
        return;
    // closeEditor cleared editor_, so it is set here only if editorCreated ran during
    // openPersistentEditor.
    editorIndex_ = model_->index(row_ - 1, col_);
    openPersistentEditor(editorIndex_);
    if (!editor_)
        return;
    // The whole text is selected so that typing replaces it.
    editor_->selectAll();
    if (hasFocus_)
        editor_->setFocus(Qt::OtherFocusReason);
}

void CellPad::closeEditor() {
    const QPointer<QLineEdit> editor = std::exchange(editor_, nullptr);
    // The keyboard stays in the grid, also while a message or a lookup holds it: the window
    // gives it back to the grid then, not to its first box.
    if (editor && (editor->hasFocus() || editor->window()->focusWidget() == editor))
        setFocus(Qt::OtherFocusReason);
    if (editorIndex_.isValid())
        closePersistentEditor(editorIndex_);
    editorIndex_ = QPersistentModelIndex();
}

void CellPad::editorCreated(QLineEdit* editor) {
    editor_ = editor;
    // The new box starts with the pending edit text, not the cell's text, so reopening the editor
    // keeps what was typed.
    editor->setText(editText_);
    // Editors other than editor_, such as one being closed, cannot change editText_.
    connect(editor, &QLineEdit::textChanged, this, [this, editor](const QString& text) {
        if (editor == editor_)
            changeEditText(text);
    });
}

void CellPad::syncCurrent() {
    // Nothing is synced with redraw off or with no current line; setRedraw calls this again.
    if (!redraw_ || row_ < 1 || row_ >= Rows())
        return;
    const QModelIndex current = model_->index(row_ - 1, col_);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
    viewport()->update();
}

// ---- keys ----

bool CellPad::handleKeyPress(QKeyEvent* event) {
    // shift holds all the modifiers, not only Shift.
    const Qt::KeyboardModifiers shift = event->modifiers();
    int keyCode = event->key();
    // A CellKeyDown slot can swallow the key by setting it to 0.
    emit CellKeyDown(keyCode, shift);
    if (keyCode == 0)
        return true;
    const int key = event->key();
    // plain allows only Shift and the keypad, so Ctrl or Alt combinations never type.
    const bool plain = (shift & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;

    if (key == Qt::Key_F4 || (key == Qt::Key_Down && shift == Qt::AltModifier)) {
        requestLookup();
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && shift == Qt::ControlModifier) {
        requestStep(key == Qt::Key_Up);
        return true;
    }
    if (isEnter(key) && plain) {
        // Enter is offered to CellKeyPress as code 13; a slot that zeroes it keeps the current
        // cell.
        int ascii = kEnterAscii;
        emit CellKeyPress(ascii);
        if (ascii != 0)
            moveOn(true);
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Backtab, or Tab with Shift, moves backwards.
        moveOn(key == Qt::Key_Tab && !(shift & Qt::ShiftModifier));
        return true;
    }
    if (shift == Qt::NoModifier || shift == Qt::KeypadModifier) {
        switch (key) {
        case Qt::Key_Up:
            moveAcross(-1, 0);
            return true;
        case Qt::Key_Down:
            moveAcross(1, 0);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const bool right = key == Qt::Key_Right;
            // Within the text first, then to the next cell.
            if (editing_ && editor_ && !editor_->hasSelectedText() &&
                editor_->cursorPosition() != (right ? editor_->text().size() : 0))
                return false;
            moveAcross(0, right ? 1 : -1);
            return true;
        }
        case Qt::Key_Escape:
            // Escape with changed text puts back the text the edit began with and is used up;
            // otherwise it is passed on.
            if (claimsKey(*event)) {
                changeEditText(editStart_);
                if (editor_)
                    editor_->selectAll();
                return true;
            }
            return false;
        default:
            break;
        }
    }

    const QString text = event->text();
    // Only printable characters and backspace, without Ctrl or Alt, count as typing.
    if (text.isEmpty() || !plain || !(text[0].isPrint() || text[0] == QChar(kBackspaceAscii)))
        return false;
    int ascii = text[0].unicode();
    emit CellKeyPress(ascii);
    // CellKeyPress may change the character or zero it, and the changed code is what gets typed.
    if (ascii == 0 || !takesInput(row_, col_))
        return true;
    beginEdit();
    // With no editor, for instance while redraw is off, typing changes editText_ directly by
    // appending or removing the last character.
    if (!editor_) {
        const QString typed = ascii == kBackspaceAscii ? editText_.chopped(std::min<qsizetype>(1, editText_.size()))
                                                       : editText_ + QChar(ascii);
        if (acceptsText(col_, typed))
            changeEditText(typed);
        return true;
    }
    if (ascii == kBackspaceAscii) {
        editor_->backspace();
        return true;
    }
    // The text as it would be after the keystroke is checked first, replacing any selection: "12"
    // with "2" selected and '5' typed tests "15".
    QString typed = editor_->text();
    const int start = editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
    const int length = editor_->hasSelectedText() ? int(editor_->selectedText().size()) : 0;
    typed.replace(start, length, QChar(ascii));
    if (acceptsText(col_, typed))
        editor_->insert(QString(QChar(ascii)));
    return true;
}

// Escape is claimed only when the edit text differs from its start, so an Escape with nothing to
// undo still reaches the window's shortcuts.
bool CellPad::claimsKey(const QKeyEvent& key) const {
    return key.keyCombination() == QKeyCombination(Qt::Key_Escape) && editing_ && editText_ != editStart_;
}

bool CellPad::event(QEvent* event) {
    // Accepting ShortcutOverride keeps a shortcut from taking Escape, so Escape arrives as a key
    // press.
    if (event->type() == QEvent::ShortcutOverride && claimsKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void CellPad::handleKeyRelease(QKeyEvent* event) {
    // Auto-repeated releases are dropped, so a held key reports one CellKeyUp.
    if (event->isAutoRepeat())
        return;
    int keyCode = event->key();
    emit CellKeyUp(keyCode, event->modifiers());
}

void CellPad::keyPressEvent(QKeyEvent* event) {
    if (!handleKeyPress(event))
        event->ignore();
}

void CellPad::keyReleaseEvent(QKeyEvent* event) {
    handleKeyRelease(event);
    event->ignore();
}

void CellPad::requestLookup() { emit CellLookup(); }

void CellPad::requestStep(bool up) {
    if (!takesInput(row_, col_))
        return;
    if (up)
        emit StepUp();
    else
        emit StepDown();
}

// ---- mouse ----

std::pair<int, int> CellPad::cellAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? std::pair{index.row() + 1, index.column()} : std::pair{-1, -1};
}

void CellPad::mousePressEvent(QMouseEvent* event) {
    // The pressed cell is recorded for every button, so that release and double click can compare
    // against it.
    pressedCell_ = cellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || pressedCell_.first < 0)
        return;
    if (!hasFocus_)
        setFocus(Qt::MouseFocusReason);
    const auto [row, col] = pressedCell_;
    // A vetoed move forgets the press, so no click follows.
    if (!moveTo(row, col, true)) {
        pressedCell_ = {-1, -1};
        return;
    }
    // The lookup button and the spinner of a cell that takes no typing (an editor has its own).
    const QRect button = CellPadDelegate::buttonRect(visualRect(model_->index(row - 1, col)));
    if (editing_ || !button.contains(event->position().toPoint()) || !takesInput(row, col))
        return;
    if (columnStyle(col) == CellStyle::Lookup)
        requestLookup();
    else if (columnStyle(col) == CellStyle::Spinner)
        requestStep(event->position().y() < button.center().y());
}

void CellPad::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A release that ends a double click is not also reported as a click.
    if (std::exchange(skipNextClick_, false))
        return;
    if (pressedCell_.first > 0 && cellAt(event->position().toPoint()) == pressedCell_)
        emit CellClick();
}

void CellPad::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || cellAt(event->position().toPoint()) != pressedCell_ ||
        pressedCell_.first < 0)
        return;
    skipNextClick_ = true;
    emit CellDblClick();
}

void CellPad::mouseMoveEvent(QMouseEvent*) {}  // no drag selection: one cell is current

// Clicks in the editor report the same signals as clicks on cells.
void CellPad::editorClicked() {
    if (!std::exchange(skipNextClick_, false))
        emit CellClick();
}

void CellPad::editorDoubleClicked() {
    skipNextClick_ = true;
    emit CellDblClick();
}

// ---- focus ----

bool CellPad::isInside(const QWidget* widget) const {
    return widget && (widget == this || isAncestorOf(widget));
}

// Any focus move into the grid or its editor counts as entering. The first such move starts
// editing and emits GotFocus, and later moves that land on the grid itself pass the focus on to
// the editor. A move out to another widget in the same window asks CellValidate, stores the edit
// whatever the answer, and emits LostFocus.
void CellPad::focusChanged(QWidget*, QWidget* now) {
    const bool inside = isInside(now);
    if (inside) {
        if (!hasFocus_) {
            hasFocus_ = true;
            beginEdit();
            if (editor_)
                editor_->setFocus(Qt::OtherFocusReason);
            emit GotFocus();
        } else if (now == this && editing_ && editor_) {
            editor_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Another window (a dialog, a message) taking the focus leaves the edit as it is.
    if (!hasFocus_ || !now || now->window() != window())
        return;
    hasFocus_ = false;
    if (editing_) {
        bool cancel = false;  // the focus has gone: the cell is stored all the same
        emit CellValidate(cancel);
        storeEdit();
    }
    emit LostFocus();
}

}  // namespace shell
