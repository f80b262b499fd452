#pragma once

class QMdiSubWindow;
class QWidget;

namespace ui {

// Gives the keyboard to a window: where its focus last was inside it, else its first box (the
// first control that Tab reaches).
void focusInside(QWidget& window);

// Makes the frame the active one of its workspace, with the keyboard in its window
// (focusInside). Choosing the window that is active already gives it back its keyboard.
void activateFrame(QMdiSubWindow& frame);

}  // namespace ui
