#pragma once

class QMdiSubWindow;

namespace ui {

// What a window's frame in the main window's workspace does for it (ui::addToWorkspace sets it):
// - The frame closes with its window: whatever closes or hides the window (its Close, Cancel or
//   Exit button, Esc), no empty frame stays behind in the workspace and the Window menu. The
//   main window minimized, hidden or put out of sight by the desktop hides the windows inside it
//   too: that closes none of them.
// - When the window being worked in closes, the window used before it becomes the active one
//   again, its focus where it was; the workspace would otherwise activate the next in its own
//   order, often the background window.
void keepFrameWithWindow(QMdiSubWindow& frame);

}  // namespace ui
