#include "platform/report/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {
// Metrics are taken at this many times the size, so that rounding to whole pixels is negligible.
constexpr double kOversize = 8;
// A text whose characters' own advances add up to this share of the width at most fits whatever
// its kerning: it is not laid out to be measured (most of a long report's cells).
constexpr double kSureFit = 0.97;
// No glyph is narrower than this share of its size, but for marks laid over the character before
// them.
constexpr double kNarrowestGlyph = 0.1;
// The smallest size a text shrinks to (TextMeasure::fitWhole).
constexpr double kSmallestSize = 1;

// The most characters a width can show at a size: a longer text cannot fit.
qsizetype mostShown(double width, double size) {
    return qsizetype(std::max(width, 0.0) / (size * kNarrowestGlyph)) + 1;
}
}  // namespace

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
        return {text, 0, size};
    const qsizetype most = mostShown(width, size);
    if (text.size() > most) {
        QString shown = text.left(most - 1);
        if (!shown.isEmpty() && shown.back().isHighSurrogate())
            shown.chop(1);
        return fit(shown + QChar(0x2026), width, size, bold);
    }
    Sized& f = sized(size, bold);
    const double quick = characterAdvances(f, text);
    if (quick >= 0 && quick <= width * kOversize * kSureFit)
        return {text, quick / kOversize, size};
    const QFontMetricsF& m = f.metrics;
    const double advance = m.horizontalAdvance(text);
    if (advance <= width * kOversize)
        return {text, advance / kOversize, size};
    const QString cut = m.elidedText(text, Qt::ElideRight, width * kOversize);
    return {cut, m.horizontalAdvance(cut) / kOversize, size};
}

TextMeasure::Fitted TextMeasure::fitWhole(const QString& text, double width, double size, bool bold) {
    const Fitted fitted = fit(text, width, size, bold);
    if (fitted.text == text || text.size() > mostShown(width, kSmallestSize))
        return fitted;
    // The advance shrinks with the size, nearly in proportion.
    for (int tenths = int(std::floor(size * width / this->width(text, size, bold) * 10));
         tenths >= kSmallestSize * 10; --tenths) {
        const Fitted whole = fit(text, width, tenths / 10.0, bold);
        if (whole.text == text)
            return whole;
    }
    return fitted;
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
