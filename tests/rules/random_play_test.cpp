#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "exception.h"
#include "fraction_game.h"
#include "memory_view.h"
#include "number_text.h"
#include "rule_checker.h"

namespace {

std::string RandomLevel(std::mt19937& rng) {
    static const char* const odd[] = {"",           " ",         "-",          "$",         "0x",         "1 0",
                                      "abc",        "\t5",       "десять",     "\uFF11",    "2147483647", "-2147483648",
                                      "2147483648", "$FFFFFFFF", "-$FFFFFFFF", "x7fffffff", "1",          "0",
                                      "-1",         "-65",       "00065",      "214748365"};
    switch (rng() % 4) {
        case 0: return IntToText(ListedLevels[rng() % ListedLevels.size()]);
        case 1: return odd[rng() % std::size(odd)];
        case 2: return std::to_string(static_cast<std::int32_t>(rng()));
        default: {
            std::string junk;
            for (unsigned i = rng() % 6; i > 0; --i) junk += static_cast<char>(rng() % 128);
            return junk;
        }
    }
}

// Many thousands of actions in random order, each checked against its rule.
TEST(RandomPlay, EveryActionKeepsItsRule) {
    // DROBI_RANDOM_PLAY_SEED plays a failed game again.
    const char* replay = std::getenv("DROBI_RANDOM_PLAY_SEED");
    const std::uint32_t seed = replay ? static_cast<std::uint32_t>(std::stoul(replay)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    MemoryView view;
    TFractionGame game(view);
    RuleChecker checker;
    game.StartGame();
    ASSERT_EQ(checker.Started(SeenAfter(view, SeenBefore(view))), "");

    for (int step = 0; step < 20000; ++step) {
        const unsigned action = rng() % 5;
        if (action == 0) view.Put(TDisplayField::Level, RandomLevel(rng));
        const SeenGame before = SeenBefore(view);
        std::string broken;
        switch (action) {
            case 0: {
                bool refused = false;
                try {
                    game.NewFraction();
                } catch (const EConvertError&) {
                    refused = true;
                }
                const SeenGame after = SeenAfter(view, before);
                broken =
                    refused ? checker.RefusedDeal(before, after) : checker.Deal(before, after, TextToInt(before.level));
                break;
            }
            case 1:
            case 2: {
                const int col = static_cast<int>(rng() % BoardSize), row = static_cast<int>(rng() % BoardSize);
                game.PickDivisor(col, row);
                broken = checker.Pick(before, SeenAfter(view, before), col, row);
                break;
            }
            case 3: {
                game.GiveHint();
                broken = checker.Hint(before, SeenAfter(view, before));
                break;
            }
            default: {
                const TCar car = CarCatalogue[rng() % CarCatalogue.size()].car;
                game.BuyCar(car);
                broken = checker.Purchase(before, SeenAfter(view, before), car);
                break;
            }
        }
        ASSERT_EQ(broken, "") << "step " << step;
        // Money sometimes jumps so that wrapping at both ends gets played too.
        if (rng() % 500 == 0) view.Put(TDisplayField::Money, IntToText(static_cast<std::int32_t>(rng())));
    }
}

}  // namespace
