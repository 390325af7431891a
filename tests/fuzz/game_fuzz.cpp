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

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exception.h"
#include "fraction_game.h"
#include "memory_view.h"
#include "number_reference.h"
#include "number_text.h"
#include "random.h"

namespace {

// What a player may type into the level box: junk, blanks, non-ASCII digits,
// the 32-bit ends and the levels just below and above where a deal could wrap.
const char* const OddLevels[] = {
    "", " ", "+", "-", "$", "x", "X", "0x", "0X", "1 0", "abc", "\t5", "5 ", " 65", "+65", "00065",
    "десять", "\xEF\xBC\x91", "\xD9\xA1", "\xDB\xB5", "1", "0", "-0", "-1", "2", "-65", "$41", "0X41",
    "2147483647", "-2147483648", "2147483648", "-2147483649", "-2147483647", "$FFFFFFFF", "-$FFFFFFFF",
    "x7fffffff", "$80000000", "-$80000000", "$80000001", "$100000000", "214748364", "214748365",
    "-214748363", "-214748364", "1073741825", "-1073741823",
};

const std::string_view NotEnoughMoney = "Недостаточно маней.";
const std::string_view Irreducible = "Дробь несократима.";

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

std::int64_t Wrapped(std::int64_t n) {
    // Two's complement wrap done by hand, not with Wrap32.
    n %= 4294967296LL;
    if (n < -2147483648LL) n += 4294967296LL;
    if (n > 2147483647LL) n -= 4294967296LL;
    return n;
}

std::int64_t Abs(std::int64_t n) { return n < 0 ? -n : n; }

// The smallest common divisor above 1 a hint may name, or nullopt for "irreducible".
std::optional<std::int64_t> SmallestCommonDivisor(std::int64_t n, std::int64_t m) {
    const std::int64_t g = std::gcd(Abs(n), Abs(m));
    if (g == 0) return 2;  // 0/0: everything divides
    for (std::int64_t p = 2; p <= HintSearchBound && p * p <= g; ++p)
        if (g % p == 0) return p;
    if (g > 1 && g <= HintSearchBound) return g;  // g itself is prime
    return std::nullopt;
}

struct Snapshot {
    std::string numerator, denominator, money, level, upper, lower;
    explicit Snapshot(const MemoryView& view)
        : numerator(view.ReadText(TDisplayField::Numerator)),
          denominator(view.ReadText(TDisplayField::Denominator)),
          money(view.ReadText(TDisplayField::Money)),
          level(view.ReadText(TDisplayField::Level)),
          upper(view.GarageShows(TGarageSlot::UpperSlot)),
          lower(view.GarageShows(TGarageSlot::LowerSlot)) {}
    bool operator==(const Snapshot&) const = default;
};

std::int64_t Number(const MemoryView& view, TDisplayField field) {
    const std::string text = view.ReadText(field);
    const std::optional<std::int32_t> value = reference::ParseNumber(text);
    Require(value.has_value(), NameOf(field) + " holds no number: " + text, view);
    return *value;
}

// Every display the game writes must hold a number in the one form it writes.
void CheckDisplays(const MemoryView& view) {
    for (TDisplayField field : {TDisplayField::Numerator, TDisplayField::Denominator, TDisplayField::Money}) {
        const std::string text = view.ReadText(field);
        bool round_trip = false;
        try {
            round_trip = IntToText(TextToInt(text)) == text;
        } catch (const EConvertError&) {
        }
        Require(round_trip, NameOf(field) + " is not a number text: " + text, view);
    }
    // The board is laid once by StartGame and no later action may touch it.
    static const std::vector<std::string> board = [] {
        std::vector<std::string> texts;
        for (int col = 0; col < BoardSize; ++col)
            for (int row = 0; row < BoardSize; ++row) texts.push_back(reference::CanonicalText(DivisorBoard[row][col]));
        return texts;
    }();
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row)
            Require(view.CellText(col, row) == board[static_cast<std::size_t>(col * BoardSize + row)],
                    "cell changed: " + view.CellText(col, row), view);
}

