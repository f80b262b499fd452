/*
 * Draws the program's pictures at run time with QPainter: rounded lettered tiles for the toolbar's
 * image list, an emblem for the program icon, and a banner stripe. imageList2 finds a tile either
 * by its 1-based position in kTiles or by its toolbar key. It then builds an icon holding an
 * enabled and a disabled pixmap at each of several sizes.
 */
#include "app/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace app {

namespace {

// key matches a toolbar button's key, and letters are drawn centred on the tile.
struct Tile {
    const char* key;
    const char* letters;
    QRgb colour;
};

// In the image list's order.
const Tile kTiles[] = {
    {"Purchase", "RR", 0xff2e7d32},  {"Withdraw", "WD", 0xffef6c00},
    {"Return", "RS", 0xffc62828},    {"RIV", "PR", 0xff1565c0},
    {"PurchaseOrder", "PO", 0xff6a1b9a}, {"StockCard", "SC", 0xff00838f},
    {"Count", "PC", 0xff4e342e},
};

// A disabled button shows its tile pale and grey under every style, so that whether it can be
// pressed is seen at a glance.
constexpr QRgb kDisabledColour = 0xffc8c8c8;

// The box is inset by one pixel so the outline pen is not clipped at the edges. At size 24 the
// corner radius is 24/6.0 = 4 and the font is 24*11/24 = 11 pixels.
QPixmap tilePixmap(const Tile& tile, int size, bool enabled) {
    const QColor colour = enabled ? QColor(tile.colour) : QColor(kDisabledColour);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 1, size - 2, size - 2);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour);
    p.setPen(colour.darker(140));
    p.setBrush(fill);
    p.drawRoundedRect(box, size / 6.0, size / 6.0);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 11 / 24);
    p.setFont(font);
    // Enabled tiles get white letters. Disabled tiles draw them in the darker outline shade so
    // they stay readable on the pale fill.
    p.setPen(enabled ? QColor(Qt::white) : colour.darker(140));
    p.drawText(box, Qt::AlignCenter, QString::fromLatin1(tile.letters));
    return pixmap;
}

QIcon tileIcon(const Tile& tile) {
    QIcon icon;
    // Giving both modes at every size lets Qt pick the nearest size and use the grey tile whenever
    // the button is disabled.
    for (int size : {16, 24, 32, 48}) {
        icon.addPixmap(tilePixmap(tile, size, true));
        icon.addPixmap(tilePixmap(tile, size, false), QIcon::Disabled);
    }
    return icon;
}

}  // namespace

QPixmap emblemPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    p.setPen(QPen(QColor(0x1b5e20), size / 40.0));
    p.setBrush(QColor(0xe8f5e9));
    p.drawEllipse(circle);
    // A cross over an open box: care and stock.
    const double u = size / 10.0;
    // u is a tenth of the side. At size 32, u is 3.2, so the vertical bar starts at (12.8, 5.76)
    // and is 6.4 wide and 14.08 tall.
    QPainterPath cross;
    cross.addRect(4 * u, 1.8 * u, 2 * u, 4.4 * u);
    cross.addRect(2.8 * u, 3 * u, 4.4 * u, 2 * u);
    // WindingFill with simplified() merges the two overlapping rectangles into one outline, so
    // their overlap is not left as a hole.
    cross.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e7d32));
    p.drawPath(cross.simplified());
    p.setBrush(QColor(0x8d6e63));
    p.drawRect(QRectF(2.6 * u, 6.6 * u, 4.8 * u, 1.8 * u));
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addPixmap(emblemPicture(size));
    return icon;
}

QPixmap bannerPicture() {
    // A thin stripe: the sayings are written just under it.
    QPixmap pixmap(960, 8);
    // No transparent fill is needed first, because fillRect covers every pixel.
    QPainter p(&pixmap);
    QLinearGradient fill(0, 0, pixmap.width(), 0);
    fill.setColorAt(0, QColor(0x1b5e20));
    fill.setColorAt(0.5, QColor(0x66bb6a));
    fill.setColorAt(1, QColor(0x1b5e20));
    p.fillRect(pixmap.rect(), fill);
    return pixmap;
}

QIcon imageList2(int picture) {
    // Numbers out of range, including 0, give an empty icon; picture 1 is the first tile.
    if (picture < 1 || picture > int(std::size(kTiles)))
        return QIcon();
    return tileIcon(kTiles[picture - 1]);
}

// A key not found in kTiles, such as the separator's, gives an empty icon.
QIcon imageList2(const QString& key) {
    for (const Tile& tile : kTiles)
        if (key == QLatin1String(tile.key))
            return tileIcon(tile);
    return QIcon();
}

}  // namespace app
