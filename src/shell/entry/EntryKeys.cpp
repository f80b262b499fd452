/*
 * One EntryConventions object per entry window, parented to the window and installed as an
 * application-wide event filter, so it sees the key presses of every widget, including those
 * created later. Presses outside its window are ignored. Alt access keys are swallowed. While the
 * conventions are on, apostrophes are dropped and lowercase text is resent in capitals, unless a
 * control is marked by keepTypedCase or keepTypedText. The Escape and Ctrl+F4 shortcuts press the
 * exit button. enableKeys keeps them enabled only while a button is set, and Ctrl+F4 only while
 * the widget is a top-level window.
 */
#include "shell/entry/EntryKeys.h"

#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace shell {

namespace {
const char* const kKeepsCase = "keepsTypedCase";
const char* const kKeepsText = "keepsTypedText";

// Alt, without Ctrl (AltGr on some keyboards), and a key that makes a character.
bool isAccessKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    // Alt alone, or Alt with an arrow or function key, carries no printable text, so it is not
    // counted as an access key.
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}
}  // namespace

EntryConventions::EntryConventions(QWidget* window, QAbstractButton* exitButton)
    : QObject(window), window_(window), exitButton_(exitButton), enterAsTab_(ui::EnterAsTab::install(window)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window)),
      closeKey_(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), window)) {
    // Both shortcuts lead to the same press of the exit button.
    for (QShortcut* key : {escape_, closeKey_})
        connect(key, &QShortcut::activated, this, &EntryConventions::pressExit);
    enableKeys();
}

void EntryConventions::setExitButton(QAbstractButton* exitButton) {
    exitButton_ = exitButton;
    enableKeys();
}

void EntryConventions::enableKeys() {
    escape_->setEnabled(exitButton_);
    // isWindow() changes when the widget is reparented into or out of the workspace; the
    // ParentChange check in eventFilter recomputes this.
    closeKey_->setEnabled(exitButton_ && window_->isWindow());
}

void EntryConventions::pressExit() {
    // A disabled or hidden exit button makes both shortcuts do nothing.
    if (exitButton_ && exitButton_->isEnabled() && exitButton_->isVisible())
        exitButton_->click();
}

void EntryConventions::keepTypedCase(QWidget* control) { control->setProperty(kKeepsCase, true); }

void EntryConventions::keepTypedText(QWidget* control) { control->setProperty(kKeepsText, true); }

void EntryConventions::setOn(bool on) {
    on_ = on;
    enterAsTab_->setOn(on);
}

bool EntryConventions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::ParentChange)
        enableKeys();
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // As an application filter it sees every object's events; only the window and its descendants
    // are handled.
    if (!widget || !window_ || (widget != window_ && !window_->isAncestorOf(widget)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Alt with a letter is an access key: one that no caption takes reaches the control, which
    // must not type the letter.
    if (isAccessKey(*key))
        return true;
    // This runs after the access-key check, so Alt with a letter types nothing even while the
    // conventions are off.
    if (!on_ || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (widget->property(kKeepsText).toBool())
        return false;
    const QString text = key->text();
    if (text == QLatin1String("'"))
        return true;
    const QString capitals = text.toUpper();
    // keepTypedCase still lets apostrophes be dropped but keeps the letters as typed;
    // keepTypedText returned earlier and skips both rules.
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
    // Installed on the application so that widgets created later in the window are covered; being
    // parented to the window, the filter is deleted with it, and Qt then drops it from the filter
    // list.
    qApp->installEventFilter(conventions);
    return conventions;
}

}  // namespace shell
