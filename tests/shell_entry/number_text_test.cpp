#include "shell/entry/NumberText.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

namespace {

using inv::Decimal;
using shell::formatNumber;
using shell::isNumeric;
using shell::numberText;
using shell::numberValue;

Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(NumberText, ValueIsTheNumberTheTextBeginsWith) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"12abc", "12"},   {"  3.5 kg", "3.5"}, {"abc", "0"},      {"", "0"},
        {"1,234.50", "1"},  // a thousands comma ends the number
        {"-2.5", "-2.5"},  {"+4", "4"},         {".5", "0.5"},     {"5.", "5"},
        {"1.2.3", "1.2"},  {"1e3", "1"},        {"- 3", "0"},      {"$5", "0"},
        {"0012.50", "12.5"}, {"123456789012345678.123456789", "123456789012345678.123456789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberValue(QString::fromLatin1(c.text)), d(c.value)) << c.text;
    // A typed cell beyond the decimal type's range holds no figure; the rest read alike.
    const QString huge = QStringLiteral("1") + QString(60, QLatin1Char('0'));
    EXPECT_THROW(numberValue(huge), inv::Error);
    EXPECT_EQ(shell::cellFigure(huge), std::nullopt);
    EXPECT_EQ(shell::cellFigure(u"12abc"), d("12"));
}

TEST(NumberText, NumericWhenTheWholeTextIsANumber) {
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"12", true},     {" 12.50 ", true}, {"-0.5", true},  {"+3", true},     {".5", true},
        {"5.", true},     {"1,234.50", true}, {"12abc", false}, {"", false},     {"  ", false},
        {"-", false},     {".", false},      {"1.2.3", false}, {",123", false}, {"1,", false},
        {"1 2", false},   {"1e3", false},    {"12+", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
}

TEST(NumberText, PatternsRoundHalfAwayAndKeepTheirRequiredDigits) {
    const struct {
        const char* pattern;
        const char* value;
        const char* shown;
    } cases[] = {
        {"#,###,###,##0.0000", "1234567.891", "1,234,567.8910"},
        {"#,###,###,##0.0000", "0", "0.0000"},
        {"##,###,###,##0.0000", "0.00005", "0.0001"},
        {"#########0.0000", "31.5", "31.5000"},
        {"#########0.0000", "-28.35", "-28.3500"},
        {"#######0.00", "2.345", "2.35"},
        {"#######0.00", "-2.345", "-2.35"},
        {"#######0.00", "-0.004", "0.00"},  // no sign on a rounded zero
        {"########", "0", ""},              // nothing to show for a zero without required digits
        {"########", "12.5", "13"},
        {"########", "-0.4", ""},
        {"############", "50", "50"},
        {"#######.00", "0.5", ".50"},
        {"#,##0.##", "12", "12."},  // the point stays when only optional places follow
        {"#,##0.##", "12.5", "12.5"},
        {"#,##0.##", "1234.567", "1,234.57"},
        {"#,##0", "-1234.5", "-1,235"},
        {"0.00", "0", "0.00"},
        {"000", "7", "007"},
        {"#,##0.0#", "1234567", "1,234,567.0"},
        {"P #,##0.00 net", "1234.5", "P 1,234.50 net"},
        {"", "33.5", "33.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(d(c.value), QString::fromLatin1(c.pattern)), QString::fromLatin1(c.shown))
            << c.pattern << " " << c.value;
}

TEST(NumberText, PlainAndSignedFormsOfANumber) {
    const struct {
        const char* value;
        const char* plain;
        const char* signedForm;
    } cases[] = {
        {"12", "12", " 12"},
        {"-12", "-12", "-12"},
        {"0", "0", " 0"},
        {"100.50", "100.5", " 100.5"},
        {"33.333333333333333333", "33.3333333333333", " 33.3333333333333"},
        {"0.666666666666666667", "0.666666666666667", " 0.666666666666667"},
        {"0.000123456789012345678", "0.000123456789012346", " 0.000123456789012346"},
        {"1234567.123456789012", "1234567.12345679", " 1234567.12345679"},
        {"0.9999999999999999999", "1", " 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(d(c.value)), QString::fromLatin1(c.plain)) << c.value;
        EXPECT_EQ(shell::signedNumberText(d(c.value)), QString::fromLatin1(c.signedForm)) << c.value;
    }
}

}  // namespace
