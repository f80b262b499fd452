/*
 * Draws the For Order chart's small pictures and decides, for each cell of a chart row, its text,
 * boldness, picture number and background. pictures() returns icons in the order of the Picture
 * numbers, with an empty icon at 0. cell() draws on the row's kind, tick and disabled state, its
 * For Order quantity and how that quantity was changed.
 */
#include "requisitions/for_order_chart/ChartGrid.h"

#include "shell/entry/NumberText.h"

#include <QPainter>
#include <QPixmap>

namespace requisitions {

namespace chart_grid {

namespace {

QPixmap blank() {
    // Every picture starts from this 20 by 18 transparent canvas.
    QPixmap picture(20, 18);
    picture.fill(Qt::transparent);
    return picture;
}

// An 11-pixel square in the frame colour, optionally with a thicker tick drawn across it.
QIcon box(const QColor& frame, bool ticked, const QColor& fill = Qt::white) {
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(frame, 1.5));
    painter.setBrush(fill);
    painter.drawRect(QRectF(4.5, 3.5, 11, 11));
    if (ticked) {
        painter.setPen(QPen(frame, 2));
        painter.drawPolyline(QPolygonF({QPointF(6.5, 9), QPointF(9, 12), QPointF(13.5, 6)}));
    }
    return QIcon(picture);
}

// A folder with a tab on top: a flat body when closed, a slanted one when open; dial adds a white
// circle with a single hand.
QIcon folder(bool open, bool dial) {
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(150, 110, 20));
    painter.setBrush(QColor(240, 200, 90));
    painter.drawRect(QRectF(2.5, 4.5, 6, 2));
    if (open)
        painter.drawPolygon(QPolygonF({QPointF(2.5, 15.5), QPointF(5, 7.5), QPointF(18, 7.5), QPointF(15.5, 15.5)}));
    else
        painter.drawRect(QRectF(2.5, 6.5, 14, 9));
    if (dial) {
        painter.setBrush(Qt::white);
        painter.setPen(QColor(40, 40, 40));
        painter.drawEllipse(QPointF(13, 11), 4, 4);
        painter.drawLine(QPointF(13, 11), QPointF(13, 8));
    }
    return QIcon(picture);
}

// A dotted line running from the top edge to the middle, then right to the edge.
QIcon connector() {
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawLine(9, 0, 9, 9);
    painter.drawLine(9, 9, 19, 9);
    return QIcon(picture);
}

}  // namespace

QList<QIcon> pictures() {
    const QColor blue(30, 60, 200);
    // The position in this list is the picture number: 1 ClosedFolder, 2 OpenFolder, 3 EmptyBox, 4
    // TickedBox, 5 DialFolder, 6 Connector, 7 BlueTickedBox, 8 BlueEmptyBox, 9 GreyBox.
    return {QIcon(),
            folder(false, false),
            folder(true, false),
            box(Qt::black, false),
            box(Qt::black, true),
            folder(false, true),
            connector(),
            box(blue, true),
            box(blue, false),
            box(Qt::gray, false, QColor(220, 220, 220))};
}

}  // namespace chart_grid

using namespace chart_grid;

namespace {

QString quantityText(const inv::Decimal& value) {
    // Zero or negative quantities show as an empty cell.
    return value > inv::Decimal(0) ? shell::numberText(value) : QString();
}

// A figure rounded to a whole number, nothing when that is 0.
QString wholeText(const inv::Decimal& value) {
    // For example, 0.4 rounds to 0 and shows nothing; 2.5 rounds away from zero to 3.
    const inv::Decimal whole = value.roundedHalfAwayFromZero(0);
    return whole.isZero() ? QString() : shell::numberText(whole);
}

int tickPicture(const ChartRow& row) {
    // A disabled row shows the grey box whatever its tick; brand rows use the blue boxes.
    if (row.disabled)
        return GreyBox;
    if (row.kind == ChartRow::Kind::Brand)
        return row.ticked ? BlueTickedBox : BlueEmptyBox;
    return row.ticked ? TickedBox : EmptyBox;
}

QColor rowColour(const ChartRow& row) {
    // A row with nothing to order keeps a default QColor, which leaves the background unset.
    if (row.forOrder <= inv::Decimal(0))
        return {};
    switch (row.kind) {
    case ChartRow::Kind::Generic:
        return kGeneric;
    case ChartRow::Kind::Brand:
        return kItemWithGeneric;
    case ChartRow::Kind::Single:
        break;
    }
    return kItemByBrand;
}

QColor forOrderColour(const ChartRow& row) {
    // Unchanged, the cell follows its row. A change back to the computed value is marked with the
    // item or generic legend colour, and any other change with kItemByBrand.
    switch (row.change) {
    case ChartRow::Change::None:
        return rowColour(row);
    case ChartRow::Change::AsComputed:
        return row.isItem() ? kItemWithGeneric : kGeneric;
    case ChartRow::Change::Other:
        break;
    }
    return kItemByBrand;
}

}  // namespace

shell::TreeGridCell ChartGridRows::cell(int index, int column) const {
    const ChartRow& row = chart_.row(index);
    shell::TreeGridCell cell;
    cell.bold = row.kind == ChartRow::Kind::Generic;
    // Only the columns from Description onward are coloured; the folder and tick columns keep no
    // background.
    if (column >= Description)
        cell.back = column == ForOrder ? forOrderColour(row) : rowColour(row);
    switch (Column(column)) {
    case Folder:
        // Brand rows show no folder picture; they sit under their generic's folder.
        if (row.kind == ChartRow::Kind::Generic)
            cell.picture = row.open ? OpenFolder : ClosedFolder;
        else if (row.kind == ChartRow::Kind::Single)
            cell.picture = DialFolder;
        break;
    case Tick:
        cell.picture = tickPicture(row);
        break;
    case Description:
        // Brands are indented by four spaces under their generic.
        cell.text = row.kind == ChartRow::Kind::Brand ? QStringLiteral("    ") + row.description : row.description;
        break;
    case ForOrder:
        cell.text = quantityText(row.forOrder);
        break;
    case AMC:
        // These figures show only on item rows; generic rows leave them blank.
        cell.text = row.isItem() ? wholeText(row.amc) : QString();
        break;
    case BOH:
        cell.text = row.isItem() ? shell::numberText(row.onHand) : QString();
        break;
    case IT:
        cell.text = row.isItem() ? shell::numberText(row.inTransit) : QString();
        break;
    case LastPRDate:
        cell.text = row.lastRequisitionDate;
        break;
    case LastPRNumber:
        cell.text = row.lastRequisitionNumber;
        break;
    case LastPRQty:
        // The last PR quantity shows only when there is a last PR number to go with it.
        cell.text = row.isItem() && !row.lastRequisitionNumber.isEmpty() ? shell::numberText(row.lastRequisitionQuantity)
                                                                         : QString();
        break;
    // The Info column shows nothing.
    case Info:
    case kColumns:
        break;
    }
    return cell;
}

}  // namespace requisitions
