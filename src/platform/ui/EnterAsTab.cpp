#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace ui {

namespace {
const char* const kKeepsEnter = "keepsEnter";
const char* const kMovesOn = "movesOnByEnter";
const char* const kKeepsStop = "keepsStop";
// More read-only boxes in a row than a window has controls: every box is read-only.
constexpr int kMostPassedBy = 100;

bool isReadOnlyBox(const QWidget& widget) {
    if (widget.property(kKeepsStop).toBool())
        return false;
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget))
        return box->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&widget))
        return box->isReadOnly();
    return false;
}

bool keepsEnter(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kKeepsEnter).toBool())
            return true;
    return false;
}
}  // namespace

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), window_(window) {}

EnterAsTab* EnterAsTab::install(QWidget* window) {
    // On the application, so that controls created after the window see it too; the filter
    // goes with the window.
    auto* filter = new EnterAsTab(window);
    qApp->installEventFilter(filter);
    return filter;
}

void EnterAsTab::keepEnter(QWidget* control) { control->setProperty(kKeepsEnter, true); }

void EnterAsTab::setMovesOn(QWidget* button, bool movesOn) { button->setProperty(kMovesOn, movesOn); }

void EnterAsTab::keepStop(QWidget* box) { box->setProperty(kKeepsStop, true); }

bool EnterAsTab::inWindow(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && window_ && (widget == window_ || window_->isAncestorOf(widget));
}

bool EnterAsTab::passBy(QWidget& box, Qt::FocusReason reason) {
    if (passing_ >= kMostPassedBy)
        return false;
    ++passing_;
    const bool back = reason == Qt::BacktabFocusReason;
    QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(&box, &tab);
    --passing_;
    return QApplication::focusWidget() != &box;
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (!on_ || (event->type() != QEvent::FocusIn && event->type() != QEvent::KeyPress) || !inWindow(watched))
        return false;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = static_cast<QWidget*>(watched);
        // The box the keyboard passed by never takes it.
        return (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && isReadOnlyBox(*box) &&
               passBy(*box, reason);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A button takes Enter as a click: one that is not the window's default, as no button of an
    // entry window is, would let it go on to its frame, which moves on as Tab. A check box moves
    // on as a box does.
    const bool isButton = qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget);
    if (isButton && !widget->property(kMovesOn).toBool()) {
        auto* button = static_cast<QAbstractButton*>(widget);
        if (button->isEnabled())
            button->click();
        return true;
    }
    // Multi-line texts keep their new line.
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) || keepsEnter(widget))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, key->modifiers() & ~Qt::KeypadModifier);
    QApplication::sendEvent(widget, &tab);
    return true;
}

}  // namespace ui
