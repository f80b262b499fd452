#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QShortcut;
class QWidget;

namespace ui {
class EnterAsTab;
}

namespace shell {

// The keyboard of an entry window, seen before its controls (also those created later, such
// as a grid's cell editor): Enter moves on as Tab (ui::EnterAsTab), a typed apostrophe is
// dropped, typed letters become capitals and Alt with a letter that no caption takes types
// nothing. When the window's Exit button is its cancel
// button, Escape (and Ctrl+F4 in a window of its own) is a shortcut of the window that presses
// that button, so that its question is asked; a control holding typing to take back claims the
// key as it claims any shortcut's key (ShortcutOverride), as a date box or a grid cell does.
// Multi-line texts keep Enter for a new line; an entry grid keeps Enter to move
// between its cells.
class EntryConventions : public QObject {
public:
    EntryConventions(QWidget* window, QAbstractButton* exitButton);
    // Off, keys reach the controls as typed (a window with a list page and an edit page keeps
    // the conventions to its edit page); Escape still presses the exit button. They start on.
    void setOn(bool on);
    // The button Escape presses from now on; none leaves Escape to the controls.
    void setExitButton(QAbstractButton* exitButton);
    // The control keeps the case of what is typed into it (a free text such as a footer).
    static void keepTypedCase(QWidget* control);
    // The control keeps what is typed into it as typed, apostrophes and case alike (a free
    // remarks box whose apostrophes the save stores as backquotes).
    static void keepTypedText(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressExit();
    // Ctrl+F4 is the window's own only while it is a window: inside the workspace it closes the frame.
    void enableKeys();

    QPointer<QWidget> window_;
    QPointer<QAbstractButton> exitButton_;
    ui::EnterAsTab* enterAsTab_;
    QShortcut* escape_;
    QShortcut* closeKey_;
    bool on_ = true;
};

// Installs the conventions on the window; they live as long as it does.
EntryConventions* installEntryConventions(QWidget* window, QAbstractButton* exitButton = nullptr);

}  // namespace shell
