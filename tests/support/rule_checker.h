#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fraction_game.h"

class MemoryView;

// A message as the player saw it, with the money display behind it while it was open.
struct ShownMessage {
    std::string text;
    std::string money;
    bool operator==(const ShownMessage&) const = default;
};

// What the player sees of the game at one moment, and what was shown since the last look. Each way of playing
// fills in what it can observe; the rules are checked on this alone.
struct SeenGame {
    std::string numerator, denominator, money, level;
    TBoardCells<std::string> cells;
    std::optional<TCar> upper, lower;  // the car each garage slot shows
    std::vector<ShownMessage> messages;
    // Texts written, messages shown and cars parked since the last look, where the view can count them: a write
    // of the same text is invisible on screen.
    std::optional<std::size_t> effects;
};

// The rules of every action, checked on what the player saw before and after it. Each check returns which rule
// the action broke, or "" when it kept them all. The checker remembers the last fraction dealt, whose value
// every later pick must keep.
class RuleChecker {
public:
    std::string Started(const SeenGame& after) const;
    // level: the value of the level text, as the caller reads it.
    std::string Deal(const SeenGame& before, const SeenGame& after, std::int32_t level);
    std::string RefusedDeal(const SeenGame& before, const SeenGame& after) const;
    std::string Pick(const SeenGame& before, const SeenGame& after, int col, int row) const;
    std::string Hint(const SeenGame& before, const SeenGame& after) const;
    std::string Purchase(const SeenGame& before, const SeenGame& after, TCar car) const;
    // Input that started no action may change the level text only.
    std::string NoAction(const SeenGame& before, const SeenGame& after) const;
    // One input that started several actions, not told apart: only what holds after any of them.
    std::string SeveralActions(const SeenGame& after, bool dealt);

private:
    std::string ValueKept(const SeenGame& after) const;

    std::int64_t dealtNumerator_ = 0;
    std::int64_t dealtDenominator_ = 0;
};

// A look at a MemoryView before an action; its journal is cleared, so the look after sees only the action's effects.
SeenGame SeenBefore(MemoryView& view);
SeenGame SeenAfter(const MemoryView& view, const SeenGame& before);
