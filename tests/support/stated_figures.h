#pragma once

// The figures the game is made to, written once for the tests exactly as the
// game's description gives them: the shop's prices with the labels that show
// them, and the look of each text of the window. The game forms its labels
// from its own catalogue, so label and price cannot disagree there; these
// rows are what make a change of either a deliberate one. Plain C++, for the
// rules tests and the window tests alike.
#include <array>
#include <cstdint>
#include <optional>

#include "game_view.h"

struct TStatedCar {
    TCar car;
    std::int32_t price;
    const char* label;  // UTF-8, as it stands under the car's picture
};

inline constexpr auto StatedCars = std::to_array<TStatedCar>({
    {TCar::Bugatti, 1000, "Бугатти - 1000"},
    {TCar::Bentley, 800, "Бентли - 800"},
    {TCar::Mercedes, 400, "Мерс-с - 400"},
    {TCar::Bmw, 350, "БМВ - 350"},
    {TCar::Zhiguli, 100, "Жигули - 100"},
    {TCar::Zaporozhets, 40, "Запорожец - 40"},
});

struct TStatedColour {
    int red, green, blue;
};
inline constexpr TStatedColour StatedGreen{0, 128, 0}, StatedRed{255, 0, 0}, StatedBlue{0, 0, 255};

// A control's text: the face asked for, its character height in pixels, and
// its colour (none: the window's text colour). Every one is bold.
struct TStatedStyle {
    const char* control;
    const char* face;
    int pixels;
    std::optional<TStatedColour> colour = {};
};

inline constexpr auto StatedStyles = std::to_array<TStatedStyle>({
    {"Label1", "Tekton Pro", 29, StatedGreen},
    {"Label2", "Tahoma", 19},
    {"Label3", "Tekton Pro", 29, StatedRed},
    {"Label4", "Tahoma", 19},
    {"Label5", "Tahoma", 13},
    {"Label6", "Tahoma", 13},
    {"Label7", "Tahoma", 13},
    {"Label8", "Tahoma", 13},
    {"Label9", "Tahoma", 13},
    {"Label10", "Tahoma", 13},
    {"Label11", "Tekton Pro", 29, StatedBlue},
    {"Edit1", "Trebuchet MS", 133},
    {"Edit2", "Trebuchet MS", 133},
    {"Edit3", "Tekton Pro Ext", 35, StatedRed},
    {"StringGrid1", "Trebuchet MS", 21},
    {"Button1", "Tahoma", 19},
    {"ComboBox1", "Tahoma", 21},
    {"Button2", "Tahoma", 19},
    {"Button3", "Tahoma", 19},
});
