// The one reader and the one rounder of numbers: the forms of a typed number read into their
// exact values, checked against right values of each kind (whole, a fraction, a root), and exact
// values rounded a half away from 0, against expectations worked out apart (Python's decimal
// module at 80 digits, ROUND_HALF_UP).
#include <gtest/gtest.h>

#include <string>

#include "sheet/model/numbers.hpp"

namespace windschief {
namespace {

// Turns a check result into its name, so a failed EXPECT_STREQ shows a word such as "CutOff"
// rather than an integer; any value outside the six listed cases gives "?".
const char* name(NumberCheck c)
{
    switch (c) {
    case NumberCheck::Right:
        return "Right";
    case NumberCheck::TooFewDecimals:
        return "TooFewDecimals";
    case NumberCheck::CutOff:
        return "CutOff";
    case NumberCheck::Wrong:
        return "Wrong";
    case NumberCheck::Empty:
        return "Empty";
    case NumberCheck::Unreadable:
        return "Unreadable";
    }
    // Reached only by a value that is none of the listed enumerators; the function still returns a
    // string.
    return "?";
}

// Same for read errors: the tests compare names, so a failure reads e.g. "Unreadable" against
// "TooLarge".
const char* name(NumberError e)
{
    switch (e) {
    case NumberError::None:
        return "None";
    case NumberError::Empty:
        return "Empty";
    case NumberError::Unreadable:
        return "Unreadable";
    case NumberError::ZeroDivisor:
        return "ZeroDivisor";
    case NumberError::TooLarge:
        return "TooLarge";
    }
    return "?";
}

// Prints sign·√(p/q) with p and q cast to long long; comparing these strings checks sign, p and q
// in one step and shows both sides on failure. A sign below 0 gives "-√(", anything else "√(", so
// a zero with sign 1 prints "√(0/1)".
std::string print(const ExactNumber& x)
{
    return (x.sign < 0 ? "-√(" : "√(") + std::to_string(static_cast<long long>(x.square.p)) +
           "/" + std::to_string(static_cast<long long>(x.square.q)) + ")";
}

// What each form reads as: its exact value (sign·√(p/q)) and, for a decimal, the decimals typed.
TEST(Numbers, FormsReadAsTheirExactValues)
{
    // places is the number of decimals typed: 0 for a whole number, -1 for every form that is not
    // a decimal (fraction, root, power).
    struct Case {
        const char* text;
        ExactNumber value;
        int places;
    };
    // Values are stored squared and reduced: "3,50" is 7/2, so {49, 4} with 2 places; "10√3/2" is
    // 5√3, so 75; "⅓√18" is √(18/9) = √2, so 2; "√√16" is √4 = 2, so 4; "d ≈ 3,74 LE" is 187/50,
    // so 34969/2500. "2 3" reads as 23 (529, 0 places), so spaces between digits are dropped.
    // "-0,0" keeps sign 1.
    const Case cases[] = {
        {"3", {1, {9, 1}}, 0},
        {"007", {1, {49, 1}}, 0},
        {"3,50", {1, {49, 4}}, 2},
        {"3.5", {1, {49, 4}}, 1},
        {"-3,5", {-1, {49, 4}}, 1},
        {"−3,5", {-1, {49, 4}}, 1},
        {"+2", {1, {4, 1}}, 0},
        {"0", {1, {0, 1}}, 0},
        {"-0,0", {1, {0, 1}}, 1},
        {"23/3", {1, {529, 9}}, -1},
        {"6/2", {1, {9, 1}}, -1},
        {"-5/3", {-1, {25, 9}}, -1},
        {"−5/3", {-1, {25, 9}}, -1},
        {"(-5)/3", {-1, {25, 9}}, -1},
        {"√14", {1, {14, 1}}, -1},
        {"2√2", {1, {8, 1}}, -1},
        {"2·√2", {1, {8, 1}}, -1},
        {"2*√2", {1, {8, 1}}, -1},
        {"2⋅√2", {1, {8, 1}}, -1},
        {"2×√2", {1, {8, 1}}, -1},
        {"-2√2", {-1, {8, 1}}, -1},
        {"√(7/2)", {1, {7, 2}}, -1},
        {"√14/2", {1, {7, 2}}, -1},
        {"14/√14", {1, {14, 1}}, -1},
        {"½√14", {1, {7, 2}}, -1},
        {"⅓√18", {1, {2, 1}}, -1},
        {"¾", {1, {9, 16}}, -1},
        {"√3,5", {1, {7, 2}}, -1},
        {"√3.5", {1, {7, 2}}, -1},
        {"sqrt(14)", {1, {14, 1}}, -1},
        {"SQRT(14)", {1, {14, 1}}, -1},
        {"Wurzel(14)", {1, {14, 1}}, -1},
        {"wURZEL(14)", {1, {14, 1}}, -1},
        {"14^0,5", {1, {14, 1}}, -1},
        {"14^0.5", {1, {14, 1}}, -1},
        {"14^(1/2)", {1, {14, 1}}, -1},
        {"14^½", {1, {14, 1}}, -1},
        {"(7/2)^(2/4)", {1, {7, 2}}, -1},
        {"√2·√8", {1, {16, 1}}, -1},
        {"√2√3", {1, {6, 1}}, -1},
        {"√√16", {1, {4, 1}}, -1},
        {"√(75/4)", {1, {75, 4}}, -1},
        {"10√3/2", {1, {75, 1}}, -1},
        {"√(75/2)/2", {1, {75, 8}}, -1},
        {"5(√3)", {1, {75, 1}}, -1},
        {"√18446744073709551615", {1, {18446744073709551615u, 1}}, -1},
        {"d = 23/3", {1, {529, 9}}, -1},
        {"d ≈ 3,74 LE", {1, {34969, 2500}}, 2},
        {"≈3,74", {1, {34969, 2500}}, 2},
        {"= √14 le", {1, {14, 1}}, -1},
        {" 2 √ 2 ", {1, {8, 1}}, -1},
        {"2\u00a0√\u202f2\u2009", {1, {8, 1}}, -1},
        {"2 3", {1, {529, 1}}, 0},
    };
    // Every form must read with no error, the same reduced value and the same places; each failure
    // is tagged with its text.
    for (const Case& c : cases) {
        const TypedNumber n = readNumber(c.text);
        EXPECT_STREQ(name(n.error), "None") << c.text;
        // Exact string equality also checks reduction: "6/2" must come out as 9/1, not 36/4.
        EXPECT_EQ(print(n.value), print(c.value)) << c.text;
        EXPECT_EQ(n.places, c.places) << c.text;
    }
    // A decimal keeps its digits apart from its value: 20 significant digits do not fit squared.
    const TypedNumber longDecimal = readNumber("4294967295,9999999998");
    EXPECT_EQ(longDecimal.places, 10);
    // Big is needed to build the numerator, which overflows 64 bits as a literal:
    // 429496729599999999·100 + 98 over 10^10.
    EXPECT_EQ(longDecimal.decimal, fraction(Big{429496729599999999} * 100 + 98, Big{10000000000}));
    // places counts all 3000 typed fives, but decimal keeps only 18 of them:
    // 1555555555555555555/10^18. The last kept digit is 5, not 6, so the rest is dropped, not
    // rounded.
    const TypedNumber manyPlaces = readNumber("1," + std::string(3000, '5'));
    EXPECT_EQ(manyPlaces.places, 3000);
    EXPECT_EQ(manyPlaces.decimal, fraction(Big{1555555555555555555}, Big{1000000000000000000}));
}

TEST(Numbers, WhatIsNoNumber)
{
    struct Case {
        std::string text;
        NumberError error;
    };
    // Which error wins: "3/(2-2)" is Unreadable because subtraction is no form, while "5/(0·√2)"
    // reads and divides by zero. "√(3/0" lacks its parenthesis, so Unreadable comes before
    // ZeroDivisor, and "√" with 3000 nines and "abc" is Unreadable, not TooLarge.
    // "9223372036854775808" (2^63) is TooLarge. Nesting 100000 parentheses deep must end with
    // Unreadable. "14^1/2" and "3½" fail where "14^(1/2)" and "½√14" read.
    const Case cases[] = {
        {"", NumberError::Empty},
        {" \t\u00a0", NumberError::Empty},
        {"abc", NumberError::Unreadable},
        {"8,66 cm", NumberError::Unreadable},
        {"√", NumberError::Unreadable},
        {"5√", NumberError::Unreadable},
        {"5*", NumberError::Unreadable},
        {"*√75", NumberError::Unreadable},
        {"√(75", NumberError::Unreadable},
        {"5√3)", NumberError::Unreadable},
        {"1/", NumberError::Unreadable},
        {"/2", NumberError::Unreadable},
        {"√75/2/2", NumberError::Unreadable},
        {"(75/2/2)", NumberError::Unreadable},
        {"3,", NumberError::Unreadable},
        {",5", NumberError::Unreadable},
        {"3,,5", NumberError::Unreadable},
        {"1.2.3", NumberError::Unreadable},
        {"--3", NumberError::Unreadable},
        {"3-2", NumberError::Unreadable},
        {"3+2", NumberError::Unreadable},
        {"2^3", NumberError::Unreadable},
        {"14^1/2", NumberError::Unreadable},
        {"3½", NumberError::Unreadable},
        {"1e5", NumberError::Unreadable},
        {"√(-3)", NumberError::Unreadable},
        {"√(√2)", NumberError::Unreadable},
        {"2^0,5^0,5", NumberError::Unreadable},
        {"d =", NumberError::Unreadable},
        {"LE", NumberError::Unreadable},
        {"d = = 3", NumberError::Unreadable},
        {"x = 3", NumberError::Unreadable},
        {"3 LE LE", NumberError::Unreadable},
        {"√(3/0", NumberError::Unreadable},
        {std::string(100000, '('), NumberError::Unreadable},
        {std::string(100000, '(') + "1" + std::string(100000, ')'), NumberError::Unreadable},
        {"√" + std::string(3000, '9') + "abc", NumberError::Unreadable},
        {"1/0", NumberError::ZeroDivisor},
        {"√75/0", NumberError::ZeroDivisor},
        {"√(75/0)", NumberError::ZeroDivisor},
        {"3/(2-2)", NumberError::Unreadable},
        {"5/(0·√2)", NumberError::ZeroDivisor},
        {std::string(3000, '9'), NumberError::TooLarge},
        {std::string(3000, '9') + ",5", NumberError::TooLarge},
        {"√" + std::string(3000, '9'), NumberError::TooLarge},
        {"1/" + std::string(40, '7'), NumberError::TooLarge},
        {"9223372036854775808", NumberError::TooLarge},
        {"99999999999999999999√3", NumberError::TooLarge},
        {"√" + std::string(37, '1') + "·√" + std::string(37, '1'), NumberError::TooLarge},
    };
    for (const Case& c : cases) {
        // substr(0, 60) keeps the 100000-character cases short in a failure message.
        EXPECT_STREQ(name(readNumber(c.text).error), name(c.error)) << c.text.substr(0, 60);
    }
}

// Each exact form of a whole, a fractional and a root distance, decimals rounded to 2 to 6 (and
// more) places, cut off, too few places, junk.
TEST(Numbers, CheckedAgainstTheRightValue)
{
    using C = NumberCheck;
    struct Case {
        ExactNumber right;
        std::string typed;
        NumberCheck expected;
    };
    const ExactNumber three{1, {9, 1}};
    const ExactNumber twentyThreeThirds{1, {529, 9}};  // 7,666666...
    const ExactNumber root14{1, {14, 1}};               // 3,74165738677394138...
    const ExactNumber root72{1, {7, 2}};                // 1,87082869338697069...
    // Sign -1 with square 25/4 is -2,5.
    const ExactNumber minusFiveHalves{-1, {25, 4}};
    // As these cases show, an exact form counts as Right when it equals the value. A decimal with
    // at least two places is Right when it is the value rounded half away from 0 at its places,
    // and CutOff when it is the value cut there. With zero or one place, either one is
    // TooFewDecimals ("7,7", "7,6", "8", "7" for 7,666…). Beyond nine places the typed decimal is
    // cut to nine: 7,66666666666 becomes 7,666666666, which is Right, while the same nine digits
    // typed alone are CutOff. Input that is too large or divides by zero is Wrong, and junk is
    // Unreadable.
    const Case cases[] = {
        {three, "3", C::Right},
        {three, "3,0", C::Right},
        {three, "3,00", C::Right},
        {three, "03", C::Right},
        {three, "6/2", C::Right},
        {three, "27/9", C::Right},
        {three, "√9", C::Right},
        {three, "3√1", C::Right},
        {three, "√36/2", C::Right},
        {three, "√(36/4)", C::Right},
        {three, "9^0,5", C::Right},
        {three, "√3·√3", C::Right},
        {three, "d ≈ 3 LE", C::Right},
        {three, "3,000000000001", C::Right},
        {three, "2,9999999999", C::Wrong},  // nine decimals compared: 2,999999999
        {three, "2,999999999", C::Wrong},
        {three, "3,001", C::Wrong},
        {three, "2,99", C::Wrong},
        {three, "-3", C::Wrong},
        {three, "4", C::Wrong},
        {twentyThreeThirds, "23/3", C::Right},
        {twentyThreeThirds, "46/6", C::Right},
        {twentyThreeThirds, "d = 23/3", C::Right},
        {twentyThreeThirds, "√(529/9)", C::Right},
        {twentyThreeThirds, "√529/3", C::Right},
        {twentyThreeThirds, "7,67", C::Right},
        {twentyThreeThirds, "7,667", C::Right},
        {twentyThreeThirds, "7,6667", C::Right},
        {twentyThreeThirds, "7,66667", C::Right},
        {twentyThreeThirds, "7,666667", C::Right},
        {twentyThreeThirds, "7,666666667", C::Right},
        {twentyThreeThirds, "7,66666666666", C::Right},  // cut off beyond nine decimals
        {twentyThreeThirds, "7,66", C::CutOff},
        {twentyThreeThirds, "7,666", C::CutOff},
        {twentyThreeThirds, "7,666666", C::CutOff},
        {twentyThreeThirds, "7,666666666", C::CutOff},
        {twentyThreeThirds, "7,7", C::TooFewDecimals},
        {twentyThreeThirds, "7,6", C::TooFewDecimals},
        {twentyThreeThirds, "8", C::TooFewDecimals},
        {twentyThreeThirds, "7", C::TooFewDecimals},
        {twentyThreeThirds, "7,68", C::Wrong},
        {twentyThreeThirds, "-23/3", C::Wrong},
        {twentyThreeThirds, "-7,67", C::Wrong},
        {twentyThreeThirds, "23/4", C::Wrong},
        {twentyThreeThirds, "7⅔", C::Unreadable},
        {root14, "√14", C::Right},
        {root14, "sqrt(14)", C::Right},
        {root14, "Wurzel(14)", C::Right},
        {root14, "14/√14", C::Right},
        {root14, "2√14/2", C::Right},
        {root14, "√56/2", C::Right},
        {root14, "½√56", C::Right},
        {root14, "½ · √56", C::Right},
        {root14, "14^0,5", C::Right},
        {root14, "14^(1/2)", C::Right},
        {root14, "2√3,5", C::Right},
        {root14, "2√(7/2)", C::Right},
        {root14, "3,74", C::Right},
        {root14, "3,742", C::Right},
        {root14, "3,7417", C::Right},
        {root14, "3,74166", C::Right},
        {root14, "3,741657", C::Right},
        {root14, "3,7416574", C::Right},
        {root14, "3,741657386773941385", C::Right},
        {root14, "3,7416573867" + std::string(3000, '0'), C::Right},
        {root14, "3,7416", C::CutOff},
        {root14, "3,741", C::CutOff},
        {root14, "3,74165", C::CutOff},
        {root14, "3,741657386", C::CutOff},
        {root14, "3,7", C::TooFewDecimals},
        {root14, "4", C::TooFewDecimals},
        {root14, "3", C::TooFewDecimals},
        {root14, "3,75", C::Wrong},
        {root14, "3,7418", C::Wrong},
        {root14, "√15", C::Wrong},
        {root14, "-√14", C::Wrong},
        {root72, "√3,5", C::Right},
        {root72, "√(7/2)", C::Right},
        {root72, "√14/2", C::Right},
        {root72, "½√14", C::Right},
        {root72, "√7/√2", C::Right},
        {root72, "1,87", C::Right},
        {root72, "1,8708", C::Right},
        {root72, "1,8709", C::Wrong},
        {minusFiveHalves, "-5/2", C::Right},
        {minusFiveHalves, "-2,5", C::Right},
        {minusFiveHalves, "−2,50", C::Right},
        {minusFiveHalves, "-3", C::TooFewDecimals},
        {minusFiveHalves, "2,5", C::Wrong},
        // Junk, empty, too long and too large.
        {root14, "", C::Empty},
        {root14, "  ", C::Empty},
        {root14, "etwa 4", C::Unreadable},
        {root14, "3,74 cm", C::Unreadable},
        {root14, "√14/0", C::Wrong},
        {root14, std::string(3000, '3'), C::Wrong},
        {root14, "3," + std::string(3000, '7'), C::Wrong},
        {root14, std::string(3000, '('), C::Unreadable},
        {root14, "√" + std::string(40, '9'), C::Wrong},
        {root14, "170141183460469231731687303715884105727", C::Wrong},
        {root14, "99999999999999999999√14", C::Wrong},
    };
    // Each answer is checked against its right value; the message names both, with the typed text
    // cut to 60 characters.
    for (const Case& c : cases) {
        EXPECT_STREQ(name(checkNumber(c.typed, c.right)), name(c.expected))
            << print(c.right) << " answered \"" << c.typed.substr(0, 60) << "\"";
    }
    // Right values of 64 bits: nine decimals compared exactly.
    const ExactNumber large{1, {18446744073709551615u, 1}};  // 4294967295,99999999988...
    // The value is 4294967295,99999999988…; at two places the half-up carry runs through every
    // decimal into the whole part.
    EXPECT_EQ(checkNumber("4294967296,00", large), C::Right);
    // Nine places: the rounding would be 4294967296,000000000, so these digits are the value cut
    // off.
    EXPECT_EQ(checkNumber("4294967295,999999999", large), C::CutOff);
    // Ten places cut to nine give 4294967295,999999999, which equals the value cut at nine: Right.
    EXPECT_EQ(checkNumber("4294967295,9999999998", large), C::Right);
    EXPECT_EQ(checkNumber("4294967295,99", large), C::CutOff);
    // No decimals at all: the rounded whole number still counts only as too few places.
    EXPECT_EQ(checkNumber("4294967296", large), C::TooFewDecimals);
    EXPECT_EQ(checkNumber("√18446744073709551615", large), C::Right);
    // 2^64 is one more than the right square, and the difference must be seen exactly, beyond 64
    // bits.
    EXPECT_EQ(checkNumber("√18446744073709551616", large), C::Wrong);
}

TEST(Numbers, WholeNumbersOfTheCommandLine)
{
    EXPECT_EQ(readWhole("42"), Big{42});
    EXPECT_EQ(readWhole("-7"), Big{-7});
    EXPECT_EQ(readWhole("+007"), Big{7});
    EXPECT_EQ(readWhole("-0"), Big{0});
    // Cap is 10^30; a longer magnitude is clamped to ±cap rather than rejected.
    const Big cap = Big{1000000000000000} * 1000000000000000;
    EXPECT_EQ(readWhole(std::string(3000, '9')), cap);
    EXPECT_EQ(readWhole("-" + std::string(3000, '9')), -cap);
    EXPECT_EQ(readWhole("1" + std::string(30, '0')), cap);
    // 30 nines, 10^30 - 1, lies just below the cap and comes back unchanged.
    EXPECT_EQ(readWhole(std::string(30, '9')), cap - 1);
    // Only an optional sign followed by digits reads: a sign alone, spaces, separators, a hex
    // prefix or a fraction give no value.
    for (const char* no : {"", "-", "+", "1 0", " 1", "1,0", "1.0", "--1", "0x10", "½", "1/2"}) {
        EXPECT_FALSE(readWhole(no).has_value()) << no;
    }
}

TEST(Numbers, FractionsAndPoints)
{
    EXPECT_EQ(readFraction("170/9"), fraction(170, 9));
    EXPECT_EQ(readFraction("-5/3"), fraction(-5, 3));
    EXPECT_EQ(readFraction("6/2"), fraction(3, 1));
    EXPECT_EQ(readFraction("0,25"), fraction(1, 4));
    // Only rational values read: √(9/4) is 3/2, while √2 has none. A labelled form such as "d = 3"
    // is also refused here, though readNumber takes labels.
    EXPECT_EQ(readFraction("√(9/4)"), fraction(3, 2));
    // 2^63 - 1 still reads; one more is TooLarge for readNumber above.
    EXPECT_EQ(readFraction("9223372036854775807"), fraction(9223372036854775807, 1));
    EXPECT_FALSE(readFraction("√2").has_value());
    EXPECT_FALSE(readFraction("d = 3").has_value());
    EXPECT_FALSE(readFraction("1/0").has_value());
    EXPECT_FALSE(readFraction("").has_value());

    struct Case {
        const char* text;
        std::optional<ExactPoint> point;
    };
    // The cases accept a leading name such as "S" or "F_g =", round or square brackets, and "|",
    // ",", ";" or spaces between coordinates. A missing coordinate, a zero divisor, a root or an
    // empty field gives no point, and so does "1,5 2 3".
    const Case cases[] = {
        {"S(1/2 | -3 | 7/3)", ExactPoint{{1, 2}, {-3, 1}, {7, 3}}},
        {"(1/2, −3, 7/3)", ExactPoint{{1, 2}, {-3, 1}, {7, 3}}},
        {"1/2 -3 7/3", ExactPoint{{1, 2}, {-3, 1}, {7, 3}}},
        {"F_g = (1,5 | 2 | -0,25)", ExactPoint{{3, 2}, {2, 1}, {-1, 4}}},
        {"1.5, 2, -0.25", ExactPoint{{3, 2}, {2, 1}, {-1, 4}}},
        {"[1;2;3]", ExactPoint{{1, 1}, {2, 1}, {3, 1}}},
        {"(1 / 2, 3, 4)", ExactPoint{{1, 2}, {3, 1}, {4, 1}}},
        {"1,5 2 3", std::nullopt},
        {"(1/2 | 3)", std::nullopt},
        {"(1/0 | 3 | 4)", std::nullopt},
        {"(√2 | 3 | 4)", std::nullopt},
        {"(1 || 3 | 4)", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ExactPoint> p = readExactPoint(c.text);
        // ASSERT, so *c.point below is dereferenced only when both sides hold a point.
        ASSERT_EQ(p.has_value(), c.point.has_value()) << c.text;
        if (p) {
            EXPECT_EQ(*p, *c.point) << c.text;
        }
    }
    // readPoint needs whole coordinates: 1/2 refuses the point, while 4/2 and 21/3 reduce to 2 and
    // 7.
    EXPECT_FALSE(readPoint("S(1/2 | -3 | 7/3)").has_value());
    EXPECT_EQ(readPoint("S(4/2 | -3 | 21/3)").value_or(Whole3{}).x3, 7);
}

TEST(Numbers, RoundedHalfAwayFromZero)
{
    struct Case {
        Fraction x;
        int decimals;
        const char* text;
    };
    // √(p/q)
    const Case roots[] = {
        {{75, 1}, 3, "8.660"},
        {{2, 1}, 6, "1.414214"},
        {{3, 1}, 9, "1.732050808"},
        {{170, 9}, 6, "4.346135"},
        {{25, 4}, 0, "3"},
        {{9, 4}, 0, "2"},
        {{1, 16}, 1, "0.3"},
        {{529, 9}, 4, "7.6667"},
        {{18446744073709551615u, 1}, 6, "4294967296.000000"},
        {{18446744073709551615u, 1}, 9, "4294967296.000000000"},
        {{14, 1}, 6, "3.741657"},
        {{7, 2}, 5, "1.87083"},
        {{1, 3}, 9, "0.577350269"},
        {{99980001, 10000}, 2, "99.99"},
        {{0, 1}, 2, "0.00"},
    };
    // Both paths, rounding rootOf(x) and rootDecimalText(x), must give the same text.
    for (const Case& c : roots) {
        EXPECT_EQ(roundedText(rootOf(c.x), c.decimals), c.text)
            << "√(" << static_cast<long long>(c.x.p) << "/" << static_cast<long long>(c.x.q)
            << ") to " << c.decimals;
        EXPECT_EQ(rootDecimalText(c.x, c.decimals), c.text);
    }
    // p/q
    const Case fractions[] = {
        {{1, 8}, 2, "0.13"},
        {{-1, 8}, 2, "-0.13"},
        {{-5, 2}, 0, "-3"},
        {{5, 2}, 0, "3"},
        {{1, 3}, 3, "0.333"},
        {{-1, 1000}, 2, "0.00"},
        {{2, 3}, 0, "1"},
        {{23, 3}, 6, "7.666667"},
        {{-23, 3}, 1, "-7.7"},
        {{7, 2}, 0, "4"},
        {{-7, 2}, 0, "-4"},
        {{1, 2000}, 3, "0.001"},
        {{-1, 2000}, 3, "-0.001"},
        {{123456789, 1000}, 2, "123456.79"},
    };
    for (const Case& c : fractions) {
        EXPECT_EQ(roundedText(c.x, c.decimals), c.text)
            << static_cast<long long>(c.x.p) << "/" << static_cast<long long>(c.x.q) << " to "
            << c.decimals;
        // The same value as a root: the same text.
        EXPECT_EQ(roundedText(*exactOf(c.x), c.decimals), c.text);
    }
    // The ties of roots, where the square is a square of a fraction: the half goes up.
    EXPECT_EQ(roundedRoot({1, 4}, 0), 1u);
    EXPECT_EQ(roundedRoot({1, 64}, 2), 13u);
    // Beyond 128 bits: nothing, not a wrong number.
    EXPECT_FALSE(roundedScaled(rootOf({Big{1} << 101, 1}), 20).has_value());
    EXPECT_EQ(roundedText(rootOf({Big{1} << 101, 1}), 20), "");
    // 2^100/3 times 10^10 is about 4,2·10^39, above 2^128 (about 3,4·10^38).
    EXPECT_FALSE(roundedScaled(Fraction{Big{1} << 100, 3}, 10).has_value());
    // The rational root of a large square is rounded as the fraction it is.
    EXPECT_EQ(roundedText(rootOf({Big{1} << 100, 1}), 2), "1125899906842624.00");

    // scaledText places the point that many digits from the right: 5 with 2 gives "0.05", padded
    // with a zero, and with 0 places there is no point.
    EXPECT_EQ(scaledText(1414, 3), "1.414");
    EXPECT_EQ(scaledText(5, 2), "0.05");
    EXPECT_EQ(scaledText(7, 0), "7");
    // Zeros after the point are dropped, then the point itself if nothing follows it; "300" has no
    // point and keeps its zeros.
    EXPECT_EQ(withoutTrailingZeros("7.550"), "7.55");
    EXPECT_EQ(withoutTrailingZeros("3.000"), "3");
    EXPECT_EQ(withoutTrailingZeros("300"), "300");
    EXPECT_EQ(withoutTrailingZeros("0.05"), "0.05");
}

}  // namespace
}  // namespace windschief
