#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "fraction_game.h"
#include "game_view.h"

// What the rules did to the view, one effect at a time. Cell fills are not
// among them: the board is checked on its texts.
struct TextWritten {
    TDisplayField field;
    std::string text;
    bool operator==(const TextWritten&) const = default;
};

struct MessageShown {
    std::string text;
    bool operator==(const MessageShown&) const = default;
};

struct CarShown {
    TGarageSlot slot;
    TCar car;
    bool operator==(const CarShown&) const = default;
};

// A class of its own rather than a bare variant, so that GoogleTest prints an
// effect with the operator<< below, briefly.
struct ViewEffect : std::variant<TextWritten, MessageShown, CarShown> {
    using variant::variant;
    bool operator==(const ViewEffect&) const = default;
};
using Journal = std::vector<ViewEffect>;

// For failure reports. A car is told by its place in shop order and its
// price, both from the catalogue, so a new car needs no name here.
std::ostream& operator<<(std::ostream& out, TDisplayField field);
std::ostream& operator<<(std::ostream& out, TGarageSlot slot);
std::ostream& operator<<(std::ostream& out, TCar car);
std::ostream& operator<<(std::ostream& out, const TextWritten& effect);
std::ostream& operator<<(std::ostream& out, const MessageShown& effect);
std::ostream& operator<<(std::ostream& out, const CarShown& effect);
std::ostream& operator<<(std::ostream& out, const ViewEffect& effect);
// One effect a line, indented, for a failure report.
std::string Listed(const Journal& journal);

template <class T>
std::string Printed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A game view that keeps its texts in memory and answers every message box at
// once. It writes down each effect in the order it happened, so a test can
// check what the player would have seen and when.
class MemoryView : public TGameView {
public:
    MemoryView();

    std::string ReadText(TDisplayField field) const override;
    void WriteText(TDisplayField field, const std::string& text) override;
    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    void ShowMessageBox(const std::string& text) override;
    void ShowInGarage(TGarageSlot slot, TCar car) override;

    const Journal& Effects() const { return journal_; }
    // The texts of the messages among the effects, in order.
    std::vector<std::string> Messages() const;
    void ClearJournal() { journal_.clear(); }

    // Sets a text directly, without a journal entry: the setup of a test.
    void Put(TDisplayField field, const std::string& text) { texts_[field] = text; }

    // The car a slot shows; nothing until a car is parked there.
    std::optional<TCar> GarageShows(TGarageSlot slot) const;

private:
    std::map<TDisplayField, std::string> texts_;
    TBoardCells<std::string> cells_{};
    std::map<TGarageSlot, TCar> garage_;
    Journal journal_;
};
