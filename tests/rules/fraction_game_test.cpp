/*
 * Drives a fraction game through an in-memory view: a test puts texts into the display fields,
 * calls a game action and compares the texts, the ordered journal of effects or the number of
 * random draws spent. The fixture starts a game before each test body, and the parameterised
 * suites derive from it, so a table row needs only inputs and expected results. The generator is
 * shared state that StartGame seeds from the clock, so a test that needs particular draws has to
 * seed it afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "exception.h"
#include "fixed_draws.h"
#include "fraction_game.h"
#include "memory_view.h"
#include "number_text.h"
#include "random.h"
#include "stated_figures.h"

namespace {

using Lines = std::vector<std::string>;

class GameTest : public testing::Test {
protected:
    void SetUp() override { game.StartGame(); }

    // Sets up a position without going through the game. Put leaves no journal entry, which is why
    // a test can compare the whole journal after calling this.
    void Deal(const std::string& numerator, const std::string& denominator, const std::string& money) {
        view.Put(TDisplayField::Numerator, numerator);
        view.Put(TDisplayField::Denominator, denominator);
        view.Put(TDisplayField::Money, money);
    }
    std::string Text(TDisplayField field) const { return view.ReadText(field); }
    std::string Fraction() const { return Text(TDisplayField::Numerator) + "/" + Text(TDisplayField::Denominator); }

    // Must stay above game: members are initialised in declaration order, and game is constructed
    // from view.
    MemoryView view;
    TFractionGame game{view};
};

// Where each board number stands, so a test can pick by the number it shows.
struct Cell {
    int col, row;
};
Cell CellOf(std::int32_t divisor) {
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (DivisorBoard.At(col, row) == divisor) return {col, row};
    throw std::invalid_argument("not on the board");
}

TEST_F(GameTest, StartFillsTheBoardAndKeepsTheInitialTexts) {
    // Read across the rows, as the player sees the board.
    const TBoardCells<std::string> shown = {{{
        {"2", "13", "31", "51", "4"},
        {"3", "17", "37", "53", "6"},
        {"5", "19", "41", "57", "8"},
        {"7", "23", "43", "59", "9"},
        {"11", "29", "47", "61", "10"},
    }}};
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            EXPECT_EQ(view.CellText(col, row), shown.At(col, row)) << "column " << col << ", row " << row;
    EXPECT_EQ(Fraction(), "0/0");
    EXPECT_EQ(Text(TDisplayField::Money), "0");
    EXPECT_EQ(Text(TDisplayField::Level), "10");
    EXPECT_TRUE(view.Effects().empty());
}

// Games started in different seconds deal different fractions: the generator
// is seeded from the clock, not from a constant.
TEST(StartGameSeed, ComesFromTheClockInSeconds) {
    // Eight draws over nearly the whole positive 32-bit range serve as a fingerprint of the seed;
    // with a small bound two seeds could agree by chance.
    auto nextDraws = [] {
        std::vector<std::int32_t> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(RandomBelow(INT32_MAX));
        return draws;
    };
    // Reseeds the shared generator, so the draws that follow StartGame have to be collected before
    // this is first called.
    auto drawsOfSecond = [&](std::time_t second) {
        SeedGenerator(static_cast<std::uint64_t>(second));
        return nextDraws();
    };
    MemoryView view;
    TFractionGame game{view};
    const std::time_t before = std::time(nullptr);
    game.StartGame();
    const std::vector<std::int32_t> started = nextDraws();
    const std::time_t after = std::time(nullptr);
    bool fromTheClock = false;
    // The second may turn over while StartGame runs, so each one between the two clock readings is
    // tried: with before = 100 and after = 101 either may be the seed, and one match is enough.
    for (std::time_t second = before; second <= after; ++second) fromTheClock |= started == drawsOfSecond(second);
    EXPECT_TRUE(fromTheClock);
    EXPECT_NE(drawsOfSecond(before), drawsOfSecond(before + 1));
}

struct PickCase {
    const char* name;
    friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
    std::string numerator, denominator, money;
    std::int32_t divisor;
    std::string fraction_after, money_after;
};

class PickTest : public GameTest, public testing::WithParamInterface<PickCase> {};

// A pick succeeds only when the divisor divides both parts: 12/18 with 6 gives 2/3 and earns 6,
// while 9/10 with 3 leaves the fraction alone and costs 3, as 10 is not divisible. Neither outcome
// shows a message.
TEST_P(PickTest, DividesBothOrCostsItsValue) {
    const PickCase& c = GetParam();
    Deal(c.numerator, c.denominator, c.money);
    const Cell cell = CellOf(c.divisor);
    game.PickDivisor(cell.col, cell.row);
    EXPECT_EQ(Fraction(), c.fraction_after);
    EXPECT_EQ(Text(TDisplayField::Money), c.money_after);
    EXPECT_TRUE(view.Messages().empty());
}

// Zero is divisible by every board number, so 0/0 stays 0/0 and still earns 13. Money is 32-bit
// and wraps: 2147483647 + 2 becomes -2147483647, and -2147483648 - 2 becomes 2147483646.
INSTANTIATE_TEST_SUITE_P(Table, PickTest,
                         testing::Values(PickCase{"start_13_earns", "0", "0", "0", 13, "0/0", "13"},
                                         PickCase{"composite_is_one_step", "12", "18", "0", 6, "2/3", "6"},
                                         PickCase{"lowest_terms_costs", "2", "3", "6", 2, "2/3", "4"},
                                         PickCase{"four_misses", "12", "18", "0", 4, "12/18", "-4"},
                                         PickCase{"only_numerator_divisible", "9", "10", "0", 3, "9/10", "-3"},
                                         PickCase{"negative_money_goes_lower", "5", "7", "-100", 61, "5/7", "-161"},
                                         PickCase{"one_over_one_costs", "1", "1", "0", 2, "1/1", "-2"},
                                         PickCase{"money_wraps_up", "4", "8", "2147483647", 2, "2/4", "-2147483647"},
                                         PickCase{"money_wraps_down", "3", "5", "-2147483648", 2, "3/5", "2147483646"},
                                         PickCase{"negative_fraction", "-12", "18", "0", 3, "-4/6", "3"},
                                         PickCase{"lowest_numerator", "-2147483648", "2", "0", 2, "-1073741824/1",
                                                  "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, PickWritesNumeratorDenominatorThenMoney) {
    Deal("8", "16", "0");
    game.PickDivisor(0, 0);
    using enum TDisplayField;
    // The journal is compared in order, so swapped writes fail even when the final texts agree.
    // Cell 0, 0 holds 2, hence 4/8 and 2 earned.
    EXPECT_EQ(view.Effects(),
              (Journal{TextWritten{Numerator, "4"}, TextWritten{Denominator, "8"}, TextWritten{Money, "2"}}));
}

struct DealCase {
    const char* name;
    friend void PrintTo(const DealCase& c, std::ostream* os) { *os << c.name; }
    std::string level;
    // Both ends are inclusive. The draw's bound is the level minus 1 and k is the draw plus 2, so
    // level 10 draws 0..8 and gives 2..10.
    std::int64_t lowest_k, highest_k;
    std::uint64_t draws;  // RandomBelow(0) draws nothing
};

class DealTest : public GameTest, public testing::WithParamInterface<DealCase> {};

// Every fraction is a*k over b*k with a, b in 1..10 and k in the level's range.
TEST_P(DealTest, SharesAFactorFromTheLevel) {
    const DealCase& c = GetParam();
    view.Put(TDisplayField::Level, c.level);
    view.Put(TDisplayField::Money, "17");
    SeedGenerator(99);
    for (int i = 0; i < 2000; ++i) {
        view.ClearJournal();
        const std::uint64_t before = DrawCount();
        game.NewFraction();
        ASSERT_EQ(DrawCount() - before, c.draws);
        ASSERT_EQ(view.Effects().size(), 2u);
        const std::int64_t n = TextToInt(Text(TDisplayField::Numerator));
        const std::int64_t m = TextToInt(Text(TDisplayField::Denominator));
        bool found = false;
        // Recovers a from the products: 12/18 at level 10 fails for a = 1, since k = 12 is out of
        // range, and passes for a = 2 with k = 6 and b = 3. The range test has to come before m %
        // k: it keeps k at 2 or more, so the remainder cannot divide by zero.
        for (std::int64_t a = 1; a <= 10 && !found; ++a) {
            if (n % a != 0) continue;
            const std::int64_t k = n / a;
            found = k >= c.lowest_k && k <= c.highest_k && m % k == 0 && m / k >= 1 && m / k <= 10;
        }
        ASSERT_TRUE(found) << Fraction();
    }
    EXPECT_EQ(Text(TDisplayField::Money), "17");
}

// Levels below 1 still deal, because a negative bound counts by its size: level -5 gives bound -6,
// draws 0..5 and k in 2..7. Level 0 gives bound -1, which spends a draw that can only be 0, while
// level 1 gives bound 0 and spends none for k.
INSTANTIATE_TEST_SUITE_P(Table, DealTest,
                         testing::Values(DealCase{"level_10", "10", 2, 10, 3}, DealCase{"level_65", "65", 2, 65, 3},
                                         DealCase{"level_1_always_2", "1", 2, 2, 2},
                                         DealCase{"level_0_always_2", "0", 2, 2, 3}, DealCase{"level_2", "2", 2, 2, 3},
                                         DealCase{"negative_level", "-5", 2, 7, 3},
                                         DealCase{"hex_level", "$14", 2, 20, 3},
                                         DealCase{"blank_before_level", "  30", 2, 30, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, HugeLevelsWrapInsteadOfOverflowing) {
    // 214748365 is the lowest positive level whose products can leave 32 bits: times 10 it is
    // 2147483650, three past the top. For -2147483648 taking away 1 already wraps, to 2147483647.
    for (const char* level : {"2147483647", "-2147483648", "-2147483647", "214748365"}) {
        SCOPED_TRACE(level);
        view.Put(TDisplayField::Level, level);
        for (int i = 0; i < 200; ++i) {
            game.NewFraction();
            // Every result is still a number text.
            EXPECT_EQ(IntToText(TextToInt(Text(TDisplayField::Numerator))), Text(TDisplayField::Numerator));
            EXPECT_EQ(IntToText(TextToInt(Text(TDisplayField::Denominator))), Text(TDisplayField::Denominator));
        }
    }
}

// The draws for a and b come before the level is read, so a refusal has already used two of them.
// Nothing has been written by then, and the old fraction and money stay on display.
TEST_F(GameTest, RefusedLevelSpendsTwoDrawsAndChangesNothing) {
    Deal("12", "18", "5");
    view.Put(TDisplayField::Level, "1 0");
    const std::uint64_t before = DrawCount();
    try {
        game.NewFraction();
        FAIL() << "dealt with a bad level";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "''1 0'' is not a valid integer value");
    }
    EXPECT_EQ(DrawCount() - before, 2u);
    EXPECT_TRUE(view.Effects().empty());
    EXPECT_EQ(Fraction(), "12/18");
    EXPECT_EQ(Text(TDisplayField::Money), "5");
}

struct HintCase {
    const char* name;
    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
    std::string numerator, denominator, money;
    std::string message, money_after;
};

class HintTest : public GameTest, public testing::WithParamInterface<HintCase> {};

// A hint costs 3 whatever it finds, even when it only reports an irreducible fraction. Comparing
// the whole journal also rules out extra writes.
TEST_P(HintTest, ShowsTheSmallestCommonDivisorThenCharges) {
    const HintCase& c = GetParam();
    Deal(c.numerator, c.denominator, c.money);
    game.GiveHint();
    // The message comes first: the money changes only once the box is closed.
    EXPECT_EQ(view.Effects(), (Journal{MessageShown{c.message}, TextWritten{TDisplayField::Money, c.money_after}}));
    EXPECT_EQ(Fraction(), c.numerator + "/" + c.denominator);
}

// The smallest divisor is shown: 12/18 gives 2, not 6. Since 0 is divisible by any of them, 0/7
// gives 7. The search has an upper bound: 67 is still found for 134/201, but 1346 and 2019 share
// only 673 and count as irreducible. Money wraps here too, -2147483647 - 3 becoming 2147483646.
INSTANTIATE_TEST_SUITE_P(
    Table, HintTest,
    testing::Values(HintCase{"start_shows_2", "0", "0", "0", "2", "-3"},
                    HintCase{"irreducible", "2", "3", "10", "Дробь несократима.", "7"},
                    HintCase{"zero_over_7", "0", "7", "0", "7", "-3"},
                    HintCase{"smallest_not_largest", "12", "18", "0", "2", "-3"},
                    HintCase{"prime_factor_61", "122", "183", "3", "61", "0"},
                    HintCase{"factor_above_listed_levels", "134", "201", "0", "67", "-3"},
                    HintCase{"factor_above_bound", "1346", "2019", "0", "Дробь несократима.", "-3"},
                    HintCase{"composite_only_prime_shown", "49", "91", "1", "7", "-2"},
                    HintCase{"money_wraps", "2", "3", "-2147483647", "Дробь несократима.", "2147483646"}),
    [](const auto& info) { return std::string(info.param.name); });

// A car's price as the rules' catalogue gives it: a changed price changes the
// cases with it, and each case keeps its meaning (one short, exactly enough).
std::int64_t Price(TCar car) { return OfferOf(car).price; }

// The shop in its order, charging the prices its labels state, each label
// ending in its own price.
TEST(CarCatalogueTest, ChargesTheStatedPrices) {
    ASSERT_EQ(CarCatalogue.size(), StatedCars.size());
    for (std::size_t i = 0; i < StatedCars.size(); ++i) {
        const TStatedCar& stated = StatedCars[i];
        SCOPED_TRACE(stated.label);
        EXPECT_EQ(CarCatalogue[i].car, stated.car);
        EXPECT_EQ(CarCatalogue[i].price, stated.price);
        EXPECT_TRUE(std::string(stated.label).ends_with(" - " + std::to_string(stated.price)));
    }
}

struct BuyStep {
    TCar car;
    std::int64_t money_after;
    std::optional<TCar> upper, lower;  // what each slot shows after the step, {} while empty
    bool refused;
};

struct BuyCase {
    const char* name;
    friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }
    std::int64_t money;
    std::vector<BuyStep> steps;
};

class BuyTest : public GameTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, SellsForThePriceOrRefuses) {
    const BuyCase& c = GetParam();
    view.Put(TDisplayField::Money, std::to_string(c.money));
    for (const BuyStep& step : c.steps) {
        SCOPED_TRACE(Printed(step.car));
        view.ClearJournal();
        game.BuyCar(step.car);
        EXPECT_EQ(Text(TDisplayField::Money), std::to_string(step.money_after));
        EXPECT_EQ(view.GarageShows(TGarageSlot::UpperSlot), step.upper);
        EXPECT_EQ(view.GarageShows(TGarageSlot::LowerSlot), step.lower);
        // A refusal is checked against the full journal of this step, which rules out a money or
        // garage write; a sale is checked here only for showing no message.
        if (step.refused)
            EXPECT_EQ(view.Effects(), Journal{MessageShown{"Недостаточно маней."}});
        else
            EXPECT_EQ(view.Messages(), Lines{});
    }
}

using enum TCar;
// Money equal to the price is enough and leaves 0; one less is refused. A slot shows one car, so
// the Zhiguli replaces the Mercedes in the upper slot, while the Zaporozhets in the lower one
// stays when the Bugatti arrives. A car already shown can be bought again at full price, as the
// Bentley is.
INSTANTIATE_TEST_SUITE_P(
    Table, BuyTest,
    testing::Values(
        BuyCase{"zaporozhets_one_short", Price(Zaporozhets) - 1, {{Zaporozhets, Price(Zaporozhets) - 1, {}, {}, true}}},
        BuyCase{"zaporozhets_exact", Price(Zaporozhets), {{Zaporozhets, 0, {}, Zaporozhets, false}}},
        BuyCase{"mercedes_then_zhiguli",
                Price(Mercedes) + Price(Zhiguli) + 400,
                {{Mercedes, Price(Zhiguli) + 400, Mercedes, {}, false}, {Zhiguli, 400, Zhiguli, {}, false}}},
        BuyCase{"negative_money_refused", -5, {{Zaporozhets, -5, {}, {}, true}, {Zhiguli, -5, {}, {}, true}}},
        BuyCase{"bugatti_keeps_lower_slot",
                Price(Zaporozhets) + Price(Bugatti),
                {{Zaporozhets, Price(Bugatti), {}, Zaporozhets, false}, {Bugatti, 0, Bugatti, Zaporozhets, false}}},
        BuyCase{"bmw_one_short", Price(Bmw) - 1, {{Bmw, Price(Bmw) - 1, {}, {}, true}}},
        BuyCase{"bmw_exact", Price(Bmw), {{Bmw, 0, Bmw, {}, false}}},
        BuyCase{"bentley_twice",
                2 * Price(Bentley),
                {{Bentley, Price(Bentley), Bentley, {}, false},
                 {Bentley, 0, Bentley, {}, false},
                 {Bentley, 0, Bentley, {}, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, PurchaseWritesMoneyBeforeTheGarage) {
    view.Put(TDisplayField::Money, std::to_string(Price(TCar::Zhiguli)));
    game.BuyCar(TCar::Zhiguli);
    EXPECT_EQ(view.Effects(),
              (Journal{TextWritten{TDisplayField::Money, "0"}, CarShown{TGarageSlot::UpperSlot, TCar::Zhiguli}}));
}

// The player's usual first minutes: deal 12/18, pick 2 and 3, ask for a hint,
// try to buy the Zaporozhets.
TEST_F(GameTest, TypicalRoad) {
    // Has to follow the StartGame in SetUp, which would otherwise seed over it. Each pair is a
    // bound and the draw wanted from it: a and b are the draw plus 1, k is the draw plus 2.
    SeedForDraws({{10, 1}, {10, 2}, {9, 4}});  // a = 2, b = 3, k = 6 within level 10
    game.NewFraction();
    EXPECT_EQ(Fraction(), "12/18");
    game.PickDivisor(CellOf(2).col, CellOf(2).row);
    EXPECT_EQ(Fraction(), "6/9");
    EXPECT_EQ(Text(TDisplayField::Money), "2");
    game.PickDivisor(CellOf(3).col, CellOf(3).row);
    EXPECT_EQ(Fraction(), "2/3");
    EXPECT_EQ(Text(TDisplayField::Money), "5");
    game.GiveHint();
    EXPECT_EQ(Text(TDisplayField::Money), "2");
    game.BuyCar(TCar::Zaporozhets);
    EXPECT_EQ(Text(TDisplayField::Money), "2");
    using enum TDisplayField;
    // The journal has not been cleared since the start, so this covers the whole session. Neither
    // the deal nor the refused purchase adds a money write.
    EXPECT_EQ(view.Effects(), (Journal{
                                  TextWritten{Numerator, "12"},
                                  TextWritten{Denominator, "18"},
                                  TextWritten{Numerator, "6"},
                                  TextWritten{Denominator, "9"},
                                  TextWritten{Money, "2"},
                                  TextWritten{Numerator, "2"},
                                  TextWritten{Denominator, "3"},
                                  TextWritten{Money, "5"},
                                  MessageShown{"Дробь несократима."},
                                  TextWritten{Money, "2"},
                                  MessageShown{"Недостаточно маней."},
                              }));
}

}  // namespace
