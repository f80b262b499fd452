#pragma once

class QWidget;

namespace ui {

// Moves what a window's layout holds into a scroll area, which becomes the only item of that
// layout: the window can then be smaller than its controls, which keep their sizes and are
// reached by scrolling. The controls keep their places, names and focus order. False (nothing
// changed) when the window has no layout of a kind that can be moved, or scrolls already.
bool scrollContents(QWidget& window);

}  // namespace ui
