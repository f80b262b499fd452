/*
 * Tracks the Caps Lock, Num Lock and Insert indicators from key presses; observe and read report
 * whether any of them changed. Insert flips on every Insert key press, while the locks are guessed
 * from keys and typed text only until read has once supplied the keyboard's real state, after
 * which observe leaves them alone.
 */
#include "app/KeyboardIndicators.h"

namespace app {

namespace {

bool isKeypadNavigation(int key) {
    switch (key) {
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up:
    case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Insert:
    case Qt::Key_Delete: case Qt::Key_Clear:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool KeyboardIndicators::observe(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool before[] = {capsLock_, numLock_, insert_};
    if (key == Qt::Key_Insert)
        insert_ = !insert_;
    if (!keyboardTells_)
        inferLocks(key, modifiers, text);
    return before[0] != capsLock_ || before[1] != numLock_ || before[2] != insert_;
}

void KeyboardIndicators::inferLocks(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (key == Qt::Key_CapsLock) {
        capsLock_ = !capsLock_;
    } else if (key == Qt::Key_NumLock) {
        numLock_ = !numLock_;
    } else if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        numLock_ = true;
    } else if (keypad && isKeypadNavigation(key)) {
        numLock_ = false;
    } else if (text.size() == 1 && text[0].isLetter() && text[0].isUpper() != text[0].isLower()) {
        // A cased letter: its case against Shift tells the Caps Lock state.
        const bool shift = modifiers.testFlag(Qt::ShiftModifier);
        // An upper-case letter without Shift, or a lower-case one with it, means Caps Lock is on:
        // an unshifted 'a' sets it off and an unshifted 'A' sets it on.
        capsLock_ = text[0].isUpper() != shift;
    }
}

bool KeyboardIndicators::read(const LockKeys& locks) {
    keyboardTells_ = true;
    const bool changed = capsLock_ != locks.capsLock || numLock_ != locks.numLock;
    capsLock_ = locks.capsLock;
    numLock_ = locks.numLock;
    return changed;
}

}  // namespace app
