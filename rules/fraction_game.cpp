/*
 * Turns each player action into reads of the view's texts, arithmetic, and writes back to the
 * view. Numbers are parsed before anything is written, so a text that fails to parse throws
 * EConvertError and leaves the display as it was. StartGame must come first, since PickDivisor
 * takes its divisor from the cell texts.
 */
#include "fraction_game.h"

#include <ctime>
#include <string>

#include "number_text.h"
#include "random.h"

std::int32_t TFractionGame::ReadNumber(TDisplayField field) const { return TextToInt(view_.ReadText(field)); }

// Takes 64 bits so callers can add or multiply without overflow; 2147483647 + 2 is written as
// -2147483647.
void TFractionGame::WriteNumber(TDisplayField field, std::int64_t value) {
    view_.WriteText(field, IntToText(Wrap32(value)));
}

void TFractionGame::StartGame() {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            view_.SetCellText(col, row, IntToText(DivisorBoard.At(col, row)));
        }
    }
    SeedGenerator(static_cast<std::uint64_t>(std::time(nullptr)));
}

void TFractionGame::NewFraction() {
    const std::int64_t a = RandomBelow(10) + 1;
    const std::int64_t b = RandomBelow(10) + 1;
    const std::int64_t level = ReadNumber(TDisplayField::Level);
    // Level 65 gives 2..65, so neither number exceeds 650; level 1 makes RandomBelow return 0, and
    // k is 2.
    const std::int64_t k = Wrap32(RandomBelow(Wrap32(level - 1)) + std::int64_t{2});
    WriteNumber(TDisplayField::Numerator, a * k);
    WriteNumber(TDisplayField::Denominator, b * k);
}

void TFractionGame::PickDivisor(int col, int row) {
    const std::int32_t d = TextToInt(view_.CellText(col, row));
    const std::int32_t n = ReadNumber(TDisplayField::Numerator);
    const std::int32_t m = ReadNumber(TDisplayField::Denominator);
    const std::int64_t money = ReadNumber(TDisplayField::Money);
    // With 2 picked, 12/18 becomes 6/9 and money 100 becomes 102; 5 would leave the fraction and
    // cost 5.
    if (n % d == 0 && m % d == 0) {
        WriteNumber(TDisplayField::Numerator, n / d);
        WriteNumber(TDisplayField::Denominator, m / d);
        WriteNumber(TDisplayField::Money, money + d);
    } else {
        WriteNumber(TDisplayField::Money, money - d);
    }
}

void TFractionGame::GiveHint() {
    const std::int32_t n = ReadNumber(TDisplayField::Numerator);
    const std::int32_t m = ReadNumber(TDisplayField::Denominator);
    const std::int64_t money = ReadNumber(TDisplayField::Money);
    std::string message(IrreducibleMessage);
    // Going upwards finds the smallest common divisor: 2 for 12/18.
    for (std::int32_t i = 2; i <= HintSearchBound; ++i) {
        if (n % i == 0 && m % i == 0) {
            message = IntToText(i);
            break;
        }
    }
    view_.ShowMessageBox(message);
    // The fee is charged after the box closes, whatever it said.
    WriteNumber(TDisplayField::Money, money - HintFee);
}

void TFractionGame::BuyCar(TCar car) {
    const TCarOffer& offer = OfferOf(car);
    const std::int64_t money = ReadNumber(TDisplayField::Money);
    // Money equal to the price is enough and leaves 0.
    if (money < offer.price) {
        view_.ShowMessageBox(std::string(NotEnoughMoneyMessage));
        return;
    }
    WriteNumber(TDisplayField::Money, money - offer.price);
    view_.ShowInGarage(offer.slot, car);
}
