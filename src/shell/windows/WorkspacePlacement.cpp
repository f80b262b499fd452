/*
 * Fits an MDI child frame inside its area's viewport, by size first and then by position.
 */
#include "shell/windows/WorkspacePlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace shell {

// Example: in an 800x600 viewport, a 400x300 frame at (600,400) moves to (400,300), and a wanted
// 900x650 becomes 800x600 at (0,0). A frame outside any area is left alone.
void placeInsideWorkspace(QMdiSubWindow& frame, const QSize& wanted) {
    const QMdiArea* area = frame.mdiArea();
    if (!area)
        return;
    const QSize room = area->viewport()->size();
    const QSize size = wanted.boundedTo(room);
    frame.resize(size);
    const int x = std::clamp(frame.x(), 0, std::max(0, room.width() - size.width()));
    const int y = std::clamp(frame.y(), 0, std::max(0, room.height() - size.height()));
    frame.move(x, y);
}

}  // namespace shell
