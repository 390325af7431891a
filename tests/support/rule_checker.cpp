/*
 * Judges one action by comparing two looks at the game. SeenBefore clears the journal and takes
 * the first look, the action runs, SeenAfter takes the second, and the matching RuleChecker method
 * receives both. Each method has Displays go first, then reports the first broken rule under the
 * name of the action. Deal and SeveralActions store the fraction that ValueKept later compares
 * against, so one checker must see the actions in the order they were played.
 */
#include "rule_checker.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <system_error>
#include <variant>

#include "fraction_game.h"
#include "memory_view.h"
#include "number_text.h"

namespace {

// Pairs a display's name for reports with a member pointer, so one check can read the same display
// from the look before and the look after.
struct Part {
    const char* name;
    std::string SeenGame::* text;
};

constexpr Part Numerator{"the numerator", &SeenGame::numerator};
constexpr Part Denominator{"the denominator", &SeenGame::denominator};
constexpr Part Money{"the money", &SeenGame::money};
constexpr Part Level{"the level", &SeenGame::level};

// The value of a number text as IntToText writes it, or nullopt for any other text, read without the game's
// own parser.
std::optional<std::int64_t> NumberIn(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12a" fails, as do an empty text and a number beyond 32
    // bits. Writing the value back refuses a second spelling, such as "007" where IntToText gives
    // "7".
    if (error != std::errc() || stop != end || IntToText(value) != text) return std::nullopt;
    return value;
}

// Only for texts that Displays has passed.
std::int64_t Number(const std::string& text) { return NumberIn(text).value_or(0); }

// The arguments are all evaluated before this runs, so the order decides only which failure is
// reported. That is why checks that use Number wait behind a separate test of Displays instead of
// standing beside it in one list.
std::string FirstOf(std::initializer_list<std::string> checks) {
    for (const std::string& broken : checks) {
        if (!broken.empty()) return broken;
    }
    return "";
}

// The displays hold number texts, and the board is as StartGame laid it: no later action writes a cell.
std::string Displays(const SeenGame& seen) {
    // The level is left out because it may hold a text that is no number, as it can when a deal is
    // refused.
    for (const Part& part : {Numerator, Denominator, Money}) {
        if (!NumberIn(seen.*part.text)) return std::string(part.name) + " holds no number text: " + seen.*part.text;
    }
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            const std::string& cell = seen.cells.At(col, row);
            if (cell != IntToText(DivisorBoard.At(col, row)))
                return "the cell at column " + std::to_string(col) + ", row " + std::to_string(row) + " holds " + cell;
        }
    }
    return "";
}

std::string Expect(const Part& part, const SeenGame& after, std::int64_t expected) {
    // An unreadable text gives nullopt, which equals no number, so it fails here too.
    if (NumberIn(after.*part.text) == expected) return "";
    return std::string(part.name) + " is " + after.*part.text + ", expected " + std::to_string(expected);
}

std::string Kept(const SeenGame& before, const SeenGame& after, std::initializer_list<Part> parts) {
    for (const Part& part : parts) {
        // Compares texts, not values, so a rewrite of the same number in another form counts as a
        // change.
        if (after.*part.text != before.*part.text)
            return std::string(part.name) + " changed from " + before.*part.text + " to " + after.*part.text;
    }
    return "";
}

const std::optional<TCar>& InSlot(const SeenGame& seen, TGarageSlot slot) {
    return slot == TGarageSlot::UpperSlot ? seen.upper : seen.lower;
}

std::string Shows(const SeenGame& after, TGarageSlot slot, const std::optional<TCar>& car) {
    const std::optional<TCar>& shown = InSlot(after, slot);
    // Two empty slots match; an empty slot never matches a car.
    if (shown == car) return "";
    auto named = [](const std::optional<TCar>& some) { return some ? Printed(*some) : std::string("nothing"); };
    return "the " + Printed(slot) + " shows " + named(shown) + ", expected " + named(car);
}

std::string KeptSlot(const SeenGame& before, const SeenGame& after, TGarageSlot slot) {
    return Shows(after, slot, InSlot(before, slot));
}

