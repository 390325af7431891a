/*
 * Plays one action at a time on a game and returns the first broken rule as text, or an empty
 * string. Step turns choices into an action with its operands; for a player's action, the matching
 * method snapshots the view, calls the game, snapshots again and hands both to the rule checker.
 * Verdict then joins the checker's ruling with the checks made here, which read the displays back
 * through a second number parser.
 */
#include "checked_play.h"

#include <initializer_list>
#include <optional>

#include "exception.h"
#include "number_reference.h"
#include "quoted.h"
#include "random.h"

namespace {

std::string FirstOf(std::initializer_list<std::string> checks) {
    for (const std::string& broken : checks) {
        if (!broken.empty()) return broken;
    }
    return "";
}

std::string LevelText(PlayChoices& choices) {
    // One byte gives both kind and index: 9 has kind 9 % 4 = 1 and index 9 / 4 = 2, the third
    // awkward text. Indexes run to 63, so the modulo wraps those past a list's end.
    const std::uint8_t choice = choices.Byte();
    switch (choice % 4) {
        case 0: return reference::CanonicalText(ListedLevels[(choice / 4) % ListedLevels.size()]);
        case 1: return std::string(AwkwardLevels[(choice / 4) % std::size(AwkwardLevels)]);
        case 2: return reference::CanonicalText(static_cast<std::int32_t>(choices.Word()));
        default: {
            std::string typed;
            // Any byte may come up, a zero or half a UTF-8 character included, and length 0 gives
            // an empty level.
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
        // Parsing alone is not enough: 007 reads as 7 but is not the form the game writes. Level
        // is left out of the loop because it holds what was typed, junk included.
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
    // An entry's place is its opcode, so reordering the table changes the game an existing script
    // plays. Past the end of the input Byte gives 0, which deals.
    return opcodes[Byte() % std::size(opcodes)];
}

std::uint32_t ScriptChoices::Word() {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= std::uint32_t{Byte()} << (8 * i);
    return word;
}

std::uint64_t ScriptChoices::Seed() {
    // Read in a statement of its own: the operands of | may be evaluated in either order, and the
    // low word comes first in the input.
    const std::uint64_t low = Word();
    return low | std::uint64_t{Word()} << 32;
}

std::string CheckedPlay::Start(std::uint64_t drawSeed) {
    game_.StartGame();
    SeedGenerator(drawSeed);
    return Verdict("the start", checker_.Started(SeenAfter(view_, SeenBefore(view_))), {});
}

std::string CheckedPlay::Step(PlayChoices& choices) {
    switch (choices.Action()) {
        case PlayAction::Deal: return Deal(LevelText(choices));
        case PlayAction::Pick: {
            const std::uint8_t cell = choices.Byte();
            // Cell 13 is column 3, row 2. The second modulo is needed because a byte reaches 255,
            // and 255 / 5 = 51 is off the board.
            return Pick(cell % BoardSize, (cell / BoardSize) % BoardSize);
        }
        case PlayAction::Hint: return Hint();
        case PlayAction::Buy: return Buy(CarCatalogue[choices.Byte() % CarCatalogue.size()].car);
        case PlayAction::SetMoney: return SetMoney(static_cast<std::int32_t>(choices.Word()));
    }
    return "no such action";
}

std::string CheckedPlay::Verdict(const std::string& action, const std::string& ruled,
                                 std::initializer_list<std::string> own) const {
    // The checker's ruling is returned as it stands; the action's name is put only before failures
    // found here.
    if (!ruled.empty()) return ruled;
    const std::string broken = FirstOf({FirstOf(own), ReadsBack(view_)});
    return broken.empty() ? "" : action + ": " + broken;
}

std::string CheckedPlay::Deal(const std::string& level) {
    // Put before the snapshot, so that the new level is not taken for something the deal did.
    view_.Put(TDisplayField::Level, level);
    const SeenGame before = SeenBefore(view_);
    const std::uint64_t draws = DrawCount();
    // The second parser decides whether the deal should go through. Refusing a level it can read,
    // or dealing at one it cannot, is a failure in itself, and both are settled before value is
    // used for the rule check.
    const std::optional<std::int32_t> value = reference::ParseNumber(level);
    std::optional<std::string> refusal;
    try {
        game_.NewFraction();
    } catch (const EConvertError& error) {
        refusal = error.Message();
    }
    const std::uint64_t spent = DrawCount() - draws;
    const SeenGame after = SeenAfter(view_, before);
    const std::string action = "a deal at level " + Quoted(level);
    if (refusal && value) return Verdict(action, "", {"refused, though the level reads as " + std::to_string(*value)});
    if (refusal) {
        return Verdict(
            action, checker_.RefusedDeal(before, after),
            {*refusal == reference::RefusalMessage(level) ? "" : "the refusal says " + *refusal, DrawsSpent(spent, 2)});
    }
    if (!value) return Verdict(action, "", {"dealt, though the level is no number"});
    // Two draws for the numbers a and b, one for k unless level 1 leaves no choice.
    return Verdict(action, checker_.Deal(before, after, *value), {DrawsSpent(spent, *value == 1 ? 2 : 3)});
}

std::string CheckedPlay::Pick(int col, int row) {
    const SeenGame before = SeenBefore(view_);
    game_.PickDivisor(col, row);
    return Verdict("a pick of " + std::to_string(DivisorBoard.At(col, row)),
                   checker_.Pick(before, SeenAfter(view_, before), col, row), {});
}

std::string CheckedPlay::Hint() {
    const SeenGame before = SeenBefore(view_);
    game_.GiveHint();
    return Verdict("a hint", checker_.Hint(before, SeenAfter(view_, before)), {});
}

std::string CheckedPlay::Buy(TCar car) {
    const SeenGame before = SeenBefore(view_);
    game_.BuyCar(car);
    return Verdict("a purchase of " + Printed(car), checker_.Purchase(before, SeenAfter(view_, before), car), {});
}

std::string CheckedPlay::SetMoney(std::int32_t money) {
    // Not an action of the player: a jump that lets a short game reach the ends of the money's range.
    view_.ClearJournal();
    // ReadsBack accepts money only in canonical form, so the jump has to be written that way.
    view_.Put(TDisplayField::Money, reference::CanonicalText(money));
    return Verdict("the money set to " + std::to_string(money), "", {});
}
