#include "platform/ui/Chart.h"
#include "support/Artifacts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kBar(52, 101, 164);

QImage picture(const ui::Chart& chart, QSize size = {480, 300}) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    chart.draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The longest unbroken run of the series' colour in each column of the picture.
std::vector<int> seriesHeights(const QImage& image) {
    std::vector<int> heights(std::size_t(image.width()), 0);
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = image.pixelColor(x, y) == kBar ? run + 1 : 0;
            heights[std::size_t(x)] = std::max(heights[std::size_t(x)], run);
        }
    }
    return heights;
}

std::vector<ui::Chart::Point> sixMonths() {
    return {{"Sep 2023", 120}, {"Oct 2023", 0}, {"Nov 2023", 240}, {"Dec 2023", 60}, {"Jan 2024", 480},
            {"Feb 2024", 350}};
}

}  // namespace

// Each bar stands in its own slot, as high as its value on one scale; a month of 0 has none.
TEST(ChartTest, BarsStandInTheirSlotsInProportionToTheirValues) {
    ui::Chart chart;
    chart.setSeries("Months", sixMonths());
    chart.setFootnote("A total of 1250 for 6 months.");
    const std::vector<int> heights = seriesHeights(picture(chart));

    // The bars, left to right: runs of columns that hold the series' colour.
    std::vector<int> bars;
    int previous = 0;
    for (int height : heights) {
        if (height > 0 && previous == 0)
            bars.push_back(height);
        else if (height > 0)
            bars.back() = std::max(bars.back(), height);
        previous = height;
    }
    // Drop the legend's small swatch.
    std::erase_if(bars, [](int height) { return height < 15; });
    ASSERT_EQ(bars.size(), 5u);  // Oct 2023 has no bar
    const double unit = bars[3] / 480.0;
    EXPECT_NEAR(bars[0], 120 * unit, 2);
    EXPECT_NEAR(bars[1], 240 * unit, 2);
    EXPECT_NEAR(bars[2], 60 * unit, 2);
    EXPECT_NEAR(bars[4], 350 * unit, 2);
}

// The line kind draws no bars; an empty chart shows its title alone; pictures for the eye.
TEST(ChartTest, LineKindAndEmptyChart) {
    ui::Chart chart;
    chart.setSeries("Months", sixMonths());
    chart.setKind(ui::Chart::Kind::Line);
    chart.setFootnote("A total of 1250 for 6 months.");
    const std::vector<int> heights = seriesHeights(picture(chart));
    EXPECT_LT(*std::max_element(heights.begin(), heights.end()), 40);  // a line, not a bar

    EXPECT_TRUE(picture(chart).save(test_support::artifactPath("chart_line.png")));
    chart.setKind(ui::Chart::Kind::Bar);
    EXPECT_TRUE(picture(chart).save(test_support::artifactPath("chart_bar.png")));

    chart.clear();
    chart.setTitle("No data.");
    EXPECT_TRUE(chart.points().empty());
    const QImage empty = picture(chart);
    const std::vector<int> none = seriesHeights(empty);
    EXPECT_EQ(*std::max_element(none.begin(), none.end()), 0);
    EXPECT_TRUE(empty.save(test_support::artifactPath("chart_empty.png")));
}
