#pragma once

// One game on the in-memory view, played from a stream of choices and checked
// after every action: the random play draws its choices from a seeded
// generator, the game fuzzer reads them from its input.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fraction_game.h"
#include "memory_view.h"
#include "rule_checker.h"

// What a player may type into the level box: junk, blanks, non-ASCII digits,
// the 32-bit ends and the levels just below and above where a deal could wrap.
inline constexpr std::string_view AwkwardLevels[] = {
    "",           " ",           "+",           "-",           "$",          "x",
    "X",          "0x",          "0X",          "1 0",         "abc",        "\t5",
    "5 ",         " 65",         "+65",         "00065",       "десять",     "\xEF\xBC\x91",
    "\xD9\xA1",   "\xDB\xB5",    "1",           "0",           "-0",         "-1",
    "2",          "-65",         "$41",         "0X41",        "2147483647", "-2147483648",
    "2147483648", "-2147483649", "-2147483647", "$FFFFFFFF",   "-$FFFFFFFF", "x7fffffff",
    "$80000000",  "-$80000000",  "$80000001",   "$100000000",  "214748364",  "214748365",
    "-214748363", "-214748364",  "1073741825",  "-1073741823",
};
// A deal chooses among them with six bits of a byte.
static_assert(std::size(AwkwardLevels) <= 64, "a deal reaches every awkward level");

enum class PlayAction { Deal, Pick, Hint, Buy, SetMoney };

// Where a game's choices come from. Operands are bytes and 32-bit words
// whatever the source, so a script and a generator play the same moves:
//   Deal      one byte picks the level text: kind = byte % 4
//             0 a listed level, 1 an awkward text from AwkwardLevels,
//             2 any 32-bit number (one more word), 3 raw typed bytes
//             (one length byte % 16, then that many bytes)
//   Pick      one byte b: column b % 5, row (b / 5) % 5
//   Hint      nothing
//   Buy       one byte % 6 is the car in shop order
//   SetMoney  one word, the new money
class PlayChoices {
public:
    virtual ~PlayChoices() = default;
    virtual PlayAction Action() = 0;
    virtual std::uint8_t Byte() = 0;
    virtual std::uint32_t Word() = 0;
};

// A fuzzer's input read as a game: 8 bytes of seed for the draws
// (little-endian), then actions, one opcode byte each, taken modulo 8:
// 0 and 1 deal, 2 to 4 pick, 5 hint, 6 buy, 7 set the money; each followed by
// its operands, a word as 4 bytes little-endian. A missing byte reads as zero.
class ScriptChoices : public PlayChoices {
public:
    ScriptChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    std::uint64_t Seed();

    PlayAction Action() override;
    std::uint8_t Byte() override { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Word() override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A game on a MemoryView. After each action the rule checker judges what the
// player saw, and what only this view shows is checked besides: the draws an
// action spent, the level's reading by a second parser (number_reference.h),
// and the displays and board in the one form the game writes.
class CheckedPlay {
public:
    // Starts the game, then seeds the draws (the start seeds them from the
    // clock), so that a seed plays the same game again. Returns the rule broken.
    std::string Start(std::uint64_t drawSeed);
    // Plays one action and returns the rule it broke, told with the action, or "" when it kept them all.
    std::string Step(PlayChoices& choices);
    // What the last step did to the view, for a failure report.
    const Journal& LastEffects() const { return view_.Effects(); }

private:
    std::string Deal(const std::string& level);
    std::string Pick(int col, int row);
    std::string Hint();
    std::string Buy(TCar car);
    std::string SetMoney(std::int32_t money);
    // The checker's ruling if it found a rule broken, else the first of this view's own checks that failed, the
    // reading back of the displays and the board last.
    std::string Verdict(const std::string& action, const std::string& ruled,
                        std::initializer_list<std::string> own) const;

    MemoryView view_;
    TFractionGame game_{view_};
    RuleChecker checker_;
};
