/*
 * Places the background window, its pictures, texts and animations from the screen and picture
 * sizes, all in twips.
 */
#include "app/BackgroundLayout.h"

namespace app {

namespace {
// One fixed size shared by the verse and the saying labels.
constexpr int kSayingWidth = 3015, kSayingHeight = 3105;
}

BackgroundLayout layoutBackground(int screenWidth, int mainWindowHeight, QSize image1, QSize image3,
                                  QSize label1, QSize animation) {
    BackgroundLayout l;
    l.window = QRect(0, 0, screenWidth - 100, mainWindowHeight + 1000);
    const int width = l.window.width(), height = l.window.height();
    l.image1 = QRect(l.window.left(), 100, width, image1.height());
    l.lblVerse = QRect(270, 210, kSayingWidth, kSayingHeight);
    l.lblSaying = QRect(width - kSayingWidth - 300, 180, kSayingWidth, kSayingHeight);
    // The centred picture sits a little above the middle of what the banner leaves.
    const int below = int((height - image1.height()) / 2.3) + image1.height();
    l.image3 = QRect((width - image3.width()) / 2, below, image3.width(), image3.height());
    // The credit line sits just under the centred picture with its right edge on the picture's;
    // animation3 lines up to its left and animation2 to the left of that.
    l.label1 = QRect(l.image3.right() + 1 - label1.width(), below + image3.height(),
                     label1.width(), label1.height());
    l.animation3 = QRect(l.label1.left() - animation.width(), l.label1.top(), animation.width(),
                         animation.height());
    l.animation2 = QRect(l.animation3.left() - animation.width(), l.label1.top(),
                         animation.width(), animation.height());
    return l;
}

}  // namespace app
