#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <map>
#include <utility>

namespace report {

// Text widths in points, independent of any screen or printer, for placing and shortening texts
// while laying out pages.
class TextMeasure {
public:
    explicit TextMeasure(QString family);

    double width(const QString& text, double size, bool bold);
    // The text cut to the width with an ellipsis when it does not fit.
    QString fit(const QString& text, double width, double size, bool bold);
    // The font at a point size.
    QFont font(double pointSize, bool bold) const;

private:
    const QFontMetricsF& metrics(double size, bool bold);

    QString family_;
    QImage reference_;  // 72 dots per inch: one pixel is one point
    std::map<std::pair<int, bool>, QFontMetricsF> cache_;
};

}  // namespace report
