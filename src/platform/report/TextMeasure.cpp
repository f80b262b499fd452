#include "platform/report/TextMeasure.h"

namespace report {

namespace {
// Metrics are taken at this many times the size, so that rounding to whole pixels is negligible.
constexpr double kOversize = 8;
}

TextMeasure::TextMeasure(QString family) : family_(std::move(family)), reference_(1, 1, QImage::Format_RGB32) {
    const int dotsPerMeter = qRound(72 / 0.0254);
    reference_.setDotsPerMeterX(dotsPerMeter);
    reference_.setDotsPerMeterY(dotsPerMeter);
}

QFont TextMeasure::font(double pointSize, bool bold) const {
    QFont f(family_);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QFontMetricsF& TextMeasure::metrics(double size, bool bold) {
    const std::pair<int, bool> key{qRound(size * 10), bold};
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.emplace(key, QFontMetricsF(font(size * kOversize, bold), &reference_)).first;
    return it->second;
}

double TextMeasure::width(const QString& text, double size, bool bold) {
    return metrics(size, bold).horizontalAdvance(text) / kOversize;
}

QString TextMeasure::fit(const QString& text, double width, double size, bool bold) {
    if (text.isEmpty())
        return text;
    const QFontMetricsF& m = metrics(size, bold);
    if (m.horizontalAdvance(text) <= width * kOversize)
        return text;
    return m.elidedText(text, Qt::ElideRight, width * kOversize);
}

}  // namespace report