std::string KeptGarage(const SeenGame& before, const SeenGame& after) {
    return FirstOf({KeptSlot(before, after, TGarageSlot::UpperSlot), KeptSlot(before, after, TGarageSlot::LowerSlot)});
}

std::string Showed(const SeenGame& after, const std::vector<ShownMessage>& expected) {
    // Number of messages, their order, their texts and the money behind each must all agree. An
    // empty expected list means that nothing may be shown.
    if (after.messages == expected) return "";
    auto listed = [](const std::vector<ShownMessage>& messages) {
        std::string list;
        for (const ShownMessage& message : messages) list += " \"" + message.text + "\" over money " + message.money;
        return messages.empty() ? std::string(" nothing") : list;
    };
    return "showed" + listed(after.messages) + ", expected" + listed(expected);
}

std::string Effects(const SeenGame& after, std::size_t expected) {
    // A way of playing that cannot count effects leaves the count empty, and the rule is then
    // skipped.
    if (!after.effects || *after.effects == expected) return "";
    return "changed the view " + std::to_string(*after.effects) + " times, expected " + std::to_string(expected);
}

// A deal is a*k over b*k with a and b from 1 to 10, and k from 2 to the level (from 2 to 2 - level below 1).
// Where ten times the largest k fits in 32 bits nothing wraps, and that shape shows.
std::string DealtShape(const SeenGame& after, std::int32_t level) {
    const std::int64_t below = Wrap32(std::int64_t{level} - 1);
    // The largest k the level allows. Level 5 gives below 4 and top 5; level -3 gives below -4 and
    // top 5; level 1 gives below 0, which leaves k = 2 alone.
    const std::int64_t top = below == 0 ? 2 : (below < 0 ? -below : below) + 1;
    if (top * 10 > std::numeric_limits<std::int32_t>::max()) return "";
    const std::int64_t n = Number(after.numerator);
    const std::int64_t m = Number(after.denominator);
    if (n > 0 && m > 0) {
        // The common divisor is k times the common divisor j of a and b, and j is at most 10, so
        // trying ten values of j finds each possible k. For 12/18 at level 3, g is 6: j = 1 gives
        // k = 6, above the top of 3, but j = 2 gives k = 3 with a = 4 and b = 6, which passes.
        const std::int64_t g = std::gcd(n, m);
        for (std::int64_t j = 1; j <= 10; ++j) {
            if (g % j != 0) continue;
            const std::int64_t k = g / j;
            if (k >= 2 && k <= top && n / k <= 10 && m / k <= 10) return "";
        }
    }
    return "dealt " + after.numerator + "/" + after.denominator +
           ", which is not a*k/b*k with a, b in 1..10 and k in 2.." + std::to_string(top);
}

// The hint's answer found another way: the smallest prime factor of the greatest common divisor, if the hint's
// search reaches it. 0 over 0 is divisible by everything.
std::optional<std::int64_t> SmallestCommonDivisor(std::int64_t n, std::int64_t m) {
    const std::int64_t g = std::gcd(n, m);
    if (g == 0) return 2;
    // The first p that divides g is prime, since a smaller factor would have been met earlier. For
    // g = 35 the loop returns 5.
    for (std::int64_t p = 2; p <= HintSearchBound && p * p <= g; ++p) {
        if (g % p == 0) return p;
    }
    // No factor up to the square root means g is itself prime, so 7 is returned as 7. If the loop
    // ended at the search bound instead, g is larger than the bound and the answer is nullopt, as
    // it is for g = 1.
    if (g > 1 && g <= HintSearchBound) return g;
    return std::nullopt;
}

std::string Described(const std::string& action, const std::string& broken) {
    // An empty text must stay empty, because callers read it as success.
    return broken.empty() ? broken : action + ": " + broken;
}

std::string On(const SeenGame& before) {
    return " on " + before.numerator + "/" + before.denominator + " with money " + before.money;
}

}  // namespace

std::string RuleChecker::Started(const SeenGame& after) const {
    // Neither the level nor the number of effects is checked at the start.
    return Described("the start", FirstOf({Displays(after), Expect(Numerator, after, 0), Expect(Denominator, after, 0),
                                           Expect(Money, after, 0), Shows(after, TGarageSlot::UpperSlot, std::nullopt),
                                           Shows(after, TGarageSlot::LowerSlot, std::nullopt), Showed(after, {})}));
}

