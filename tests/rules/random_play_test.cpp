#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "checked_play.h"
#include "memory_view.h"

namespace {

// Choices from a seeded generator, weighted as a player might act: mostly
// picks, and now and then a jump of the money, so that wrapping at both ends
// gets played too while most purchases meet money the play earned.
class RandomChoices : public PlayChoices {
public:
    explicit RandomChoices(std::uint32_t seed) : rng_(seed) {}

    PlayAction Action() override {
        if (rng_() % 500 == 0) return PlayAction::SetMoney;
        static constexpr PlayAction actions[] = {PlayAction::Deal, PlayAction::Pick, PlayAction::Pick, PlayAction::Hint,
                                                 PlayAction::Buy};
        return actions[rng_() % std::size(actions)];
    }
    std::uint8_t Byte() override { return static_cast<std::uint8_t>(rng_()); }
    std::uint32_t Word() override { return static_cast<std::uint32_t>(rng_()); }

private:
    std::mt19937 rng_;
};

// Many thousands of actions in random order, each checked against its rule.
TEST(RandomPlay, EveryActionKeepsItsRule) {
    const char* replay = std::getenv("DROBI_RANDOM_PLAY_SEED");
    const std::uint32_t seed = replay ? static_cast<std::uint32_t>(std::stoul(replay)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", replay with DROBI_RANDOM_PLAY_SEED=" + std::to_string(seed));
    RandomChoices choices(seed);
    CheckedPlay play;
    const std::uint64_t drawSeed = std::uint64_t{choices.Word()} << 32;
    ASSERT_EQ(play.Start(drawSeed | choices.Word()), "") << "effects:\n" << Listed(play.LastEffects());
    for (int step = 0; step < 20000; ++step) {
        ASSERT_EQ(play.Step(choices), "") << "step " << step << ", effects:\n" << Listed(play.LastEffects());
    }
}

}  // namespace
