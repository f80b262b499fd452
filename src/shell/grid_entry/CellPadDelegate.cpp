/*
 * Draws each grid cell and builds the text box that edits the current cell, and passes that box's
 * keys and clicks to the CellPad. paint draws the cell as usual and then adds a painted lookup
 * button or spinner to the current cell when that cell takes input. createEditor builds a
 * frameless QLineEdit with the column's length limit and input pattern. For a Lookup or Spinner
 * column it adds real tool buttons that call back into the pad, and ButtonPlacer keeps them at the
 * box's right edge when it is resized. setEditorData copies the pad's EditText into the box, and
 * setModelData does nothing because the pad stores cells itself. eventFilter sends key presses,
 * shortcut overrides, key releases and mouse clicks on the box to the pad first.
 */
#include "shell/grid_entry/CellPadDelegate.h"

#include "shell/grid_entry/CellPad.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace shell {

namespace {

// Width in pixels of the lookup button or spinner, both painted and real, and of the right text
// margin kept free for it.
constexpr int kButtonWidth = 16;

// Keeps a button of the cell editor at the editor's right edge, in part `part` of `parts`
// of its height, as the view sizes the editor.
class ButtonPlacer : public QObject {
public:
    // The placer is a child of the button, so it is deleted along with the button.
    ButtonPlacer(QToolButton* button, int part, int parts)
        : QObject(button), button_(button), part_(part), parts_(parts) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // For example, a box 21 pixels high split into two parts gives a height of 10. The up
            // arrow gets rows 0 to 9, and the down arrow starts at 10 and takes the remaining 11
            // rows, so an odd pixel is never lost.
            const QRect area = CellPadDelegate::buttonRect(static_cast<QWidget*>(watched)->rect());
            const int height = area.height() / parts_;
            const int top = area.top() + part_ * height;
            button_->setGeometry(area.left(), top, area.width(),
                                 part_ == parts_ - 1 ? area.bottom() + 1 - top : height);
        }
        // Returns false so the box still gets its own resize.
        return false;
    }

private:
    QToolButton* button_;
    int part_;
    int parts_;
};

// The editor's lookup button ("...", one part) or a half of its spinner (an arrow, two parts).
QToolButton* cellButton(QLineEdit* editor, const char* name, int part, int parts) {
    auto* button = new QToolButton(editor);
    button->setObjectName(QLatin1String(name));
    // A click on the button must leave the keyboard focus in the box, so the edit is not left.
    button->setFocusPolicy(Qt::NoFocus);
    if (parts == 1)
        button->setText(QStringLiteral("..."));
    else
        button->setArrowType(part == 0 ? Qt::UpArrow : Qt::DownArrow);
    // Keeps typed text out from under the button. The spinner sets the same margin twice.
    editor->setTextMargins(0, 0, kButtonWidth, 0);
    editor->installEventFilter(new ButtonPlacer(button, part, parts));
    return button;
}

