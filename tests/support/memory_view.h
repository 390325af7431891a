#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game_view.h"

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

    // Effects so far, as lines such as "Money=5", "message: 2" or
    // "garage UpperSlot: Mercedes". Cell fills are not logged.
    const std::vector<std::string>& Journal() const { return journal_; }
    std::vector<std::string> Messages() const;
    void ClearJournal() { journal_.clear(); }

    // Sets a text directly, without a journal line: the setup of a test.
    void Put(TDisplayField field, const std::string& text) { texts_[field] = text; }

    // The car each slot shows, or "" while it is empty.
    std::string GarageShows(TGarageSlot slot) const;

private:
    std::map<TDisplayField, std::string> texts_;
    std::array<std::array<std::string, BoardSize>, BoardSize> cells_{};
    std::map<TGarageSlot, std::string> garage_;
    std::vector<std::string> journal_;
};

std::string NameOf(TDisplayField field);
std::string NameOf(TGarageSlot slot);
std::string NameOf(TCar car);
