#pragma once

namespace ui {

// Window sizes and positions are given in twips (1/1440 inch): 15 twips make a pixel at the
// usual 96 dots per inch.
constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }
constexpr int pixelsToTwips(int pixels) { return pixels * 15; }

}  // namespace ui
