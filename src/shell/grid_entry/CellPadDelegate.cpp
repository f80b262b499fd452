#include "shell/grid_entry/CellPadDelegate.h"

#include "shell/grid_entry/CellPad.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace shell {

namespace {

constexpr int kButtonWidth = 16;

QIcon ellipsisIcon() {
    QPixmap pixmap(kButtonWidth, kButtonWidth);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}

void drawLookupButton(QPainter* painter, const QRect& rect, const QStyleOptionViewItem& option) {
    QStyleOptionButton button;
    button.rect = rect;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.text = QStringLiteral("...");
    button.palette = option.palette;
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
    arrow.rect = QRect(rect.left(), rect.top(), rect.width(), rect.height() / 2);
    style->drawPrimitive(QStyle::PE_IndicatorArrowUp, &arrow, painter, option.widget);
    arrow.rect.moveTop(rect.top() + rect.height() / 2);
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

}  // namespace

CellPadDelegate::CellPadDelegate(CellPad* pad) : QStyledItemDelegate(pad), pad_(pad) {}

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
    return QRect(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
}

void CellPadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const int row = index.row() + 1;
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
    editor->setAlignment(
        Qt::Alignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() | Qt::AlignVCenter));
    const CellPad::ColumnSettings& settings = pad_->columns_[std::size_t(col)];
    if (settings.maxLength > 0)
        editor->setMaxLength(settings.maxLength);
    editor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(inputPattern(int(settings.type)), QRegularExpression::DotMatchesEverythingOption),
        editor));
    switch (settings.style) {
    case CellPad::CellStyle::Lookup:
        connect(editor->addAction(ellipsisIcon(), QLineEdit::TrailingPosition), &QAction::triggered,
                pad_, [pad = pad_] { pad->requestLookup(); });
        break;
    case CellPad::CellStyle::Spinner: {
        const QStyle* style = pad_->style();
        QAction* down = editor->addAction(style->standardIcon(QStyle::SP_ArrowDown),
                                          QLineEdit::TrailingPosition);
        QAction* up = editor->addAction(style->standardIcon(QStyle::SP_ArrowUp),
                                        QLineEdit::TrailingPosition);
        connect(up, &QAction::triggered, pad_, [pad = pad_] { pad->requestStep(true); });
        connect(down, &QAction::triggered, pad_, [pad = pad_] { pad->requestStep(false); });
        break;
    }
    case CellPad::CellStyle::Plain:
        break;
    }
    pad_->editorCreated(editor);
    return editor;
}

void CellPadDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
    auto* box = static_cast<QLineEdit*>(editor);
    const QString text = pad_->EditText();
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
        return pad_->handleKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        pad_->handleKeyRelease(static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::MouseButtonRelease:
        pad_->editorClicked();
        return false;
    case QEvent::MouseButtonDblClick:
        pad_->editorDoubleClicked();
        return false;
    default:
        return watched->isWidgetType() ? false : QStyledItemDelegate::eventFilter(watched, event);
    }
}

}  // namespace shell
