// Plays a game from a script of bytes and checks each action's rule after it.
//
// Script: 8 bytes of seed (little-endian, missing bytes are zero), then
// actions, one opcode byte each (taken modulo 8) followed by its operands:
//   0, 1  deal; one byte picks the level text: kind = byte % 4
//         0 a listed level, 1 an awkward text from OddLevels,
//         2 any 32-bit number (4 more bytes), 3 raw typed bytes
//         (one length byte % 16, then that many bytes)
//   2..4  pick; one byte b: column b % 5, row (b / 5) % 5
//   5     hint
//   6     buy; one byte % 6 is the car in shop order
//   7     set the money to any 32-bit number (4 more bytes)
// A missing operand byte reads as zero.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "exception.h"
#include "fraction_game.h"
#include "memory_view.h"
#include "number_reference.h"
#include "number_text.h"
#include "random.h"
#include "rule_checker.h"

namespace {

// What a player may type into the level box: junk, blanks, non-ASCII digits,
// the 32-bit ends and the levels just below and above where a deal could wrap.
const char* const OddLevels[] = {
    "",           " ",           "+",           "-",           "$",          "x",
    "X",          "0x",          "0X",          "1 0",         "abc",        "\t5",
    "5 ",         " 65",         "+65",         "00065",       "десять",     "\xEF\xBC\x91",
    "\xD9\xA1",   "\xDB\xB5",    "1",           "0",           "-0",         "-1",
    "2",          "-65",         "$41",         "0X41",        "2147483647", "-2147483648",
    "2147483648", "-2147483649", "-2147483647", "$FFFFFFFF",   "-$FFFFFFFF", "x7fffffff",
    "$80000000",  "-$80000000",  "$80000001",   "$100000000",  "214748364",  "214748365",
    "-214748363", "-214748364",  "1073741825",  "-1073741823",
};

class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) word |= std::uint32_t{Byte()} << (8 * i);
        return word;
    }
    std::uint64_t Seed() { return Word() | std::uint64_t{Word()} << 32; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string StepName;  // the action being checked, for the failure report

[[noreturn]] void Broken(const std::string& what, const MemoryView& view) {
    std::fprintf(stderr, "RULE BROKEN at %s: %s\njournal:\n", StepName.c_str(), what.c_str());
    for (const std::string& line : view.Journal()) std::fprintf(stderr, "  %s\n", line.c_str());
    std::abort();
}

void Require(bool ok, const std::string& what, const MemoryView& view) {
    if (!ok) Broken(what, view);
}

void Require(const std::string& broken, const MemoryView& view) {
    if (!broken.empty()) Broken(broken, view);
}

// The displays and the board read back the same under the separate reading of number texts, in the one form
// the game writes.
void CheckAgainstReference(const MemoryView& view) {
    for (TDisplayField field : {TDisplayField::Numerator, TDisplayField::Denominator, TDisplayField::Money}) {
        const std::string text = view.ReadText(field);
        const std::optional<std::int32_t> value = reference::ParseNumber(text);
        Require(value && reference::CanonicalText(*value) == text, NameOf(field) + " is no canonical number: " + text,
                view);
    }
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            Require(view.CellText(col, row) == reference::CanonicalText(DivisorBoard[row][col]),
                    "cell changed: " + view.CellText(col, row), view);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    MemoryView view;
    TFractionGame game(view);
    RuleChecker checker;
    StepName = "start";
    game.StartGame();
    SeedGenerator(script.Seed());  // after StartGame, which seeds from the clock
    Require(checker.Started(SeenAfter(view, SeenBefore(view))), view);
    CheckAgainstReference(view);

    for (int step = 0; !script.Done() && step < 4000; ++step) {
        const std::uint8_t op = script.Byte() % 8;
        StepName = "step " + std::to_string(step) + " op " + std::to_string(op);

        if (op <= 1) {
            const std::uint8_t choice = script.Byte();
            std::string level;
            switch (choice % 4) {
                case 0: level = IntToText(ListedLevels[(choice / 4) % ListedLevels.size()]); break;
                case 1: level = OddLevels[(choice / 4) % std::size(OddLevels)]; break;
                case 2: level = IntToText(static_cast<std::int32_t>(script.Word())); break;
                default:
                    for (int length = script.Byte() % 16; length > 0; --length)
                        level.push_back(static_cast<char>(script.Byte()));
            }
            StepName += " deal level " + level;
            view.Put(TDisplayField::Level, level);
            const SeenGame before = SeenBefore(view);
            const std::uint64_t draws = DrawCount();
            const std::optional<std::int32_t> expected_level = reference::ParseNumber(level);
            try {
                game.NewFraction();
            } catch (const EConvertError& error) {
                Require(!expected_level.has_value(), "a listed-form level was refused", view);
                Require(error.Message() == reference::RefusalMessage(level), "refusal says " + error.Message(), view);
                Require(checker.RefusedDeal(before, SeenAfter(view, before)), view);
                Require(DrawCount() - draws == 2,
                        "a refused deal spent " + std::to_string(DrawCount() - draws) + " draws", view);
                CheckAgainstReference(view);
                continue;
            }
            Require(expected_level.has_value(), "a level that is no number was dealt", view);
            Require(checker.Deal(before, SeenAfter(view, before), *expected_level), view);
            // Two draws for the numbers a and b, one for k unless level 1 leaves no choice.
            const std::uint64_t spent = *expected_level == 1 ? 2 : 3;
            Require(DrawCount() - draws == spent, "a deal spent " + std::to_string(DrawCount() - draws) + " draws",
                    view);
        } else if (op <= 4) {
            const std::uint8_t cell = script.Byte();
            const int col = cell % BoardSize, row = (cell / BoardSize) % BoardSize;
            StepName += " pick " + std::to_string(DivisorBoard[row][col]);
            const SeenGame before = SeenBefore(view);
            game.PickDivisor(col, row);
            Require(checker.Pick(before, SeenAfter(view, before), col, row), view);
        } else if (op == 5) {
            StepName += " hint";
            const SeenGame before = SeenBefore(view);
            game.GiveHint();
            Require(checker.Hint(before, SeenAfter(view, before)), view);
        } else if (op == 6) {
            const TCar car = CarCatalogue[script.Byte() % CarCatalogue.size()].car;
            StepName += " buy " + NameOf(car);
            const SeenGame before = SeenBefore(view);
            game.BuyCar(car);
            Require(checker.Purchase(before, SeenAfter(view, before), car), view);
        } else {
            const std::int32_t jump = static_cast<std::int32_t>(script.Word());
            StepName += " money " + std::to_string(jump);
            view.Put(TDisplayField::Money, reference::CanonicalText(jump));
        }
        CheckAgainstReference(view);
    }
    return 0;
}
