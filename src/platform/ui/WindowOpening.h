#pragma once

#include <QPoint>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ui {

// The area a window opens in: the main window's workspace for a window inside it (in the
// workspace's coordinates), else the free area of the screen (in screen coordinates).
QRect openingRoom(const QWidget& window);

// Every window's opening goes through here: the modal windows (ui::showModal), the main
// window's commands and the report viewers.
// - Size: the size the user last gave a window of that name in this run; else the larger of
//   the window's design size and the size its controls ask for.
// - It fits the room, its frame included. Where its controls cannot fit, its content scrolls
//   inside it; a window with a fixed size keeps it fixed at the fitted size.
// - It lies inside the room: where it was placed, or moved back in where it reaches past an
//   edge.
// - Its grids' columns are never narrower than their headings and figures (ui/ColumnFit.h).
// - A child window's frame closes with Ctrl+F4; the platform's Ctrl+W stays for the menu.
// - The keyboard starts in its first box, unless its own opening put it in another
//   (ui/WindowFocus.h).
// Call it once the window (and its frame) shows: only then do its controls tell their sizes.
void openInRoom(QWidget& window);

// Puts a window into the main window's workspace in a frame of the window's own size, at the
// place given (the workspace does not choose one), the frame kept with its window
// (ui/WorkspaceFrame.h); the caller shows the frame.
QMdiSubWindow* addToWorkspace(QMdiArea& workspace, QWidget& window, QPoint place = QPoint(0, 0));

}  // namespace ui
