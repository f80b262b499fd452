/*
 * Paints one series of labelled values as bars or a connected line, with a value scale, legend,
 * title, footnote and point labels. The setters store their value and schedule a repaint.
 * paintEvent hands the widget's rectangle to draw, which lays everything out from the given area
 * and the painter's font alone, so the same chart can go onto a page or picture. Title, legend,
 * footnote and labels take their room first, and the plot gets the rest.
 */
#include "platform/ui/Chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const QColor kSeriesColour(52, 101, 164);
const QColor kGridColour(222, 222, 222);
const QColor kAxisColour(96, 96, 96);

// A value as the chart writes it: at most two decimals, no trailing zeros.
QString valueText(double value) {
    // Example: 2.5 gives "2.50", then "2.5"; 3 ends as "3"; -0.001 rounds to "-0.00" and ends as
    // "0" rather than "-0".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the range into about `parts`.
double niceStep(double range, int parts) {
    // raw must be positive for log10, which scaleFor ensures. Example: range 37 in 5 parts gives
    // raw 7.4 and fraction 7.4, so the step is 10; range 12 gives fraction 2.4 and a step of 2.5.
    const double raw = range / parts;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 2.5 ? 2.5 : fraction <= 5 ? 5 : 10;
    return nice * magnitude;
}

struct Scale {
    double low = 0;
    double high = 1;
    double step = 1;
};

// The value axis: from 0 or below to 0 or above, on whole steps.
Scale scaleFor(const std::vector<Chart::Point>& points) {
    // Both bounds start at zero, so the axis always takes in zero and bars can grow from it.
    double low = 0;
    double high = 0;
    for (const Chart::Point& point : points) {
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    // Only when every value is zero; the axis then runs from 0 to 5 in steps of 1 instead of
    // having no range.
    if (high == low)
        high = low + 5;
    Scale scale;
    scale.step = niceStep(high - low, 5);
    // Example: values -12 and 30 give range 42, step 10, and an axis from -20 to 30.
    scale.low = std::floor(low / scale.step) * scale.step;
    scale.high = std::ceil(high / scale.step) * scale.step;
    return scale;
}

QFont scaled(QFont font, double factor, bool bold = false) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent) {
    // draw fills its whole area white first, so Qt need not clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart::setKind(Kind kind) {
    kind_ = kind;
    update();
}

void Chart::setSeries(const QString& name, std::vector<Point> points) {
    seriesName_ = name;
    points_ = std::move(points);
    update();
}

void Chart::clear() {
    seriesName_.clear();
    points_.clear();
    update();
}

void Chart::setTitle(const QString& title) {
    title_ = title;
    update();
}

void Chart::setFootnote(const QString& footnote) {
    footnote_ = footnote;
    update();
}

QSize Chart::sizeHint() const { return {480, 300}; }

QSize Chart::minimumSizeHint() const { return {240, 160}; }

void Chart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    draw(painter, QRectF(rect()));
}