// A listed-size deal is a*k over b*k with a, b in 1..10 and k in 2..top;
// when top is small enough nothing wraps and that shape can be checked.
void CheckDealtShape(std::int64_t level, const MemoryView& view) {
    const std::int64_t below = Wrapped(level - 1);
    const std::int64_t top = below == 0 ? 2 : Abs(below) + 1;
    if (top * 10 > 2147483647LL) return;
    const std::int64_t n = Number(view, TDisplayField::Numerator);
    const std::int64_t m = Number(view, TDisplayField::Denominator);
    Require(n > 0 && m > 0, "dealt a non-positive number", view);
    const std::int64_t g = std::gcd(n, m);
    for (std::int64_t j = 1; j <= 10; ++j) {
        if (g % j != 0) continue;
        const std::int64_t k = g / j;
        if (k >= 2 && k <= top && n / k <= 10 && m / k <= 10) return;
    }
    Broken("dealt fraction is not a*k/b*k with k in 2.." + std::to_string(top), view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    MemoryView view;
    TFractionGame game(view);
    StepName = "start";
    game.StartGame();
    SeedGenerator(script.Seed());  // after StartGame, which seeds from the clock
    CheckDisplays(view);

    // The value of the fraction as dealt; picks may only cancel common factors.
    std::int64_t dealt_n = Number(view, TDisplayField::Numerator);
    std::int64_t dealt_m = Number(view, TDisplayField::Denominator);

    for (int step = 0; !script.Done() && step < 4000; ++step) {
        const std::int64_t n = Number(view, TDisplayField::Numerator);
        const std::int64_t m = Number(view, TDisplayField::Denominator);
        const std::int64_t money = Number(view, TDisplayField::Money);
        view.ClearJournal();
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
            const Snapshot before(view);
            const std::uint64_t draws = DrawCount();
            const std::optional<std::int32_t> expected_level = reference::ParseNumber(level);
            try {
                game.NewFraction();
                Require(expected_level.has_value(), "a level that is no number was dealt", view);
            } catch (const EConvertError& error) {
                Require(!expected_level.has_value(), "a listed-form level was refused", view);
                Require(error.Message() == reference::RefusalMessage(level), "refusal says " + error.Message(), view);
                Require(view.Journal().empty() && Snapshot(view) == before, "a refused deal changed a text", view);
                Require(DrawCount() - draws == 2, "a refused deal spent " + std::to_string(DrawCount() - draws) +
                                                      " draws", view);
                CheckDisplays(view);
                continue;
            }
            Require(view.Journal().size() == 2 && view.Messages().empty(), "a deal did more than write two numbers",
                    view);
            Require(view.ReadText(TDisplayField::Money) == before.money, "a deal touched the money", view);
            Require(view.ReadText(TDisplayField::Level) == before.level, "a deal touched the level", view);
            // Two draws for the numbers a and b, one for k unless level 1 leaves no choice.
            const std::uint64_t spent = *expected_level == 1 ? 2 : 3;
            Require(DrawCount() - draws == spent, "a deal spent " + std::to_string(DrawCount() - draws) + " draws",
                    view);
            CheckDisplays(view);
            CheckDealtShape(*expected_level, view);
            dealt_n = Number(view, TDisplayField::Numerator);
            dealt_m = Number(view, TDisplayField::Denominator);
        } else if (op <= 4) {
            const std::uint8_t cell = script.Byte();
            const int col = cell % BoardSize, row = (cell / BoardSize) % BoardSize;
            const std::int64_t d = DivisorBoard[row][col];
            StepName += " pick " + std::to_string(d);
            const Snapshot before(view);
            game.PickDivisor(col, row);
            CheckDisplays(view);
            const bool divides = n % d == 0 && m % d == 0;
            Require(Number(view, TDisplayField::Money) == Wrapped(divides ? money + d : money - d),
                    "money moved wrongly", view);
            Require(Number(view, TDisplayField::Numerator) == (divides ? n / d : n), "numerator wrong", view);
            Require(Number(view, TDisplayField::Denominator) == (divides ? m / d : m), "denominator wrong", view);
            Require(view.Messages().empty() && view.Journal().size() == (divides ? 3u : 1u),
                    "a pick did something besides the numbers and the money", view);
            Require(view.ReadText(TDisplayField::Level) == before.level && view.GarageShows(TGarageSlot::UpperSlot) ==
                                                                               before.upper &&
                        view.GarageShows(TGarageSlot::LowerSlot) == before.lower,
                    "a pick touched the level or the garage", view);
            // Cross-multiplied in 64 bits: |n|, |m| <= 2^31, so no product overflows.
            Require(Number(view, TDisplayField::Numerator) * dealt_m ==
                        Number(view, TDisplayField::Denominator) * dealt_n,
                    "the fraction's value changed", view);
        } else if (op == 5) {
            StepName += " hint";
            const Snapshot before(view);
            game.GiveHint();
            CheckDisplays(view);
            const std::vector<std::string> messages = view.Messages();
            Require(messages.size() == 1, "a hint showed " + std::to_string(messages.size()) + " messages", view);
            const std::optional<std::int64_t> divisor = SmallestCommonDivisor(n, m);
            const std::string said = divisor ? std::to_string(*divisor) : std::string(Irreducible);
            Require(messages[0] == said, "hint said " + messages[0] + ", expected " + said, view);
            Require(view.Journal().size() == 2 && view.Journal()[0] == "message: " + said,
                    "the fee came before the message closed", view);
            Require(Number(view, TDisplayField::Money) == Wrapped(money - 3), "hint fee wrong", view);
            Snapshot after(view);
            after.money = before.money;
            Require(after == before, "a hint changed more than the money", view);
        } else if (op == 6) {
            const TCarOffer& offer = CarCatalogue[script.Byte() % CarCatalogue.size()];
            StepName += " buy " + NameOf(offer.car);
            const Snapshot before(view);
            game.BuyCar(offer.car);
            CheckDisplays(view);
            if (money < offer.price) {
                Require(view.Journal() == std::vector<std::string>{"message: " + std::string(NotEnoughMoney)},
                        "a refused purchase did not say only that money is short", view);
                Require(Snapshot(view) == before, "a refused purchase changed something", view);
            } else {
                Require(Number(view, TDisplayField::Money) == money - offer.price, "price not taken", view);
                Require(view.GarageShows(offer.slot) == NameOf(offer.car), "the car is not in its slot", view);
                Snapshot after(view);
                Require(after.numerator == before.numerator && after.denominator == before.denominator &&
                            after.level == before.level,
                        "a purchase touched the fraction or the level", view);
                const std::string& other = offer.slot == TGarageSlot::UpperSlot ? after.lower : after.upper;
                const std::string& other_before = offer.slot == TGarageSlot::UpperSlot ? before.lower : before.upper;
                Require(other == other_before, "a purchase emptied or filled the other slot", view);
                Require(view.Journal().size() == 2 && view.Messages().empty(), "a purchase did more than pay and park",
                        view);
            }
        } else {
            const std::int32_t jump = static_cast<std::int32_t>(script.Word());
            StepName += " money " + std::to_string(jump);
            view.Put(TDisplayField::Money, reference::CanonicalText(jump));
        }
    }
    return 0;
}
