#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <array>
#include <map>
#include <utility>

namespace report {

// Text widths in points, independent of any screen or printer, for placing and shortening texts
// while laying out pages.
class TextMeasure {
public:
    explicit TextMeasure(QString family);

    double width(const QString& text, double size, bool bold);
    struct Fitted {
        QString text;
        double width = 0;  // its advance in points
        double size = 0;   // the size it was fitted at
    };
    // The text cut to the width with an ellipsis when it does not fit. A text longer than the
    // width can show is measured and laid out from what it can show alone, however long it is.
    Fitted fit(const QString& text, double width, double size, bool bold);
    // The whole text in the width: at a smaller size (in tenths of a point, down to one point)
    // when it does not fit at its own, cut as fit() cuts it only when it does not fit even so.
    Fitted fitWhole(const QString& text, double width, double size, bool bold);
    // How far the font reaches above and below its baseline, in points.
    double ascent(double size, bool bold);
    double descent(double size, bool bold);
    // The font at a point size.
    QFont font(double pointSize, bool bold) const;
    // The font's own glyphs of the Latin-1 characters at a size (in points), for drawing a text
    // without laying it out again.
    struct Glyphs {
        QRawFont font;
        std::array<quint32, 256> indexes{};  // 0: no glyph of the font's own (drawn as text)
        std::array<double, 256> advances{};
    };
    const Glyphs& glyphs(double size, bool bold);

private:
    // The metrics of one size and weight, with the advances of the Latin-1 characters as they
    // are first met.
    struct Sized {
        QFontMetricsF metrics;
        std::array<double, 256> advances;  // below 0: not measured yet
    };
    Sized& sized(double size, bool bold);
    const QFontMetricsF& metrics(double size, bool bold) { return sized(size, bold).metrics; }
    // The sum of the characters' own advances (no kerning, no shaping), or below 0 when the text
    // has a character beyond Latin-1.
    static double characterAdvances(Sized& font, const QString& text);

    QString family_;
    QImage reference_;  // 72 dots per inch: one pixel is one point
    std::map<std::pair<int, bool>, Sized> cache_;
    std::map<std::pair<int, bool>, Glyphs> glyphs_;
};

}  // namespace report
