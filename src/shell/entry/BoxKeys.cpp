/*
 * Attaches small event-filter objects to entry boxes. Each filter is parented to the box it
 * watches, so it is deleted with that box. One filter selects the whole text on focus. Another
 * runs a callback on Enter and then sends a Tab. A third lets F4 or Alt+Down press a pick button,
 * and tells ui::EnterAsTab whether Enter on that button should move on.
 */
#include "shell/entry/BoxKeys.h"

#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace shell {

namespace {

class SelectOnFocus : public QObject {
public:
    // This filter never consumes an event; it only adds the deferred select-all.
    explicit SelectOnFocus(QLineEdit& box) : QObject(&box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
        return false;
    }
};

class EnterAction : public QObject {
public:
    EnterAction(QLineEdit& box, std::function<void()> action) : QObject(&box), action_(std::move(action)) {
        ui::EnterAsTab::keepEnter(&box);
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto* box = static_cast<QLineEdit*>(watched);
        // The action runs before the Tab, so it may move the focus itself; in that case the
        // synthesized Tab is skipped.
        action_();
        if (box->hasFocus()) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(box, &tab);
        }
        // Enter is always consumed, whether or not a Tab was sent.
        return true;
    }

private:
    std::function<void()> action_;
};

class PickKey : public QObject {
public:
    // The box and the pick are held through QPointer, because the pick can be destroyed
    // independently of the box that owns this filter.
    PickKey(QWidget& box, QAbstractButton& pick) : QObject(&box), box_(&box), pick_(&pick) {
        ui::EnterAsTab::keepStop(&box);
        box.installEventFilter(this);
        pick.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // If either widget has been deleted, every event passes through untouched.
        if (!pick_ || !box_)
            return false;
        // On each focus of the pick, the box's current content decides how Enter on the pick
        // behaves.
        if (watched == pick_ && event->type() == QEvent::FocusIn)
            ui::EnterAsTab::setMovesOn(pick_, holdsTyping());
        if (watched != box_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only exactly F4 or Alt+Down count; for example, Shift+F4 carries another modifier and is
        // left alone.
        const bool asked = key->keyCombination() == QKeyCombination(Qt::Key_F4) ||
                           key->keyCombination() == QKeyCombination(Qt::AltModifier, Qt::Key_Down);
        if (!asked)
            return false;
        if (pick_->isEnabled() && pick_->isVisible()) {
            // click() may run a modal picker during which widgets can be deleted, so both pointers
            // are checked again afterwards.
            pick_->click();
            // A pick closed without moving the keyboard on gives it back to the box.
            if (pick_ && box_ && pick_->window()->focusWidget() == pick_)
                box_->setFocus(Qt::OtherFocusReason);
        }
        // The request key is consumed even when the pick is disabled or hidden.
        return true;
    }

private:
    // The box holds what the user typed there: Enter on its pick moves on rather than replace it.
    // An empty box, or one only its pick fills, takes Enter on the pick as a press.
    bool holdsTyping() const {
        // A disabled or read-only box counts as holding no typing.
        if (!box_->isEnabled() || box_->property("readOnly").toBool())
            return false;
        // Reads the generic text property; a widget without one falls back to plainText.
        const QVariant text = box_->property("text");
        // Whitespace-only text counts as empty: a box holding only spaces lets Enter press the
        // pick.
        return !(text.isValid() ? text : box_->property("plainText")).toString().trimmed().isEmpty();
    }

    QPointer<QWidget> box_;
    QPointer<QAbstractButton> pick_;
};

}  // namespace

// The filter is owned by the box, so this allocation is freed together with it.
void SelectAllOnEntry(QLineEdit& box) { new SelectOnFocus(box); }

void OnEnter(QLineEdit& box, std::function<void()> action) { new EnterAction(box, std::move(action)); }

void PickOnKey(QWidget& box, QAbstractButton& pick) { new PickKey(box, pick); }

}  // namespace shell
