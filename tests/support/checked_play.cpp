#include "checked_play.h"

#include <cstdio>
#include <initializer_list>
#include <optional>

#include "exception.h"
#include "number_reference.h"
#include "random.h"

namespace {

std::string FirstOf(std::initializer_list<std::string> checks) {
    for (const std::string& broken : checks) {
        if (!broken.empty()) return broken;
    }
    return "";
}

// A typed text in quotes, its blanks, control bytes and UTF-8 escaped so that a report shows them.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            quoted.push_back(static_cast<char>(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            quoted += hex;
        }
    }
    return quoted + "\"";
}

std::string LevelText(PlayChoices& choices) {
    const std::uint8_t choice = choices.Byte();
    switch (choice % 4) {
        case 0: return reference::CanonicalText(ListedLevels[(choice / 4) % ListedLevels.size()]);
        case 1: return std::string(AwkwardLevels[(choice / 4) % std::size(AwkwardLevels)]);
        case 2: return reference::CanonicalText(static_cast<std::int32_t>(choices.Word()));
        default: {
            std::string typed;
            for (int length = choices.Byte() % 16; length > 0; --length)
                typed.push_back(static_cast<char>(choices.Byte()));
            return typed;
        }
    }
}

// The displays and the board read back the same under the second reading of number texts, in the one form the
// game writes.
std::string ReadsBack(const MemoryView& view) {
    for (TDisplayField field : {TDisplayField::Numerator, TDisplayField::Denominator, TDisplayField::Money}) {
        const std::string text = view.ReadText(field);
        const std::optional<std::int32_t> value = reference::ParseNumber(text);
        if (!value || reference::CanonicalText(*value) != text)
            return Printed(field) + " is no number text as the game writes them: " + Quoted(text);
    }
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (view.CellText(col, row) != reference::CanonicalText(DivisorBoard.At(col, row)))
                return "the cell at column " + std::to_string(col) + ", row " + std::to_string(row) + " changed to " +
                       Quoted(view.CellText(col, row));
        }
    }
    return "";
}

std::string DrawsSpent(std::uint64_t spent, std::uint64_t expected) {
    if (spent == expected) return "";
    return "spent " + std::to_string(spent) + " draws, expected " + std::to_string(expected);
}

}  // namespace

PlayAction ScriptChoices::Action() {
    static constexpr PlayAction opcodes[] = {PlayAction::Deal, PlayAction::Deal,    PlayAction::Pick,
                                             PlayAction::Pick, PlayAction::Pick,    PlayAction::Hint,
                                             PlayAction::Buy,  PlayAction::SetMoney};
    return opcodes[Byte() % std::size(opcodes)];
}

std::uint32_t ScriptChoices::Word() {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= std::uint32_t{Byte()} << (8 * i);
    return word;
}

std::uint64_t ScriptChoices::Seed() {
    const std::uint64_t low = Word();
    return low | std::uint64_t{Word()} << 32;
}

std::string CheckedPlay::Start(std::uint64_t drawSeed) {
    game_.StartGame();
    SeedGenerator(drawSeed);
    return FirstOf({checker_.Started(SeenAfter(view_, SeenBefore(view_))), ReadsBack(view_)});
}

PlayedStep CheckedPlay::Step(PlayChoices& choices) {
    PlayedStep step;
    switch (choices.Action()) {
        case PlayAction::Deal: step = Deal(LevelText(choices)); break;
        case PlayAction::Pick: {
            const std::uint8_t cell = choices.Byte();
            step = Pick(cell % BoardSize, (cell / BoardSize) % BoardSize);
            break;
        }
        case PlayAction::Hint: step = Hint(); break;
        case PlayAction::Buy: step = Buy(CarCatalogue[choices.Byte() % CarCatalogue.size()].car); break;
        case PlayAction::SetMoney: step = SetMoney(static_cast<std::int32_t>(choices.Word())); break;
    }
    if (step.broken.empty()) step.broken = ReadsBack(view_);
    return step;
}

PlayedStep CheckedPlay::Deal(const std::string& level) {
    view_.Put(TDisplayField::Level, level);
    const SeenGame before = SeenBefore(view_);
    const std::uint64_t draws = DrawCount();
    const std::optional<std::int32_t> value = reference::ParseNumber(level);
    std::optional<std::string> refusal;
    try {
        game_.NewFraction();
    } catch (const EConvertError& error) {
        refusal = error.Message();
    }
    const std::uint64_t spent = DrawCount() - draws;
    const SeenGame after = SeenAfter(view_, before);
    PlayedStep step{"a deal at level " + Quoted(level), ""};
    if (refusal && value) {
        step.broken = "the level was refused though it reads as " + std::to_string(*value);
    } else if (refusal) {
        step.broken = FirstOf({*refusal == reference::RefusalMessage(level) ? "" : "the refusal says " + *refusal,
                               checker_.RefusedDeal(before, after), DrawsSpent(spent, 2)});
    } else if (!value) {
        step.broken = "the level was dealt at, though it is no number";
    } else {
        // Two draws for the numbers a and b, one for k unless level 1 leaves no choice.
        step.broken = FirstOf({checker_.Deal(before, after, *value), DrawsSpent(spent, *value == 1 ? 2 : 3)});
    }
    return step;
}

PlayedStep CheckedPlay::Pick(int col, int row) {
    const SeenGame before = SeenBefore(view_);
    game_.PickDivisor(col, row);
    return {"a pick of " + std::to_string(DivisorBoard.At(col, row)),
            checker_.Pick(before, SeenAfter(view_, before), col, row)};
}

PlayedStep CheckedPlay::Hint() {
    const SeenGame before = SeenBefore(view_);
    game_.GiveHint();
    return {"a hint", checker_.Hint(before, SeenAfter(view_, before))};
}

PlayedStep CheckedPlay::Buy(TCar car) {
    const SeenGame before = SeenBefore(view_);
    game_.BuyCar(car);
    return {"a purchase of " + Printed(car), checker_.Purchase(before, SeenAfter(view_, before), car)};
}

PlayedStep CheckedPlay::SetMoney(std::int32_t money) {
    // Not an action of the player: a jump that lets a short game reach the ends of the money's range.
    view_.ClearJournal();
    view_.Put(TDisplayField::Money, reference::CanonicalText(money));
    return {"money set to " + std::to_string(money), ""};
}
