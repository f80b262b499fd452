#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace ui {

// A chart of one series of labelled values, as bars or as a line: value axis with its scale
// on the left, the points' labels below, each value above its bar or point, the series' name
// in a legend, a title above and a footnote below. Without points only the title is shown,
// in the middle. draw() paints the same chart on any device (a picture, a printer page).
class Chart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Bar, Line };
    struct Point {
        QString label;
        double value = 0;
    };

    explicit Chart(QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    // The series: its name and its points in the order shown.
    void setSeries(const QString& name, std::vector<Point> points);
    // No series and no points.
    void clear();
    const QString& seriesName() const { return seriesName_; }
    const std::vector<Point>& points() const { return points_; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& footnote() const { return footnote_; }
    void setFootnote(const QString& footnote);

    void draw(QPainter& painter, const QRectF& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_ = Kind::Bar;
    QString seriesName_;
    std::vector<Point> points_;
    QString title_;
    QString footnote_;
};

}  // namespace ui