void Chart::draw(QPainter& painter, const QRectF& area) const {
    // save and restore, on both return paths, leave the caller's painter as it was.
    painter.save();
    painter.fillRect(area, Qt::white);
    const QFont base = painter.font();
    const QFont titleFont = scaled(base, 1.2, true);
    const QFont smallFont = scaled(base, 0.85);
    const QFontMetricsF metrics(base, painter.device());
    const QFontMetricsF titleMetrics(titleFont, painter.device());
    const QFontMetricsF smallMetrics(smallFont, painter.device());
    // top and bottom move inward as each part takes its room.
    const double pad = metrics.height() / 2;
    double top = area.top() + pad;
    double bottom = area.bottom() - pad;

    // Without points there is no scale to draw.
    if (points_.empty()) {
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, title_);
        painter.restore();
        return;
    }

    if (!title_.isEmpty()) {
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), top, area.width(), titleMetrics.height()), Qt::AlignCenter, title_);
        top += titleMetrics.height() + pad / 2;
    }
    if (!seriesName_.isEmpty()) {
        painter.setFont(base);
        const double swatch = metrics.height() * 0.7;
        const double nameWidth = metrics.horizontalAdvance(seriesName_);
        const double right = area.right() - pad;
        painter.fillRect(QRectF(right - nameWidth - pad / 2 - swatch, top + (metrics.height() - swatch) / 2,
                                swatch, swatch),
                         kSeriesColour);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(right - nameWidth, top, nameWidth, metrics.height()), Qt::AlignLeft, seriesName_);
        top += metrics.height() + pad / 2;
    }
    if (!footnote_.isEmpty()) {
        painter.setFont(base);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), bottom - metrics.height(), area.width(), metrics.height()),
                         Qt::AlignCenter, footnote_);
        bottom -= metrics.height() + pad;
    }

    // The points' labels, a word to a line ("Aug" over "2023"), under the plot.
    std::vector<QStringList> labelLines;
    qsizetype lineCount = 1;
    double labelWidth = 0;
    for (const Point& point : points_) {
        labelLines.push_back(point.label.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        lineCount = std::max(lineCount, labelLines.back().size());
        for (const QString& line : labelLines.back())
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line));
    }
    bottom -= double(lineCount) * metrics.height() + pad / 2;

    const Scale scale = scaleFor(points_);
    // Rounded because the division of two doubles may fall just short of a whole number; -20 to 30
    // in steps of 10 gives 5 steps.
    const int steps = int(std::lround((scale.high - scale.low) / scale.step));
    double axisWidth = 0;
    for (int i = 0; i <= steps; ++i)
        axisWidth = std::max(axisWidth, metrics.horizontalAdvance(valueText(scale.low + i * scale.step)));
    // Room above the plot for the value written over a bar or point at the top of the scale.
    const double valueRoom = smallMetrics.height() + metrics.height() / 4 + 1;
    const QRectF plot(area.left() + pad + axisWidth + pad / 2, top + valueRoom,
                      area.right() - pad - (area.left() + pad + axisWidth + pad / 2),
                      std::max(1.0, bottom - top - valueRoom));
    const auto yOf = [&](double value) {
        // Maps scale.low to the plot's bottom and scale.high to its top; with an axis of 0 to 40
        // and a plot 200 high, 10 lands 50 above the bottom.
        return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
    };

    // Scale lines and their values.
    painter.setFont(base);
    for (int i = 0; i <= steps; ++i) {
        const double value = scale.low + i * scale.step;
        const double y = yOf(value);
        painter.setPen(QPen(kGridColour, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left() + pad, y - metrics.height() / 2, axisWidth, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, valueText(value));
    }
    painter.setPen(QPen(kAxisColour, 0));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    // The zero line, always inside the scale.
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));

    // Each point sits mid-slot: 4 points on a 400-wide plot lie at 50, 150, 250 and 350 from its
    // left.
    const double slot = plot.width() / double(points_.size());
    const auto xOf = [&](std::size_t index) { return plot.left() + slot * (double(index) + 0.5); };

    // The series.
    if (kind_ == Kind::Bar) {
        // Bars take 60% of their slot, but no more than four text lines wide.
        const double barWidth = std::min(slot * 0.6, metrics.height() * 4);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const double y = yOf(points_[i].value);
            // Bars run from the zero line to the value, downward for a negative value.
            const double zero = yOf(0);
            painter.fillRect(QRectF(QPointF(xOf(i) - barWidth / 2, std::min(y, zero)),
                                    QPointF(xOf(i) + barWidth / 2, std::max(y, zero))),
                             kSeriesColour);
        }
    } else {
        QPainterPath path;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const QPointF at(xOf(i), yOf(points_[i].value));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setPen(QPen(kSeriesColour, 2));
        painter.drawPath(path);
        painter.setBrush(kSeriesColour);
        const double radius = std::max(2.0, metrics.height() / 6);
        for (std::size_t i = 0; i < points_.size(); ++i)
            painter.drawEllipse(QPointF(xOf(i), yOf(points_[i].value)), radius, radius);
    }

    // Each value by its bar or point, when it fits in its slot; over a line, on a clear patch.
    painter.setFont(smallFont);
    painter.setPen(Qt::black);
    // The larger gap over a line keeps the text clear of the dot.
    const double gap = kind_ == Kind::Line ? metrics.height() / 4 : 1;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const QString text = valueText(points_[i].value);
        const double width = smallMetrics.horizontalAdvance(text);
        // A value wider than its slot would run into its neighbour's, so it is left out.
        if (width > slot - 2)
            continue;
        const double y = yOf(points_[i].value);
        const double textTop = points_[i].value < 0 ? y + gap : y - smallMetrics.height() - gap;
        const QRectF box(xOf(i) - width / 2 - 1, textTop, width + 2, smallMetrics.height());
        if (kind_ == Kind::Line)
            painter.fillRect(box, Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }

    // Labels under the plot; every n-th one when they do not all fit.
    painter.setFont(base);
    // Example: labels 40 wide, pad 8 and slots 20 give ceil(48/20) = 3, so every third label is
    // drawn, starting with the first.
    const std::size_t every = std::max<std::size_t>(1, std::size_t(std::ceil((labelWidth + pad) / slot)));
    for (std::size_t i = 0; i < points_.size(); i += every) {
        double y = plot.bottom() + pad / 2;
        for (const QString& line : labelLines[i]) {
            painter.drawText(QRectF(xOf(i) - labelWidth, y, 2 * labelWidth, metrics.height()), Qt::AlignHCenter, line);
            y += metrics.height();
        }
    }
    painter.restore();
}

}  // namespace ui
