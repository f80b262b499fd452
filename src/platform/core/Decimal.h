#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <concepts>
#include <optional>

namespace inv {

// How a value is brought to fewer decimals.
enum class Rounding {
    HalfEven,          // selling prices: 1.125 -> 1.12, 1.375 -> 1.38
    HalfAwayFromZero,  // quantities shown as text: 2.345 -> 2.35, -2.345 -> -2.35
    Ceiling,           // towards plus infinity: order quantities up to whole units
    Floor,             // towards minus infinity: the whole part of a value
};

// An exact decimal number (units / 10^scale over a 128-bit integer, at most kMaxScale
// decimals). Money and quantities are rounded through this type so that 10.50 stays 10.50:
// a double converts through its shortest decimal text (0.1 becomes exactly 0.1), the
// arithmetic is exact, and only the rounding functions below change a value. A product
// with more than kMaxScale decimals is rounded half to even at kMaxScale. Overflow raises
// inv::Error number 6.
class Decimal {
public:
    using Int = __int128;
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    template <std::integral T>
    constexpr Decimal(T whole) : units_(Int(whole)) {}
    Decimal(double) = delete;  // binary doubles only through fromDouble
    // units / 10^scale; scale 0..kMaxScale.
    static Decimal fromUnits(Int units, int scale);

    // The double's shortest decimal text ("0.1", "1e-07"), read exactly. NaN and infinities
    // raise inv::Error.
    static Decimal fromDouble(double value);
    // Plain decimal text: optional sign, digits with an optional point, optional exponent
    // ("12", "-0.25", ".5", "1.5e3"); surrounding blanks allowed. Nothing else.
    static std::optional<Decimal> parse(QStringView text);

    // The nearest double (correctly rounded from the exact value).
    double toDouble() const;
    // Shortest text without trailing zeros: "12.5", "-0.25", "12".
    QString toString() const;
    // Exactly `decimals` decimals, halves away from zero: the form of a shown quantity.
    QString toFixed(int decimals) const;

    Int units() const { return units_; }
    int scale() const { return scale_; }
    int sign() const { return units_ > 0 ? 1 : (units_ < 0 ? -1 : 0); }
    bool isZero() const { return units_ == 0; }
    bool isWhole() const;

    // The value with at most `decimals` decimals (0..kMaxScale).
    Decimal rounded(int decimals, Rounding mode) const;
    Decimal roundedHalfEven(int decimals) const { return rounded(decimals, Rounding::HalfEven); }
    Decimal roundedHalfAwayFromZero(int decimals) const {
        return rounded(decimals, Rounding::HalfAwayFromZero);
    }
    // The whole part (largest whole number not above the value; -2.5 gives -3) and the
    // smallest whole number not below it (-2.5 gives -2).
    Decimal floor() const { return rounded(0, Rounding::Floor); }
    Decimal ceil() const { return rounded(0, Rounding::Ceiling); }

    // The price rounding step: a whole value stays; otherwise the whole part plus the smallest
    // multiple of the step, counted from 0, that is not below the fraction. For a step that
    // divides 1 (0.05, 0.25) this is the smallest multiple of the step not below the value.
    // A step of zero or below raises inv::Error.
    Decimal roundedUpToStep(const Decimal& step) const;

    // this / divisor, exact up to the rounding of its `decimals`-th decimal. A zero divisor
    // raises inv::Error.
    Decimal dividedBy(const Decimal& divisor, int decimals, Rounding mode) const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

    // By value: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return compare(a, b) <=> 0;
    }

private:
    static int compare(const Decimal& a, const Decimal& b);

    Int units_ = 0;
    int scale_ = 0;
};

// Shorthands for the program's three rounding rules on doubles read from the database or
// the windows.
// A selling price: two decimals, halves to the even neighbour.
double roundPrice(double value);
// A quantity shown as text and read back: two decimals, halves away from zero.
double roundShownQuantity(double value, int decimals = 2);
// A quantity in whole units of unitSize: quantity / unitSize (a size of 0 counts as 1), up to
// the next whole number (towards plus infinity: -2.5 gives -2). With the default size, the
// quantity itself up to a whole unit; with an item's packing, pieces in whole packs.
Decimal wholeUnits(const Decimal& quantity, int unitSize = 1);
double wholeUnits(double quantity, int unitSize = 1);

}  // namespace inv
