/*
 * Paints a mark-column picture each time it is asked: a fresh 12 by 12 transparent pixmap with a
 * grey-edged white box, and a thick green tick stroke inside it when ticked.
 */
#include "shell/grid_entry/TickBox.h"

#include <QPainter>
#include <QPolygon>

namespace shell {

QPixmap tickBoxPicture(bool ticked) {
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 10, 10);
    if (ticked) {
        painter.setPen(QPen(QColor(0, 128, 0), 2));
        painter.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(9, 3)}));
    }
    return picture;
}

}  // namespace shell