void drawLookupButton(QPainter* painter, const QRect& rect, const QStyleOptionViewItem& option) {
    QStyleOptionButton button;
    button.rect = rect;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.text = QStringLiteral("...");
    button.palette = option.palette;
    // Without a widget there is no style, and nothing is drawn over the cell.
    const QStyle* style = option.widget ? option.widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

void drawSpinner(QPainter* painter, const QRect& rect, const QStyleOptionViewItem& option) {
    const QStyle* style = option.widget ? option.widget->style() : nullptr;
    if (!style)
        return;
    QStyleOption arrow;
    arrow.palette = option.palette;
    arrow.state = QStyle::State_Enabled;
    // The upper half of the rectangle gets the up arrow and the lower half the down arrow,
    // matching the real spinner buttons in the box.
    arrow.rect = QRect(rect.left(), rect.top(), rect.width(), rect.height() / 2);
    style->drawPrimitive(QStyle::PE_IndicatorArrowUp, &arrow, painter, option.widget);
    arrow.rect.moveTop(rect.top() + rect.height() / 2);
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

}  // namespace

CellPadDelegate::CellPadDelegate(CellPad* pad) : QStyledItemDelegate(pad), pad_(pad) {}

// Decimal takes digits with at most one dot, such as "12.5", ".5", "12." or an empty text, but not
// "1.2.3". Whole takes digits only. Any other type takes any text.
QString CellPadDelegate::inputPattern(int type) {
    switch (CellPad::InputType(type)) {
    case CellPad::InputType::Decimal:
        return QStringLiteral("[0-9]*\\.?[0-9]*");
    case CellPad::InputType::Whole:
        return QStringLiteral("[0-9]*");
    default:
        return QStringLiteral(".*");
    }
}

QRect CellPadDelegate::buttonRect(const QRect& cell) {
    // For a cell spanning x 100 to 179, the button covers x 164 to 179 at the cell's full height.
    return QRect(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
}

void CellPadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // Model rows are the grid's lines, which start at grid row 1 because the titles are the
    // header. Model row 0 is therefore grid row 1.
    const int row = index.row() + 1;
    // Only the current cell shows its button or spinner, and only when it takes input.
    if (row != pad_->Row() || index.column() != pad_->Col() || pad_->isCellLocked(row, index.column()))
        return;
    switch (pad_->columnStyle(index.column())) {
    case CellPad::CellStyle::Lookup:
        drawLookupButton(painter, buttonRect(option.rect), option);
        break;
    case CellPad::CellStyle::Spinner:
        drawSpinner(painter, buttonRect(option.rect), option);
        break;
    case CellPad::CellStyle::Plain:
        break;
    }
}

QWidget* CellPadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("cellEditor"));
    editor->setFrame(false);
    const int col = index.column();
    // The box takes the column's alignment from the model and always centres the text vertically.
    editor->setAlignment(
        Qt::Alignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() | Qt::AlignVCenter));
    const CellPad::ColumnSettings& settings = pad_->columns_[std::size_t(col)];
    // A maxLength of 0 leaves the box without a limit.
    if (settings.maxLength > 0)
        editor->setMaxLength(settings.maxLength);
    // The validator checks the box's whole text against the pattern, so a key that would make the
    // text unmatchable is refused. DotMatchesEverything lets ".*" accept line breaks too.
    editor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(inputPattern(int(settings.type)), QRegularExpression::DotMatchesEverythingOption),
        editor));
    switch (settings.style) {
    case CellPad::CellStyle::Lookup:
        // The pad is the connection's context, so a click after the pad is gone calls nothing.
        connect(cellButton(editor, "cmdLookup", 0, 1), &QToolButton::clicked, pad_,
                [pad = pad_] { pad->requestLookup(); });
        break;
    case CellPad::CellStyle::Spinner:
        connect(cellButton(editor, "cmdStepUp", 0, 2), &QToolButton::clicked, pad_,
                [pad = pad_] { pad->requestStep(true); });
        connect(cellButton(editor, "cmdStepDown", 1, 2), &QToolButton::clicked, pad_,
                [pad = pad_] { pad->requestStep(false); });
        break;
    case CellPad::CellStyle::Plain:
        break;
    }
    // Lets the pad keep the box and follow its text.
    pad_->editorCreated(editor);
    return editor;
}

void CellPadDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
    auto* box = static_cast<QLineEdit*>(editor);
    const QString text = pad_->EditText();
    // The box is written only when its text differs, so a box already showing the text is left as
    // it is. Blocking its signals keeps this program-made change from being reported as typing.
    if (box->text() != text) {
        const QSignalBlocker blocker(box);
        box->setText(text);
    }
}

bool CellPadDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The grid handles the editor's keys and focus; the item view's own editor handling
    // (commit on focus out, Tab and Enter closing the editor) stays out.
    switch (event->type()) {
    case QEvent::KeyPress:
        // The pad decides whether the key is consumed. A key it returns true for never reaches the
        // box.
        return pad_->handleKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        // Accepting the override delivers the key to the box as a key press instead of letting a
        // window shortcut take it.
        if (!pad_->claimsKey(*static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    case QEvent::KeyRelease:
        pad_->handleKeyRelease(static_cast<QKeyEvent*>(event));
        // The release and the clicks below are only reported, so the box still handles them.
        return false;
    case QEvent::MouseButtonRelease:
        pad_->editorClicked();
        return false;
    case QEvent::MouseButtonDblClick:
        pad_->editorDoubleClicked();
        return false;
    default:
        // For the box, the item view's own editor handling is skipped. Other objects still get the
        // base class's handling.
        return watched->isWidgetType() ? false : QStyledItemDelegate::eventFilter(watched, event);
    }
}

}  // namespace shell
