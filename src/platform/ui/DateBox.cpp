/*
 * Reads a date box's typed keys as a whole instead of letting QDateTimeEdit parse them part by
 * part. DateTyping keeps the typed text, the date shown before typing and the part typing began
 * at. Each key goes through type, which redraws the text from a TypedDate reading. take runs when
 * the box is left, clicked or a key needs the date; end sets the date and clears the typing, while
 * refuse shows a message and keeps it open.
 */
#include "platform/ui/DateBox.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/SkipValidation.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

namespace ui {

namespace {

// Property set on the box while a refusal stands.
const char* const kRefused = "refusedTypedDate";

// One printable character with at most Shift or keypad as modifier, so Ctrl or Alt keys are not
// typing.
bool isTypedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    return text.size() == 1 && text[0].isPrint() &&
           !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

}  // namespace

DateTyping::DateTyping(QDateTimeEdit& box, QLineEdit& text) : QObject(&box), box_(box), text_(text) {
    text.installEventFilter(this);
    // A date set otherwise (the calendar, the window) replaces what was typed.
    connect(&box, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (typing_)
            end(box_.dateTime());
    });
}

bool DateTyping::isModifierAlone(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:  // the Windows key under X11
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Multi_key:  // compose
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default:
        // A dead key makes its character with the key after it.
        return key.key() >= Qt::Key_Dead_Grave && key.key() <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

bool DateTyping::type(const QKeyEvent& key) {
    const bool erase = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
    if (!erase && !isTypedCharacter(key))
        return false;
    // A selection of the whole text starts the typing over from the first part.
    const bool wholeText = text_.hasSelectedText() && text_.selectedText() == text_.text();
    if (!typing_) {
        typing_ = true;
        shown_ = box_.dateTime();
        // Erasing makes the text before the cursor (or the selection) typed, to be typed on.
        entryPart_ = wholeText || erase ? 0 : box_.currentSectionIndex();
        // Example: text 08/15/2023, no selection, cursor after the 5: Backspace keeps 08/1 as
        // typed.
        typed_ = erase ? text_.text().left(text_.hasSelectedText() ? text_.selectionStart()
                                                                   : std::max(text_.cursorPosition() - 1, 0))
                       : QString();
    } else if (wholeText) {
        entryPart_ = 0;
        typed_.clear();
    } else if (erase) {
        typed_.chop(1);
    }
    if (!erase)
        typed_ += key.text();
    refused_ = false;
    box_.setProperty(kRefused, false);
    show();
    return true;
}

void DateTyping::cut() {
    if (!text_.hasSelectedText())
        return;
    QGuiApplication::clipboard()->setText(text_.selectedText());
    type(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
}

bool DateTyping::isEditingKey(const QKeyEvent& key) const {
    // The keys the box's text claims over the window's shortcuts.
    QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
    probe.ignore();
    // probing_ tells the box's event() to pass the forwarded probe to Qt's own handling; the
    // rollback resets it on return.
    const QScopedValueRollback asking(probing_, true);
    QApplication::sendEvent(&text_, &probe);
    return probe.isAccepted();
}

void DateTyping::edit(const QKeyEvent& key) {
    if (key.matches(QKeySequence::SelectAll)) {
        text_.selectAll();
    } else if (key.matches(QKeySequence::Copy)) {
        if (text_.hasSelectedText())
            QGuiApplication::clipboard()->setText(text_.selectedText());
    } else if (key.matches(QKeySequence::Paste)) {
        // Pasted text is typed a character at a time, read like keys.
        for (const QChar c : QGuiApplication::clipboard()->text())
            type(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c)));
    }
}

TypedDate::Reading DateTyping::reading() const {
    return TypedDate(box_.displayFormat()).read(shown_, entryPart_, typed_);
}

QString DateTyping::refusal(const TypedDate::Reading& reading) const {
    const QString format = box_.displayFormat();
    // Checked in order: unreadable, after the latest date, before the earliest.
    if (!reading.value)
        return QStringLiteral("\"%1\" is not a date: type it as %2.").arg(typed_, format.toUpper());
    if (*reading.value > box_.maximumDateTime())
        return QStringLiteral("The date cannot be later than %1.").arg(box_.maximumDateTime().toString(format));
    if (*reading.value < box_.minimumDateTime())
        return QStringLiteral("The date cannot be earlier than %1.").arg(box_.minimumDateTime().toString(format));
    return QString();
}

bool DateTyping::take() {
    if (!typing_)
        return true;
    // All typed characters erased: the box goes back to the date it showed.
    if (typed_.isEmpty()) {
        end(shown_);
        return true;
    }
    const TypedDate::Reading typed = reading();
    const QString refused = refusal(typed);
    if (!refused.isEmpty()) {
        refuse(refused);
        return false;
    }
    end(*typed.value);
    return true;
}

void DateTyping::forget() {
    if (typing_)
        end(shown_);
}

void DateTyping::left(Qt::FocusReason reason) {
    QWidget* next = QApplication::focusWidget();
    // Focus going to another window, a popup or nowhere keeps the typing for when the box is
    // entered again.
    if (!typing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !next ||
        next->window() != box_.window())
        return;
    // A control that skips validation gets no message: a readable typed date is taken, anything
    // else is forgotten.
    if (SkipsValidation(*next)) {
        const TypedDate::Reading typed = reading();
        end(refusal(typed).isEmpty() && !typed_.isEmpty() ? *typed.value : shown_);
        return;
    }
    if (take())
        return;
    // Zero-delay timer: the focus is given back after Qt finishes moving it; the QPointer skips a
    // box deleted meanwhile.
    QTimer::singleShot(0, &box_, [box = QPointer<QDateTimeEdit>(&box_)] {
        if (box && box->isEnabled() && box->isVisible())
            box->setFocus(Qt::OtherFocusReason);
    });
}

void DateTyping::entered() {
    // Puts the typed text back in the box's text on return.
    if (typing_)
        show();
}

bool DateTyping::eventFilter(QObject*, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // A click on the text first takes the typing; a refused one swallows the click.
    return click && !take();
}

void DateTyping::show() {
    const TypedDate::Reading typed = reading();
    // The box itself must not read the text while it is being typed.
    const QSignalBlocker quiet(&text_);
    text_.setText(typed.text);
    // After a refusal the whole text is selected to be typed over.
    if (refused_)
        text_.selectAll();
    else if (typed.selected > 0)
        text_.setSelection(typed.cursor, typed.selected);
    else
        text_.setCursorPosition(typed.cursor);
}

void DateTyping::refuse(const QString& message) {
    refused_ = true;
    box_.setProperty(kRefused, true);
    // typing_ stays true: the refusal lasts until a key, Escape or leaving the box ends it.
    showMessage(message, Icon::Information, Buttons::Ok, QString(), box_.window());
    // The refused keys are gone: the box shows its date as before, to be typed over.
    typed_.clear();
    entryPart_ = 0;
    show();
}

void DateTyping::end(const QDateTime& value) {
    typing_ = false;
    refused_ = false;
    typed_.clear();
    box_.setProperty(kRefused, false);
    box_.setDateTime(value);
}

bool holdsRefusedDate(const QWidget& window) {
    // findChildren searches all descendants, so boxes in nested panels count.
    for (const QDateTimeEdit* box : window.findChildren<QDateTimeEdit*>())
        if (box->property(kRefused).toBool())
            return true;
    return false;
}

}  // namespace ui
