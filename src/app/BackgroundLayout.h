#pragma once

#include <QRect>
#include <QSize>

namespace app {

// Where the background window and its controls go, in twips. Given the screen's width, the
// main window's height and the sizes of the two pictures, the credit line and an animation.
struct BackgroundLayout {
    QRect window, image1, image3, label1, lblVerse, lblSaying, animation2, animation3;
};

BackgroundLayout layoutBackground(int screenWidth, int mainWindowHeight, QSize image1, QSize image3,
                                  QSize label1, QSize animation);

}  // namespace app
