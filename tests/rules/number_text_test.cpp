/*
 * Checks the conversions between text and 32-bit numbers, and the random draw below a bound. A
 * table pairs each text with the value it must give or with a refusal, and one parameterised test
 * runs all its rows. The draw tests seed the shared generator first, so their results repeat, and
 * compare a running count of draws to see how many a call consumes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "exception.h"
#include "number_text.h"
#include "random.h"

namespace {

struct TextCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value;  // nullopt: the text is refused
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

// Hex digits form a 32-bit pattern: $FFFFFFFF is -1, and a minus in front then negates it to 1.
// The limit of eight digits counts after leading zeros, so $000000000010 is 16 but $0100000000 is
// refused. Decimal is held to the signed range instead. Spaces in front are skipped; a tab there,
// or a blank after the digits, refuses the text.
const TextCase TextCases[] = {
    // blanks
    {"blank: two before", "  20", 20},
    {"blank: only blanks", "   ", std::nullopt},
    {"blank: after number", "20 ", std::nullopt},
    {"blank: inside number", "1 0", std::nullopt},
    {"blank: tab before", "\t20", std::nullopt},
    {"blank: between sign and digits", "- 5", std::nullopt},
    // signs
    {"sign: plus", "+7", 7},
    {"sign: minus zero", "-0", 0},
    {"sign: minus", "-3", -3},
    {"sign: blanks then minus", " -12", -12},
    {"sign: alone plus", "+", std::nullopt},
    {"sign: alone minus", "-", std::nullopt},
    {"sign: twice", "--1", std::nullopt},
    // decimal
    {"decimal: leading zeros", "007", 7},
    {"decimal: many leading zeros at the top", "0000002147483647", INT_MAX},
    {"decimal: highest", "2147483647", INT_MAX},
    {"decimal: one past highest", "2147483648", std::nullopt},
    {"decimal: lowest", "-2147483648", INT_MIN},
    {"decimal: one past lowest", "-2147483649", std::nullopt},
    {"decimal: far too long", "99999999999999999999999", std::nullopt},
    {"decimal: trailing letter", "12a", std::nullopt},
    {"decimal: trailing dot", "12.", std::nullopt},
    // hexadecimal, four prefixes
    {"hex: dollar", "$10", 16},
    {"hex: small x", "x10", 16},
    {"hex: capital X", "X1f", 31},
    {"hex: zero small x", "0x10", 16},
    {"hex: zero capital X", "0XaB", 171},
    {"hex: leading zeros", "$000000000010", 16},
    {"hex: eight digits all ones", "$FFFFFFFF", -1},
    {"hex: minus before pattern", "-$FFFFFFFF", 1},
    {"hex: minus before lowest pattern", "-$80000000", INT_MIN},
    {"hex: eight digits top bit", "$80000000", INT_MIN},
    {"hex: nine digits", "$100000000", std::nullopt},
    {"hex: nine digits with zeros first", "$0100000000", std::nullopt},
    {"hex: plus before prefix", "+x10", 16},
    {"hex: blanks before prefix", "  $a", 10},
    {"hex: dollar alone", "$", std::nullopt},
    {"hex: zero x alone", "0x", std::nullopt},
    {"hex: x alone", "X", std::nullopt},
    {"hex: minus and prefix alone", "-$", std::nullopt},
    {"hex: letter beyond f", "$1g", std::nullopt},
    {"hex: letters without prefix", "ff", std::nullopt},
    {"hex: double prefix", "$0x1", std::nullopt},
    {"hex: trailing blank", "$10 ", std::nullopt},
    // other characters
    {"other: empty", "", std::nullopt},
    {"other: word", "abc", std::nullopt},
    {"other: arabic-indic digit", "\u0661", std::nullopt},
    {"other: full-width digits", "\uFF11\uFF10", std::nullopt},
    {"other: cyrillic", "десять", std::nullopt},
    {"other: embedded nul", std::string("1\0", 2), std::nullopt},
};

class TextToIntTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextToIntTest, ParsesOrRefusesWithTheWholeText) {
    const TextCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(TextToInt(c.text), *c.value);
        return;
    }
    try {
        TextToInt(c.text);
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        // The message quotes the text whole, blanks included, so the parser must keep the
        // untrimmed text for it.
        EXPECT_EQ(error.Message(), "''" + c.text + "'' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TextToIntTest, testing::ValuesIn(TextCases), [](const auto& info) {
    std::string name;
    // GoogleTest wants unique names of letters, digits and underscores: "sign: minus" becomes
    // sign__minus, and two names differing only in punctuation would collide. The cast matters
    // because isalnum is undefined for a negative char.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(NumberText, ConversionErrorIsAnException) { EXPECT_THROW(TextToInt("abc"), Exception); }

TEST(NumberText, IntToTextRoundTrips) {
    for (std::int32_t n : {0, -3, 7, 650, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TextToInt(IntToText(n)), n);
    }
    // The round trip alone would accept another spelling, such as a leading zero, so the exact
    // text is fixed here.
    EXPECT_EQ(IntToText(-3), "-3");
    EXPECT_EQ(IntToText(0), "0");
}

struct DrawCase {
    std::int32_t bound;
    std::uint64_t draws;  // draws it consumes
    std::int32_t lowest, highest;
};

TEST(RandomBelow, RangeAndDrawsSpent) {
    // Bound 0 yields 0 without a draw; the other bounds spend one. A negative bound counts by its
    // size, so -6 gives 0..5, and INT_MIN, whose size does not fit the type, gives up to INT_MAX.
    const DrawCase cases[] = {
        {0, 0, 0, 0}, {1, 1, 0, 0}, {-1, 1, 0, 0}, {-6, 1, 0, 5}, {10, 1, 0, 9}, {INT_MIN, 1, 0, INT_MAX},
    };
    SeedGenerator(42);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.bound);
        for (int i = 0; i < 1000; ++i) {
            const std::uint64_t before = DrawCount();
            const std::int32_t r = RandomBelow(c.bound);
            EXPECT_EQ(DrawCount() - before, c.draws);
            EXPECT_GE(r, c.lowest);
            EXPECT_LE(r, c.highest);
        }
    }
}

TEST(RandomBelow, DrawsCoverTheWholeSmallRange) {
    SeedGenerator(7);
    int seen[6] = {};
    for (int i = 0; i < 6000; ++i) ++seen[RandomBelow(-6)];
    // An even spread puts about 1000 of the 6000 draws in each slot; 800 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 800);
}

TEST(RandomBelow, SameSeedSameDraws) {
    SeedGenerator(1234);
    const std::int32_t first = RandomBelow(INT_MAX);
    SeedGenerator(1234);
    EXPECT_EQ(RandomBelow(INT_MAX), first);
}

}  // namespace
