#include "platform/report/TextMeasure.h"

namespace report {

namespace {
// Metrics are taken at this many times the size, so that rounding to whole pixels is negligible.
constexpr double kOversize = 8;
// A text whose characters' own advances add up to this share of the width at most fits whatever
// its kerning: it is not laid out to be measured (most of a long report's cells).
constexpr double kSureFit = 0.97;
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

TextMeasure::Sized& TextMeasure::sized(double size, bool bold) {
    const std::pair<int, bool> key{qRound(size * 10), bold};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Sized fresh{QFontMetricsF(font(size * kOversize, bold), &reference_), {}};
        fresh.advances.fill(-1);
        it = cache_.emplace(key, std::move(fresh)).first;
    }
    return it->second;
}

double TextMeasure::characterAdvances(Sized& font, const QString& text) {
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() >= font.advances.size())
            return -1;
        double& advance = font.advances[c.unicode()];
        if (advance < 0)
            advance = font.metrics.horizontalAdvance(c);
        sum += advance;
    }
    return sum;
}

double TextMeasure::width(const QString& text, double size, bool bold) {
    return metrics(size, bold).horizontalAdvance(text) / kOversize;
}

TextMeasure::Fitted TextMeasure::fit(const QString& text, double width, double size, bool bold) {
    if (text.isEmpty())
        return {text, 0};
    Sized& f = sized(size, bold);
    const double quick = characterAdvances(f, text);
    if (quick >= 0 && quick <= width * kOversize * kSureFit)
        return {text, quick / kOversize};
    const QFontMetricsF& m = f.metrics;
    const double advance = m.horizontalAdvance(text);
    if (advance <= width * kOversize)
        return {text, advance / kOversize};
    const QString cut = m.elidedText(text, Qt::ElideRight, width * kOversize);
    return {cut, m.horizontalAdvance(cut) / kOversize};
}

const TextMeasure::Glyphs& TextMeasure::glyphs(double size, bool bold) {
    const std::pair<int, bool> key{qRound(size * 10), bold};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end())
        return it->second;
    Glyphs made;
    made.font = QRawFont::fromFont(font(size, bold));
    made.font.setPixelSize(size);
    // A bold the family has no face of its own for is emboldened only when laid out as text.
    const bool usable = made.font.isValid() && (!bold || made.font.weight() >= QFont::DemiBold);
    for (char32_t c = 32; usable && c < made.indexes.size(); ++c) {
        const QList<quint32> index = made.font.glyphIndexesForString(QString(QChar(c)));
        if (index.size() != 1 || index[0] == 0)
            continue;
        made.indexes[c] = index[0];
        made.advances[c] = made.font.advancesForGlyphIndexes(index).value(0).x();
    }
    return glyphs_.emplace(key, std::move(made)).first->second;
}

double TextMeasure::ascent(double size, bool bold) { return metrics(size, bold).ascent() / kOversize; }

double TextMeasure::descent(double size, bool bold) { return metrics(size, bold).descent() / kOversize; }

}  // namespace report
