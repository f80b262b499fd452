/*
 * Implements an exact decimal as an integer count of units (Decimal::Int) and a scale, where the
 * value is units / 10^scale and the scale runs from 0 to kMaxScale. Each operation scales and
 * combines these integers with checked arithmetic. A wrap raises Error 6, a bad argument Error 5
 * and a zero divisor Error 11. Results with too many decimals pass through make, which rounds half
 * to even. Quotients and roundings settle their remainder in divideRounded. Text comes in through
 * parse and goes out through render, and doubles cross over by way of their shortest text form.
 */
#include "platform/core/Decimal.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace inv {

namespace {

using Int = Decimal::Int;
using UInt = unsigned __int128;

// 10^38 is the highest power in the table; pow10 reports any higher one as an overflow.
constexpr int kMaxPower = 38;

constexpr std::array<Int, kMaxPower + 1> makePowers() {
    std::array<Int, kMaxPower + 1> powers{};
    Int p = 1;
    for (int i = 0; i <= kMaxPower; ++i) {
        powers[i] = p;
        // Stops one short, so p is never raised past 10^38.
        if (i < kMaxPower)
            p *= 10;
    }
    return powers;
}
constexpr auto kPowers = makePowers();

// Error numbers as the program's runtime reports them.
constexpr int kInvalidArgument = 5;
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;

[[noreturn]] void overflow() {
    throw Error(kOverflow, QStringLiteral("Decimal"), QStringLiteral("Overflow"));
}

// A negative exponent also counts as an overflow. Callers pass a scale difference or a scale
// excess, which is 0 or above.
Int pow10(int exponent) {
    if (exponent < 0 || exponent > kMaxPower)
        overflow();
    return kPowers[exponent];
}

Int checkedMul(Int a, Int b) {
    Int r;
    // The GCC/Clang builtin reports the wrap instead of letting it happen.
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

Int checkedAdd(Int a, Int b) {
    Int r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

// Negates in unsigned arithmetic, so even the most negative Int gets its magnitude without an
// overflow.
UInt magnitude(Int v) { return v < 0 ? UInt(0) - UInt(v) : UInt(v); }

// num / den as a whole number, the remainder settled by the rounding mode.
Int divideRounded(Int num, Int den, Rounding mode) {
    // Division truncates towards zero, so q is the candidate nearer zero and the rounding may only
    // move it one step away. For example, -7 / 2 gives q = -3 and r = -1.
    const Int q = num / den;  // towards zero
    const Int r = num % den;
    if (r == 0)
        return q;
    const bool negative = (num < 0) != (den < 0);
    const UInt twiceRest = magnitude(r) * 2;  // |r| < |den| <= 2^127, so no wrap
    const UInt whole = magnitude(den);
    bool away = false;  // away from zero, by one
    switch (mode) {
    case Rounding::HalfEven:
        // 25 / 10: q = 2 is even and the rest is exactly half, so it stays 2. 35 / 10 gives 4.
        away = twiceRest > whole || (twiceRest == whole && (q % 2 != 0));
        break;
    case Rounding::HalfAwayFromZero:
        away = twiceRest >= whole;
        break;
    case Rounding::Ceiling:
        // 25 / 10 gives 3, but -25 / 10 stays -2.
        away = !negative;
        break;
    case Rounding::Floor:
        away = negative;
        break;
    }
    return away ? q + (negative ? -1 : 1) : q;
}

// Brings a value with any scale into range: excess decimals are rounded half to even, a
// negative scale becomes whole units.
Decimal make(Int units, int scale) {
    // A product of two values at the largest scale has twice that scale and is brought back to
    // kMaxScale here.
    if (scale > Decimal::kMaxScale) {
        units = divideRounded(units, pow10(scale - Decimal::kMaxScale), Rounding::HalfEven);
        scale = Decimal::kMaxScale;
    } else if (scale < 0) {
        units = checkedMul(units, pow10(-scale));
        scale = 0;
    }
    return Decimal::fromUnits(units, scale);
}

// Both values over the larger scale.
std::pair<Int, Int> aligned(const Decimal& a, const Decimal& b, int* scale) {
    *scale = std::max(a.scale(), b.scale());
    // Raising the lower-scale units is checked, so a very large value added to one with many
    // decimals can overflow here.
    return {checkedMul(a.units(), pow10(*scale - a.scale())),
            checkedMul(b.units(), pow10(*scale - b.scale()))};
}

std::string digitsOf(UInt v) {
    std::string s;
    // A do-while, so that 0 still gives "0".
    do {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

// "123" at scale 2 -> "1.23"; keepTrailingZeros false strips them (and a bare point).
QString render(Int units, int scale, bool keepTrailingZeros) {
    std::string digits = digitsOf(magnitude(units));
    // Pads so that a digit stays before the point: 5 at scale 2 becomes "005", which becomes
    // "0.05".
    if (int(digits.size()) <= scale)
        digits.insert(0, std::size_t(scale + 1 - int(digits.size())), '0');
    std::string text = digits;
    if (scale > 0) {
        text.insert(text.size() - std::size_t(scale), 1, '.');
        if (!keepTrailingZeros) {
            // For example, "1.50" becomes "1.5" and "2.00" becomes "2".
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.')
                text.pop_back();
        }
    }
    if (units < 0)
        text.insert(0, 1, '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace

// Keeps units and scale as given, with no normalising. 150 at scale 2 and 15 at scale 1 both stand
// for 1.5; compare aligns them.
Decimal Decimal::fromUnits(Int units, int scale) {
    if (scale < 0 || scale > kMaxScale)
        throw Error(kInvalidArgument, QStringLiteral("Decimal"),
                    QStringLiteral("A decimal holds 0 to %1 decimals.").arg(kMaxScale));
    Decimal d;
    d.units_ = units;
    d.scale_ = scale;
    return d;
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        throw Error(kInvalidArgument, QStringLiteral("Decimal"),
                    QStringLiteral("%1 is not a number that can be rounded.").arg(value));
    char buffer[64];
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // double, so 0.1 becomes "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto parsed =
        parse(QString::fromLatin1(buffer, qsizetype(result.ptr - buffer)));
    // An out-of-range double fails inside parse and is reported as an overflow. For example, 1e300
    // needs 10^300 in make.
    if (!parsed)
        overflow();
    return *parsed;
}

// Takes an optional sign, digits with at most one point, and an optional exponent, after trimming
// the surrounding space. Any other text gives nullopt.
std::optional<Decimal> Decimal::parse(QStringView text) {
    const QString trimmed = text.trimmed().toString();
    const QByteArray bytes = trimmed.toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    std::string digits;
    int fractionDigits = 0;
    bool point = false;
    for (; p != end; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits.push_back(*p);
            if (point)
                ++fractionDigits;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // "", "+" and "." give nullopt, while ".5" and "5." are accepted.
    if (digits.empty())
        return std::nullopt;
    long long exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        // from_chars does not take a leading '+', so it is stepped over here. The whole rest must
        // be the exponent.
        const auto r = std::from_chars(*p == '+' ? p + 1 : p, end, exponent);
        if (r.ec != std::errc() || r.ptr != end)
            return std::nullopt;
        p = end;
    }
    if (p != end || exponent > 1000 || exponent < -1000)
        return std::nullopt;

    // The scale is the fraction digits less the exponent: "1.25e1" gives digits "125" at scale 1,
    // which is 12.5.
    long long scale = fractionDigits - exponent;
    bool roundUp = false;
    if (scale > kMaxScale) {
        // Cut the digits beyond kMaxScale decimals, half to even.
        const long long drop = scale - kMaxScale;
        std::string kept = drop >= (long long)digits.size()
                               ? std::string()
                               : digits.substr(0, digits.size() - std::size_t(drop));
        const std::string dropped = digits.substr(kept.size());
        // When more digits are dropped than there are, zeros are put in front so that the first
        // dropped digit is known. Dropping 3 from "7" gives "007", which rounds down.
        const std::string paddedDropped =
            std::string(std::size_t(drop - (long long)dropped.size()), '0') + dropped;
        const char first = paddedDropped.front();
        const bool restNonZero = paddedDropped.find_first_not_of('0', 1) != std::string::npos;
        const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
        // Dropped "50" rounds up only after an odd kept digit, so ...3|50 becomes ...4 and ...2|50
        // stays ...2.
        roundUp = first > '5' || (first == '5' && (restNonZero || lastOdd));
        // When every digit is dropped the kept part is "0", so the units end as 0 or 1.
        digits = kept.empty() ? std::string("0") : kept;
        scale = kMaxScale;
    }
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    Int units = 0;
    try {
        if (firstSignificant != std::string::npos) {
            // Leading zeros aside, more than 38 significant digits cannot be held.
            if (digits.size() - firstSignificant > 38)
                return std::nullopt;
            for (std::size_t i = firstSignificant; i < digits.size(); ++i)
                units = checkedAdd(checkedMul(units, 10), digits[i] - '0');
        }
        if (roundUp)
            units = checkedAdd(units, 1);
        if (negative)
            units = -units;
        return make(units, int(scale));
    } catch (const Error&) {
        return std::nullopt;
    }
}

double Decimal::toDouble() const {
    const QByteArray text = toString().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

QString Decimal::toString() const { return render(units_, scale_, false); }

// Rounds half away from zero and then scales up, so exactly `decimals` digits follow the point.
// 1.5 at 3 gives "1.500", and 2.345 at 2 gives "2.35".
QString Decimal::toFixed(int decimals) const {
    const Decimal r = rounded(decimals, Rounding::HalfAwayFromZero);
    const Int units = checkedMul(r.units_, pow10(decimals - r.scale_));
    return render(units, decimals, true);
}

// Whole when the units divide by 10^scale, as 300 at scale 2 does.
bool Decimal::isWhole() const { return units_ % pow10(scale_) == 0; }

Decimal Decimal::rounded(int decimals, Rounding mode) const {
    if (decimals < 0 || decimals > kMaxScale)
        throw Error(kInvalidArgument, QStringLiteral("Decimal"),
                    QStringLiteral("A decimal holds 0 to %1 decimals.").arg(kMaxScale));
    // Never adds decimals: 1.5 rounded to 3 stays 1.5 at scale 1.
    if (decimals >= scale_)
        return *this;
    return fromUnits(divideRounded(units_, pow10(scale_ - decimals), mode), decimals);
}

Decimal Decimal::roundedUpToStep(const Decimal& step) const {
    if (step.sign() <= 0)
        throw Error(kInvalidArgument, QStringLiteral("RoundUpToStep"),
                    QStringLiteral("The rounding step must be greater than 0; it is %1.")
                        .arg(step.toString()));
    const Decimal whole = floor();
    const Decimal fraction = *this - whole;
    if (fraction.isZero())
        return *this;
    // 12.01 with step 0.05: the fraction 0.01 / 0.05 = 0.2 rounds up to 1, so the result is 12 +
    // 0.05 = 12.05.
    return whole + fraction.dividedBy(step, 0, Rounding::Ceiling) * step;
}

Decimal Decimal::dividedBy(const Decimal& divisor, int decimals, Rounding mode) const {
    if (divisor.isZero())
        throw Error(kDivisionByZero, QStringLiteral("Decimal"), QStringLiteral("Division by zero"));
    if (decimals < 0 || decimals > kMaxScale)
        throw Error(kInvalidArgument, QStringLiteral("Decimal"),
                    QStringLiteral("A decimal holds 0 to %1 decimals.").arg(kMaxScale));
    // (a / 10^sa) / (b / 10^sb) * 10^decimals = a * 10^(decimals + sb - sa) / b
    const int e = decimals + divisor.scale_ - scale_;
    const Int num = e >= 0 ? checkedMul(units_, pow10(e)) : units_;
    // When e is negative the divisor is scaled up instead, so the dividend loses no digits.
    const Int den = e >= 0 ? divisor.units_ : checkedMul(divisor.units_, pow10(-e));
    return fromUnits(divideRounded(num, den, mode), decimals);
}

// Checked, so negating the most negative Int throws instead of wrapping.
Decimal Decimal::operator-() const { return fromUnits(checkedMul(units_, -1), scale_); }

Decimal operator+(const Decimal& a, const Decimal& b) {
    int scale = 0;
    const auto [x, y] = aligned(a, b, &scale);
    // The sum keeps the larger scale: 1.5 + 0.25 is 175 at scale 2.
    return Decimal::fromUnits(checkedAdd(x, y), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    // The scales add: 1.5 x 0.25 is 375 at scale 3, and make trims anything beyond kMaxScale.
    return make(checkedMul(a.units_, b.units_), a.scale_ + b.scale_);
}

int Decimal::compare(const Decimal& a, const Decimal& b) {
    // The signs decide first, so values of opposite sign are never aligned.
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    try {
        int scale = 0;
        const auto [x, y] = aligned(a, b, &scale);
        return x < y ? -1 : (x > y ? 1 : 0);
    } catch (const Error&) {
        // Only far beyond any amount the program holds; the magnitudes differ greatly.
        const long double x = (long double)a.units_ / (long double)kPowers[a.scale_];
        const long double y = (long double)b.units_ / (long double)kPowers[b.scale_];
        return x < y ? -1 : (x > y ? 1 : 0);
    }
}

// Half to even at two decimals: 2.345 gives 2.34 and 2.355 gives 2.36.
double roundPrice(double value) { return Decimal::fromDouble(value).roundedHalfEven(2).toDouble(); }

// Half away from zero: 2.5 at 0 decimals gives 3.
double roundShownQuantity(double value, int decimals) {
    return Decimal::fromDouble(value).roundedHalfAwayFromZero(decimals).toDouble();
}

Decimal wholeUnits(const Decimal& quantity, int unitSize) {
    // A unit size of 0 counts as 1. In packs of 12, 25 gives 3 and -25 gives -2.
    return quantity.dividedBy(unitSize == 0 ? Decimal(1) : Decimal(unitSize), 0, Rounding::Ceiling);
}

double wholeUnits(double quantity, int unitSize) {
    return wholeUnits(Decimal::fromDouble(quantity), unitSize).toDouble();
}

}  // namespace inv
