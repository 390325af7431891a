#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "game_view.h"

// A value for each cell of the board, kept as the player reads the board: rows
// of columns. Callers reach a cell through At(col, row), in the order the view
// addresses cells, and never index the rows themselves.
template <class T>
struct TBoardCells {
    std::array<std::array<T, BoardSize>, BoardSize> rows;

    constexpr const T& At(int col, int row) const { return rows.at(row).at(col); }
    constexpr T& At(int col, int row) { return rows.at(row).at(col); }
};

// The divisors as the player sees them.
inline constexpr TBoardCells<std::int32_t> DivisorBoard = {{{
    {2, 13, 31, 51, 4},
    {3, 17, 37, 53, 6},
    {5, 19, 41, 57, 8},
    {7, 23, 43, 59, 9},
    {11, 29, 47, 61, 10},
}}};

struct TCarOffer {
    TCar car;
    std::int32_t price;
    TGarageSlot slot;
};

// The shop, in shop order. A price is written here only: the window forms
// its labels and what a screen reader hears of a car from it.
inline constexpr auto CarCatalogue = std::to_array<TCarOffer>({
    {TCar::Bugatti, 1000, TGarageSlot::UpperSlot},
    {TCar::Bentley, 800, TGarageSlot::UpperSlot},
    {TCar::Mercedes, 400, TGarageSlot::UpperSlot},
    {TCar::Bmw, 350, TGarageSlot::UpperSlot},
    {TCar::Zhiguli, 100, TGarageSlot::UpperSlot},
    {TCar::Zaporozhets, 40, TGarageSlot::LowerSlot},
});

// Whether a table keyed by car (the catalogue, the window's shop, the
// photographs) holds each car of the shop exactly once.
template <class TRows>
constexpr bool HoldsEachCarOnce(const TRows& rows) {
    if (rows.size() != CarCatalogue.size()) return false;
    return std::all_of(CarCatalogue.begin(), CarCatalogue.end(), [&rows](const TCarOffer& offer) {
        return std::count_if(rows.begin(), rows.end(), [&offer](const auto& row) { return row.car == offer.car; }) == 1;
    });
}
static_assert(HoldsEachCarOnce(CarCatalogue), "each car is sold once");

constexpr const TCarOffer& OfferOf(TCar car) {
    for (const TCarOffer& offer : CarCatalogue) {
        if (offer.car == car) return offer;
    }
    return CarCatalogue.front();  // unreachable: every car is in the catalogue
}

// The levels the level box lists; the player may type any other.
inline constexpr auto ListedLevels = std::to_array<std::int32_t>({10, 20, 30, 40, 50, 65});

inline constexpr std::int32_t HintFee = 3;
// The hint searches up to the largest number a listed level deals.
inline constexpr std::int32_t HintSearchBound = 650;
static_assert(HintSearchBound == 10 * *std::max_element(ListedLevels.begin(), ListedLevels.end()),
              "the hint's bound is ten times the largest listed level");

inline constexpr std::string_view IrreducibleMessage = "Дробь несократима.";
inline constexpr std::string_view NotEnoughMoneyMessage = "Недостаточно маней.";

// The rules. Every action reads the texts it needs from the view, computes and
// writes its results back; the object itself keeps no changing state. The
// draws come from the process's one generator (random.h), which StartGame
// seeds from the clock: it lives outside the object, as long as the program.
class TFractionGame {
public:
    explicit TFractionGame(TGameView& view) : view_(view) {}

    void StartGame();
    void NewFraction();
    void PickDivisor(int col, int row);
    void GiveHint();
    void BuyCar(TCar car);

private:
    std::int32_t ReadNumber(TDisplayField field) const;
    void WriteNumber(TDisplayField field, std::int64_t value);

    TGameView& view_;
};
