/*
 * Holds the game's texts, cells and garage cars in memory and turns what happened to them into
 * readable failure reports. WriteText, ShowMessageBox and ShowInGarage each append to one journal,
 * which Messages filters. Printing runs from Listed through the ViewEffect operator to the
 * operator of the effect inside it, and from there to the name tables or the car catalogue.
 */
#include "memory_view.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

template <class Value>
struct Named {
    Value value;
    std::string_view name;
};

constexpr Named<TDisplayField> FieldNames[] = {
    {TDisplayField::Numerator, "Numerator"},
    {TDisplayField::Denominator, "Denominator"},
    {TDisplayField::Money, "Money"},
    {TDisplayField::Level, "Level"},
};

constexpr Named<TGarageSlot> SlotNames[] = {
    {TGarageSlot::UpperSlot, "UpperSlot"},
    {TGarageSlot::LowerSlot, "LowerSlot"},
};

// A value missing from its table prints as its number, which a failure report can still use.
template <class Value, std::size_t Count>
std::ostream& PrintNamed(std::ostream& out, const Named<Value> (&names)[Count], Value value) {
    // Compares values rather than indexing, so the order of a table need not follow its enum.
    const auto found =
        std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return n.value == value; });
    if (found != std::end(names)) return out << found->name;
    return out << static_cast<int>(value);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, TDisplayField field) { return PrintNamed(out, FieldNames, field); }

std::ostream& operator<<(std::ostream& out, TGarageSlot slot) { return PrintNamed(out, SlotNames, slot); }

std::ostream& operator<<(std::ostream& out, TCar car) {
    // The place is the offset in the catalogue plus one: the third offer prints as "shop car 3"
    // with its price. A car without an offer still prints, as its number.
    const auto offer = std::find_if(CarCatalogue.begin(), CarCatalogue.end(),
                                    [&](const TCarOffer& offer) { return offer.car == car; });
    if (offer == CarCatalogue.end()) return out << "car " << static_cast<int>(car) << " not in the shop";
    return out << "shop car " << (offer - CarCatalogue.begin() + 1) << " (" << offer->price << ")";
}

std::ostream& operator<<(std::ostream& out, const TextWritten& effect) {
    return out << effect.field << " = \"" << effect.text << '"';
}

std::ostream& operator<<(std::ostream& out, const MessageShown& effect) {
    return out << "message \"" << effect.text << '"';
}

std::ostream& operator<<(std::ostream& out, const CarShown& effect) {
    return out << "garage " << effect.slot << ": " << effect.car;
}

std::ostream& operator<<(std::ostream& out, const ViewEffect& effect) {
    // The cast hands std::visit the variant base itself. The effect inside then picks its own
    // operator by type.
    std::visit([&](const auto& shown) { out << shown; }, static_cast<const ViewEffect::variant&>(effect));
    return out;
}

std::string Listed(const Journal& journal) {
    if (journal.empty()) return "  (nothing)\n";
    std::string lines;
    for (const ViewEffect& effect : journal) lines += "  " + Printed(effect) + "\n";
    return lines;
}

// Every display field gets a text here, which ReadText relies on: at() throws for a field without
// one. The starting texts make no journal entries.
MemoryView::MemoryView()
    : texts_{{TDisplayField::Numerator, "0"},
             {TDisplayField::Denominator, "0"},
             {TDisplayField::Money, "0"},
             {TDisplayField::Level, "10"}} {}

std::string MemoryView::ReadText(TDisplayField field) const { return texts_.at(field); }

// Effects are built in the journal itself: moving a finished variant in makes GCC 12 warn of a text that may be
// uninitialised.
void MemoryView::WriteText(TDisplayField field, const std::string& text) {
    texts_[field] = text;
    // An entry is made even when the text is unchanged, so writing "5" over "5" still counts as an
    // effect.
    journal_.emplace_back(std::in_place_type<TextWritten>, TextWritten{field, text});
}

std::string MemoryView::CellText(int col, int row) const { return cells_.At(col, row); }

// Adds nothing to the journal, so filling the board leaves the effect count as it was.
void MemoryView::SetCellText(int col, int row, const std::string& text) { cells_.At(col, row) = text; }

void MemoryView::ShowMessageBox(const std::string& text) {
    journal_.emplace_back(std::in_place_type<MessageShown>, MessageShown{text});
}

void MemoryView::ShowInGarage(TGarageSlot slot, TCar car) {
    // A later car replaces the one parked in the slot; the journal keeps both events.
    garage_[slot] = car;
    journal_.emplace_back(std::in_place_type<CarShown>, CarShown{slot, car});
}

std::vector<std::string> MemoryView::Messages() const {
    std::vector<std::string> messages;
    for (const ViewEffect& effect : journal_) {
        if (const auto* shown = std::get_if<MessageShown>(&effect)) messages.push_back(shown->text);
    }
    return messages;
}

std::optional<TCar> MemoryView::GarageShows(TGarageSlot slot) const {
    // A lookup with find adds no entry, so a slot never filled stays distinct from one that shows
    // a car.
    const auto found = garage_.find(slot);
    if (found == garage_.end()) return std::nullopt;
    return found->second;
}
