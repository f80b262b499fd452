#pragma once

#include "platform/ui/TypedDate.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

// The typing of one date box. Characters typed are read as a whole (TypedDate), not part by part
// as Qt's box takes them, and the box takes the date when it is left, with Enter or before a
// shortcut key acts: a date typed in full with its separators is that date, whatever part the
// box was entered at; typing that cannot be read as a date the box takes (not a date, or outside
// its earliest and latest date) is refused with a message quoting the keys typed, and the box
// keeps the focus and shows the date it held, selected to be typed over (Escape or leaving it
// ends the refusal). Leaving for another window keeps the typing for later; leaving for a control
// that skips the checks (a Cancel button) takes a date that can be read and forgets one that
// cannot.
class DateTyping : public QObject {
public:
    DateTyping(QDateTimeEdit& box, QLineEdit& text);

    bool typing() const { return typing_; }
    // A typed character, Backspace or Delete; false for other keys.
    bool type(const QKeyEvent& key);
    // Cut: the selected text goes to the clipboard and is erased as Delete erases it, so that the
    // box goes on holding its date until what is typed next is taken.
    void cut();
    // An editing key of the box's text (select all, copy, paste, a move by word...): it stays the
    // box's while a date is typed, neither taking the date nor acting as a shortcut.
    bool isEditingKey(const QKeyEvent& key) const;
    // While isEditingKey asks the text, which hands the question on to the box.
    bool probing() const { return probing_; }
    // Acts on the date typed: select all selects it, copy copies the selection, paste types what
    // the clipboard holds; other editing keys change nothing while a date is typed.
    void edit(const QKeyEvent& key);
    // A modifier, lock, compose or dead key pressed alone, as before ':' or a capital: it makes
    // no character and changes nothing.
    static bool isModifierAlone(const QKeyEvent& key);
    // Takes what was typed, or refuses it; true when the box holds what was typed (or nothing was).
    bool take();
    // Puts back the date the box held before the typing.
    void forget();
    void left(Qt::FocusReason reason);
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypedDate::Reading reading() const;
    // Why the box cannot take what was typed; empty when it can.
    QString refusal(const TypedDate::Reading& reading) const;
    void show();
    void refuse(const QString& message);
    void end(const QDateTime& value);

    QDateTimeEdit& box_;
    QLineEdit& text_;
    mutable bool probing_ = false;
    bool typing_ = false;
    QString typed_;
    int entryPart_ = 0;
    QDateTime shown_;
    bool refused_ = false;
};

// The date boxes of every window. The arrow keys move between a date's parts (Up and Down
// change the part); Tab, Shift+Tab and Enter leave the box, so that digits typed next never
// change a part the user does not see. Enter still takes what was typed first.
template <class Edit>
class LeavingDateBox : public Edit {
public:
    explicit LeavingDateBox(QWidget* parent = nullptr)
        : Edit(parent), typing_(new DateTyping(*this, *this->lineEdit())) {
        // Dates are the workstation's local dates. Qt's date-only box keeps UTC, which shows a
        // local time before the zone's offset (7:30 AM in Manila) as the day before.
        this->setTimeSpec(Qt::LocalTime);
    }

protected:
    bool focusNextPrevChild(bool next) override { return !typing_->take() || QWidget::focusNextPrevChild(next); }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cut)) {
            typing_->cut();
            event->accept();
            return;
        }
        if (typing_->type(*event)) {
            event->accept();
            return;
        }
        if (DateTyping::isModifierAlone(*event)) {
            if (!typing_->typing())
                Edit::keyPressEvent(event);
            return;
        }
        // Escape forgets the date typed and goes no further: the window stays open.
        if (event->key() == Qt::Key_Escape && typing_->typing()) {
            typing_->forget();
            event->accept();
            return;
        }
        // Other keys act on the date typed. A shortcut key took it (or refused it) before: the
        // box, which cannot read the text typed, does not see the key.
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (shortcut && typing_->typing() && typing_->isEditingKey(*event)) {
            typing_->edit(*event);
            event->accept();
            return;
        } else if (shortcut && typing_->typing()) {
            event->ignore();
            return;
        } else if (!shortcut && !typing_->take()) {
            event->accept();
            return;
        }
        Edit::keyPressEvent(event);
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            QWidget::focusNextPrevChild(true);
        }
    }

    // A shortcut key (Alt+O) acts on the date typed, or not at all when it is refused. Escape,
    // while there is typing to forget, Cut and the other editing keys (Ctrl+A) are the box's own:
    // no shortcut of the window (the main window's Exit, Adjust Physical Count) acts on them.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && typing_->probing())
            return Edit::event(event);
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cut)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride && typing_->typing()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool shortcut = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                                  !DateTyping::isModifierAlone(*key);
            if (key->key() == Qt::Key_Escape || (shortcut && typing_->isEditingKey(*key)) ||
                (shortcut && !typing_->take())) {
                event->accept();
                return true;
            }
        }
        return Edit::event(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        typing_->left(event->reason());
        Edit::focusOutEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override {
        Edit::focusInEvent(event);
        typing_->entered();
    }

    // While typing, the box's own parsing stays out of the way.
    QValidator::State validate(QString& text, int& position) const override {
        return typing_->typing() ? QValidator::Intermediate : Edit::validate(text, position);
    }

private:
    DateTyping* typing_;
};

using DateBox = LeavingDateBox<QDateEdit>;
using DateTimeBox = LeavingDateBox<QDateTimeEdit>;

// Whether a date box of the window holds typing it refused: the window's action must wait.
bool holdsRefusedDate(const QWidget& window);

}  // namespace ui
