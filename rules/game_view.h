#pragma once

#include <string>

// Texts are UTF-8 throughout the rules.
enum class TDisplayField { Numerator, Denominator, Money, Level };

enum class TGarageSlot { UpperSlot, LowerSlot };

// Shop order.
enum class TCar { Bugatti, Bentley, Mercedes, Bmw, Zhiguli, Zaporozhets };

inline constexpr int BoardSize = 5;

// What the rules need from the window. The whole game state lives in these
// texts; the rules keep no numbers of their own between two actions.
class TGameView {
public:
    virtual ~TGameView() = default;

    virtual std::string ReadText(TDisplayField field) const = 0;
    virtual void WriteText(TDisplayField field, const std::string& text) = 0;
    virtual std::string CellText(int col, int row) const = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;
    // Returns only once the player has closed the message.
    virtual void ShowMessageBox(const std::string& text) = 0;
    // Replaces whatever the slot showed before.
    virtual void ShowInGarage(TGarageSlot slot, TCar car) = 0;
};
