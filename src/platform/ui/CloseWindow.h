#pragma once

class QWidget;

namespace ui {

// Closes a window: inside the main window its frame, so that no empty frame stays behind in the
// workspace and the Window menu; a window of its own itself. Its closing steps run either way.
void closeWindow(QWidget& window);

}  // namespace ui