std::string RuleChecker::Deal(const SeenGame& before, const SeenGame& after, std::int32_t level) {
    std::string broken = Displays(after);
    if (broken.empty()) {
        // Stored before the other rules are judged, so later picks are measured against the
        // displayed fraction even if this deal breaks one of them. Unreadable displays leave the
        // earlier fraction in place.
        dealtNumerator_ = Number(after.numerator);
        dealtDenominator_ = Number(after.denominator);
        // The two effects are the writes of numerator and denominator; a deal touches neither
        // money nor garage.
        broken = FirstOf({Kept(before, after, {Money, Level}), KeptGarage(before, after), Showed(after, {}),
                          Effects(after, 2), DealtShape(after, level)});
    }
    return Described("a deal at level " + std::to_string(level), broken);
}

// Names the level by its raw text, since a refused level may have no value to print.
std::string RuleChecker::RefusedDeal(const SeenGame& before, const SeenGame& after) const {
    // Only the error box, which is the window's, tells the player; the game goes on unchanged.
    return Described("a refused deal at level " + before.level,
                     FirstOf({Displays(after), Kept(before, after, {Numerator, Denominator, Money, Level}),
                              KeptGarage(before, after), Showed(after, {}), Effects(after, 0)}));
}

std::string RuleChecker::Pick(const SeenGame& before, const SeenGame& after, int col, int row) const {
    const std::int64_t d = DivisorBoard.At(col, row);
    std::string broken = Displays(after);
    if (broken.empty()) {
        const std::int64_t n = Number(before.numerator);
        const std::int64_t m = Number(before.denominator);
        const std::int64_t money = Number(before.money);
        // Both parts must divide. With 12/18 and money 10, a pick of 3 gives 4/6 and money 13,
        // while a pick of 5 leaves the fraction and takes money to 5. Zero is divisible by each
        // nonzero d, so 0/0 always earns.
        const bool divides = n % d == 0 && m % d == 0;
        // A right pick writes both parts and the money, three effects; a wrong one writes the
        // money alone. Money wraps at 32 bits in either direction.
        broken =
            FirstOf({Expect(Numerator, after, divides ? n / d : n), Expect(Denominator, after, divides ? m / d : m),
                     Expect(Money, after, Wrap32(divides ? money + d : money - d)), Kept(before, after, {Level}),
                     KeptGarage(before, after), Showed(after, {}), Effects(after, divides ? 3 : 1), ValueKept(after)});
    }
    return Described("a pick of " + std::to_string(d) + On(before), broken);
}

std::string RuleChecker::Hint(const SeenGame& before, const SeenGame& after) const {
    std::string broken = Displays(after);
    if (broken.empty()) {
        // Worked out from the fraction before the hint, by a search of the checker's own. Without
        // a divisor the expected message is the irreducible one.
        const std::optional<std::int64_t> divisor =
            SmallestCommonDivisor(Number(before.numerator), Number(before.denominator));
        const std::string said =
            divisor ? IntToText(static_cast<std::int32_t>(*divisor)) : std::string(IrreducibleMessage);
        // The fee is charged once the message is closed, so the money behind it is still the old one.
        broken = FirstOf(
            {Showed(after, {{said, before.money}}), Expect(Money, after, Wrap32(Number(before.money) - HintFee)),
             Kept(before, after, {Numerator, Denominator, Level}), KeptGarage(before, after), Effects(after, 2)});
    }
    return Described("a hint" + On(before), broken);
}

