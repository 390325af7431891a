#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <string>

#include "exception.h"
#include "fraction_game.h"
#include "memory_view.h"
#include "number_text.h"

namespace {

bool IsNumberText(const std::string& text) {
    try {
        return IntToText(TextToInt(text)) == text;
    } catch (const EConvertError&) {
        return false;
    }
}

std::string RandomLevel(std::mt19937& rng) {
    static const char* const listed[] = {"10", "20", "30", "40", "50", "65"};
    static const char* const odd[] = {"", " ", "-", "$", "0x", "1 0", "abc", "\t5", "десять", "\uFF11",
                                      "2147483647", "-2147483648", "2147483648", "$FFFFFFFF", "-$FFFFFFFF",
                                      "x7fffffff", "1", "0", "-1", "-65", "00065", "214748365"};
    switch (rng() % 4) {
        case 0: return listed[rng() % 6];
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
    game.StartGame();
    auto number = [&](TDisplayField field) { return std::int64_t{TextToInt(view.ReadText(field))}; };

    // The value n/m of the fraction as dealt, which picks must keep.
    std::int64_t dealt_n = 0, dealt_m = 0;
    for (int step = 0; step < 20000; ++step) {
        const std::int64_t n = number(TDisplayField::Numerator);
        const std::int64_t m = number(TDisplayField::Denominator);
        const std::int64_t money = number(TDisplayField::Money);
        view.ClearJournal();
        switch (rng() % 5) {
            case 0: {
                view.Put(TDisplayField::Level, RandomLevel(rng));
                try {
                    game.NewFraction();
                    dealt_n = number(TDisplayField::Numerator);
                    dealt_m = number(TDisplayField::Denominator);
                    ASSERT_EQ(number(TDisplayField::Money), money);
                } catch (const EConvertError&) {
                    ASSERT_TRUE(view.Journal().empty());
                }
                break;
            }
            case 1:
            case 2: {
                const int col = static_cast<int>(rng() % BoardSize), row = static_cast<int>(rng() % BoardSize);
                const std::int64_t d = DivisorBoard[row][col];
                game.PickDivisor(col, row);
                const bool divides = n % d == 0 && m % d == 0;
                ASSERT_EQ(number(TDisplayField::Money), Wrap32(divides ? money + d : money - d));
                ASSERT_EQ(number(TDisplayField::Numerator), divides ? n / d : n);
                ASSERT_EQ(number(TDisplayField::Denominator), divides ? m / d : m);
                // Cross-multiplied, the value of the fraction is unchanged.
                ASSERT_EQ(number(TDisplayField::Numerator) * dealt_m, number(TDisplayField::Denominator) * dealt_n);
                break;
            }
            case 3: {
                game.GiveHint();
                ASSERT_EQ(view.Messages().size(), 1u);
                ASSERT_EQ(number(TDisplayField::Money), Wrap32(money - HintFee));
                break;
            }
            default: {
                const TCarOffer& offer = CarCatalogue[rng() % CarCatalogue.size()];
                game.BuyCar(offer.car);
                ASSERT_EQ(number(TDisplayField::Money), money < offer.price ? money : money - offer.price);
                break;
            }
        }
        for (TDisplayField field : {TDisplayField::Numerator, TDisplayField::Denominator, TDisplayField::Money})
            ASSERT_TRUE(IsNumberText(view.ReadText(field))) << view.ReadText(field);
        // Money sometimes jumps so that wrapping at both ends gets played too.
        if (rng() % 500 == 0) view.Put(TDisplayField::Money, IntToText(static_cast<std::int32_t>(rng())));
    }
}

}  // namespace
