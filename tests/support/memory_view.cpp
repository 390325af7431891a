#include "memory_view.h"

MemoryView::MemoryView()
    : texts_{{TDisplayField::Numerator, "0"},
             {TDisplayField::Denominator, "0"},
             {TDisplayField::Money, "0"},
             {TDisplayField::Level, "10"}} {}

std::string MemoryView::ReadText(TDisplayField field) const { return texts_.at(field); }

void MemoryView::WriteText(TDisplayField field, const std::string& text) {
    texts_[field] = text;
    journal_.push_back(NameOf(field) + "=" + text);
}

std::string MemoryView::CellText(int col, int row) const { return cells_.at(col).at(row); }

void MemoryView::SetCellText(int col, int row, const std::string& text) { cells_.at(col).at(row) = text; }

void MemoryView::ShowMessageBox(const std::string& text) { journal_.push_back("message: " + text); }

void MemoryView::ShowInGarage(TGarageSlot slot, TCar car) {
    garage_[slot] = NameOf(car);
    journal_.push_back("garage " + NameOf(slot) + ": " + NameOf(car));
}

std::vector<std::string> MemoryView::Messages() const {
    std::vector<std::string> messages;
    const std::string tag = "message: ";
    for (const std::string& line : journal_) {
        if (line.starts_with(tag)) messages.push_back(line.substr(tag.size()));
    }
    return messages;
}

std::string MemoryView::GarageShows(TGarageSlot slot) const {
    const auto found = garage_.find(slot);
    return found == garage_.end() ? "" : found->second;
}

std::string NameOf(TDisplayField field) {
    switch (field) {
        case TDisplayField::Numerator: return "Numerator";
        case TDisplayField::Denominator: return "Denominator";
        case TDisplayField::Money: return "Money";
        case TDisplayField::Level: return "Level";
    }
    return "?";
}

std::string NameOf(TGarageSlot slot) { return slot == TGarageSlot::UpperSlot ? "UpperSlot" : "LowerSlot"; }

std::string NameOf(TCar car) {
    switch (car) {
        case TCar::Bugatti: return "Bugatti";
        case TCar::Bentley: return "Bentley";
        case TCar::Mercedes: return "Mercedes";
        case TCar::Bmw: return "Bmw";
        case TCar::Zhiguli: return "Zhiguli";
        case TCar::Zaporozhets: return "Zaporozhets";
    }
    return "?";
}