std::string RuleChecker::Purchase(const SeenGame& before, const SeenGame& after, TCar car) const {
    const TCarOffer& offer = OfferOf(car);
    std::string broken = Displays(after);
    // Money equal to the price is enough. A refusal shows one message and changes nothing else,
    // hence a single effect.
    if (broken.empty() && Number(before.money) < offer.price) {
        broken = FirstOf({Showed(after, {{std::string(NotEnoughMoneyMessage), before.money}}),
                          Kept(before, after, {Numerator, Denominator, Money, Level}), KeptGarage(before, after),
                          Effects(after, 1)});
    } else if (broken.empty()) {
        const TGarageSlot other =
            offer.slot == TGarageSlot::UpperSlot ? TGarageSlot::LowerSlot : TGarageSlot::UpperSlot;
        // The money covers the price here, so the difference is not negative and is expected
        // without Wrap32. The two effects are the money text and the parked car, which count even
        // if the slot already showed that car.
        broken = FirstOf({Expect(Money, after, Number(before.money) - offer.price), Shows(after, offer.slot, car),
                          KeptSlot(before, after, other), Kept(before, after, {Numerator, Denominator, Level}),
                          Showed(after, {}), Effects(after, 2)});
    }
    return Described("a purchase of " + Printed(car) + " with money " + before.money, broken);
}

std::string RuleChecker::NoAction(const SeenGame& before, const SeenGame& after) const {
    // A level placed with MemoryView::Put makes no journal entry, so typing one still leaves the
    // count at 0.
    return Described("no action", FirstOf({Displays(after), Kept(before, after, {Numerator, Denominator, Money}),
                                           KeptGarage(before, after), Showed(after, {}), Effects(after, 0)}));
}

std::string RuleChecker::SeveralActions(const SeenGame& after, bool dealt) {
    std::string broken = Displays(after);
    // When a deal was among the actions, the displayed fraction becomes the new reference. Picks
    // after that deal may already have reduced it, but they keep its value. Without a deal, the
    // fraction is held against the earlier one.
    if (broken.empty() && dealt) {
        dealtNumerator_ = Number(after.numerator);
        dealtDenominator_ = Number(after.denominator);
    }
    if (broken.empty()) broken = ValueKept(after);
    return Described("several actions", broken);
}

// Compares values without dividing, so a reduced fraction still matches: 12/18 dealt and 4/6 shown
// give 4 * 18 = 72 and 6 * 12 = 72. Before the first deal the stored pair is 0/0, which makes both
// products 0 and lets any fraction pass.
std::string RuleChecker::ValueKept(const SeenGame& after) const {
    // Cross-multiplied in 64 bits, where no product of two 32-bit numbers overflows.
    if (Number(after.numerator) * dealtDenominator_ == Number(after.denominator) * dealtNumerator_) return "";
    return "the value of " + after.numerator + "/" + after.denominator + " differs from the fraction dealt, " +
           std::to_string(dealtNumerator_) + "/" + std::to_string(dealtDenominator_);
}

namespace {

// Copies everything but the messages, which need the money from before the action and are added by
// SeenAfter.
SeenGame Look(const MemoryView& view) {
    SeenGame seen;
    seen.numerator = view.ReadText(TDisplayField::Numerator);
    seen.denominator = view.ReadText(TDisplayField::Denominator);
    seen.money = view.ReadText(TDisplayField::Money);
    seen.level = view.ReadText(TDisplayField::Level);
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) seen.cells.At(col, row) = view.CellText(col, row);
    }
    seen.upper = view.GarageShows(TGarageSlot::UpperSlot);
    seen.lower = view.GarageShows(TGarageSlot::LowerSlot);
    seen.effects = view.Effects().size();
    return seen;
}

}  // namespace

// Must run right before the action: it discards earlier effects, so the count in the look after
// belongs to that action alone.
SeenGame SeenBefore(MemoryView& view) {
    view.ClearJournal();
    return Look(view);
}

SeenGame SeenAfter(const MemoryView& view, const SeenGame& before) {
    SeenGame seen = Look(view);
    // The journal keeps the order of the effects: the money behind a message is the last written before it.
    std::string money = before.money;
    // Replays the journal with a running money text. If money was "10" and the journal holds a
    // message and then a money write of "5", the message is paired with "10"; in the other order
    // it is paired with "5".
    for (const ViewEffect& effect : view.Effects()) {
        if (const auto* written = std::get_if<TextWritten>(&effect); written && written->field == TDisplayField::Money)
            money = written->text;
        if (const auto* shown = std::get_if<MessageShown>(&effect)) seen.messages.push_back({shown->text, money});
    }
    return seen;
}
