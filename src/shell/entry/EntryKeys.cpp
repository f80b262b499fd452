#include "shell/entry/EntryKeys.h"

#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace shell {

namespace {
const char* const kKeepsCase = "keepsTypedCase";
const char* const kKeepsText = "keepsTypedText";

// Whether the control claims the key before the window's shortcuts, as a date box claims Escape
// to forget what was typed into it.
bool claims(QWidget& control, const QKeyEvent& key) {
    QKeyEvent claim(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
    claim.ignore();
    QApplication::sendEvent(&control, &claim);
    return claim.isAccepted();
}
}  // namespace

EntryConventions::EntryConventions(QWidget* window, QAbstractButton* exitButton)
    : QObject(window), window_(window), exitButton_(exitButton),
      enterAsTab_(ui::EnterAsTab::install(window)) {}

void EntryConventions::keepTypedCase(QWidget* control) { control->setProperty(kKeepsCase, true); }

void EntryConventions::keepTypedText(QWidget* control) { control->setProperty(kKeepsText, true); }

void EntryConventions::setOn(bool on) {
    on_ = on;
    enterAsTab_->setOn(on);
}

bool EntryConventions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_ || (widget != window_ && !window_->isAncestorOf(widget)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Inside the workspace Ctrl+F4 closes the window's frame before the key reaches here.
    const bool escape = key->keyCombination() == QKeyCombination(Qt::Key_Escape);
    const bool closeKey = escape || (key->keyCombination() == (Qt::CTRL | Qt::Key_F4) && window_->isWindow());
    if (closeKey && exitButton_) {
        if (escape && claims(*widget, *key))
            return false;
        if (exitButton_->isEnabled() && exitButton_->isVisible())
            exitButton_->click();
        return true;
    }
    if (!on_ || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (widget->property(kKeepsText).toBool())
        return false;
    const QString text = key->text();
    if (text == QLatin1String("'"))
        return true;
    const QString capitals = text.toUpper();
    if (capitals == text || widget->property(kKeepsCase).toBool())
        return false;
    // The same key again, in capitals; it passes this filter unchanged.
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), capitals, key->isAutoRepeat(),
                    key->count());
    QApplication::sendEvent(widget, &typed);
    return true;
}

EntryConventions* installEntryConventions(QWidget* window, QAbstractButton* exitButton) {
    auto* conventions = new EntryConventions(window, exitButton);
    qApp->installEventFilter(conventions);
    return conventions;
}

}  // namespace shell
