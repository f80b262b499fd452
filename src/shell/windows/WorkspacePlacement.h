#pragma once

#include <QSize>

class QMdiSubWindow;

namespace shell {

// A child window opens wholly inside the main window's workspace, so that its bottom, its
// scroll bars and its close box can be reached: at most the workspace's size, and moved back
// inside when it would reach past the right or bottom edge. Call it once the frame is shown.
void placeInsideWorkspace(QMdiSubWindow& frame, const QSize& wanted);

}  // namespace shell
