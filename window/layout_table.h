#pragma once

#include <QFont>
#include <QStringList>
#include <array>
#include <variant>

#include "drobi_facts.h"
#include "unit1.h"

enum class TTextColour { WindowText, Green, Red, Blue };

// The field of the window a row builds; the field's type is the control's kind.
// clang-format would space these member pointers as products.
// clang-format off
using TControlField = std::variant<QLabel* TForm1::*, TPictureBox* TForm1::*, TReadOnlyDisplay* TForm1::*,
                                   TDivisorBoard* TForm1::*, TPushButton* TForm1::*, TLevelBox* TForm1::*>;
// clang-format on

// One control of the window as the player sees it. Places and sizes are in
// pixels at 96 dpi; font sizes are character heights in pixels (Qt's pixel
// size). Fonts are asked for by their own names; the stand-ins for the ones a
// machine lacks are in FontStandIns.
struct TControlLayout {
    const char* name;
    TControlField field;
    int left, top, width, height;
    const char* text;  // UTF-8; "" for none
    const char* font;  // "" and 0 for the pictures, which show no text
    int fontPixels;
    TTextColour colour;
    int tabOrder;                // -1: takes no focus
    const char* accessibleName;  // what a screen reader says the control is
    const char* accessibleDescription;
};

inline constexpr int FormClientWidth = 1184;
inline constexpr int FormClientHeight = 513;
inline constexpr const char* FormCaption = GameTitle;
// What an empty garage slot tells a screen reader.
inline constexpr const char* EmptySlotDescription = "пусто";
inline constexpr const char* FormFont = "Tahoma";
inline constexpr int FormFontPixels = 11;

inline constexpr int LevelItemHeight = 25;

// Every control of the window, as laid out on screen.
// One control a line.
// clang-format off
inline constexpr std::array<TControlLayout, 27> WindowLayout = {{
    {"Label1", &TForm1::Label1, 114, 12, 206, 35, "З  А  Д  А  Н  И  Е", "Tekton Pro", 29, TTextColour::Green, -1, "заголовок «Задание»", "над дробью, которую надо сократить"},
    {"Label2", &TForm1::Label2, 285, 398, 88, 23, "уровень:", "Tahoma", 19, TTextColour::WindowText, -1, "уровень", "подпись к полю выбора уровня"},
    {"Label3", &TForm1::Label3, 523, 12, 205, 35, "М  А  Г  А  З  И  Н", "Tekton Pro", 29, TTextColour::Red, -1, "заголовок «Магазин»", "над машинами, которые можно купить"},
    {"Label4", &TForm1::Label4, 26, 453, 56, 23, "мани:", "Tahoma", 19, TTextColour::WindowText, -1, "мани", "подпись к полю с деньгами"},
    {"Image1", &TForm1::Image1, 504, 64, 105, 81, "", "", 0, TTextColour::WindowText, -1, "Бугатти", "машина в магазине, цена 1000; двойной щелчок покупает её"},
    {"Image2", &TForm1::Image2, 640, 64, 105, 81, "", "", 0, TTextColour::WindowText, -1, "Бентли", "машина в магазине, цена 800; двойной щелчок покупает её"},
    {"Image3", &TForm1::Image3, 504, 194, 105, 79, "", "", 0, TTextColour::WindowText, -1, "Мерседес", "машина в магазине, цена 400; двойной щелчок покупает её"},
    {"Image4", &TForm1::Image4, 640, 194, 105, 79, "", "", 0, TTextColour::WindowText, -1, "БМВ", "машина в магазине, цена 350; двойной щелчок покупает её"},
    {"Image5", &TForm1::Image5, 504, 323, 105, 78, "", "", 0, TTextColour::WindowText, -1, "Жигули", "машина в магазине, цена 100; двойной щелчок покупает её"},
    {"Image6", &TForm1::Image6, 640, 323, 105, 78, "", "", 0, TTextColour::WindowText, -1, "Запорожец", "машина в магазине, цена 40; двойной щелчок покупает её"},
    {"Label5", &TForm1::Label5, 508, 151, 97, 16, "Бугатти - 1000", "Tahoma", 13, TTextColour::WindowText, -1, "цена Бугатти", "1000"},
    {"Label6", &TForm1::Label6, 649, 151, 85, 16, "Бентли - 800", "Tahoma", 13, TTextColour::WindowText, -1, "цена Бентли", "800"},
    {"Label7", &TForm1::Label7, 516, 279, 85, 16, "Мерс-с - 400", "Tahoma", 13, TTextColour::WindowText, -1, "цена Мерседеса", "400"},
    {"Label8", &TForm1::Label8, 639, 407, 108, 16, "Запорожец - 40", "Tahoma", 13, TTextColour::WindowText, -1, "цена Запорожца", "40"},
    {"Label9", &TForm1::Label9, 511, 407, 88, 16, "Жигули - 100", "Tahoma", 13, TTextColour::WindowText, -1, "цена Жигулей", "100"},
    {"Label10", &TForm1::Label10, 660, 279, 65, 16, "БМВ - 350", "Tahoma", 13, TTextColour::WindowText, -1, "цена БМВ", "350"},
    {"Image7", &TForm1::Image7, 800, 64, 353, 198, "", "", 0, TTextColour::WindowText, -1, "верхнее место гаража", EmptySlotDescription},
    {"Image8", &TForm1::Image8, 800, 288, 353, 201, "", "", 0, TTextColour::WindowText, -1, "нижнее место гаража", EmptySlotDescription},
    {"Label11", &TForm1::Label11, 890, 12, 144, 35, "Г  А  Р  А  Ж", "Tekton Pro", 29, TTextColour::Blue, -1, "заголовок «Гараж»", "над купленными машинами"},
    {"Edit1", &TForm1::Edit1, 16, 64, 246, 174, "0", "Trebuchet MS", 133, TTextColour::WindowText, 0, "числитель", "числитель дроби"},
    {"Edit2", &TForm1::Edit2, 16, 241, 246, 174, "0", "Trebuchet MS", 133, TTextColour::WindowText, 1, "знаменатель", "знаменатель дроби"},
    {"Edit3", &TForm1::Edit3, 101, 440, 152, 51, "0", "Tekton Pro Ext", 35, TTextColour::Red, 2, "деньги", "сколько маней заработано"},
    {"StringGrid1", &TForm1::StringGrid1, 281, 64, 158, 158, "", "Trebuchet MS", 21, TTextColour::WindowText, 3, "доска делителей", "выбор клетки делит на её число числитель и знаменатель"},
    {"Button1", &TForm1::Button1, 281, 234, 158, 148, "ещё дробей", "Tahoma", 19, TTextColour::WindowText, 4, "ещё дробей", "даёт новую дробь"},
    {"ComboBox1", &TForm1::ComboBox1, 380, 395, 55, 33, "10", "Tahoma", 21, TTextColour::WindowText, 5, "уровень", "чем выше уровень, тем больше общий множитель новой дроби"},
    {"Button2", &TForm1::Button2, 281, 440, 158, 51, "подсказка", "Tahoma", 19, TTextColour::WindowText, 6, "подсказка", "называет наименьший общий делитель за 3 мани"},
    {"Button3", &TForm1::Button3, 504, 453, 241, 38, "ещё всякого такого", "Tahoma", 19, TTextColour::WindowText, 7, "ещё всякого такого", "пока ничего не делает"},
}};
// clang-format on

// Which box of the shop shows which car, and the label that gives its price.
struct TShopPicture {
    TCar car;
    TPictureBox* TForm1::*box;
    QLabel* TForm1::*priceLabel;
};
inline constexpr std::array<TShopPicture, 6> ShopPictures = {{
    {TCar::Bugatti, &TForm1::Image1, &TForm1::Label5},
    {TCar::Bentley, &TForm1::Image2, &TForm1::Label6},
    {TCar::Mercedes, &TForm1::Image3, &TForm1::Label7},
    {TCar::Bmw, &TForm1::Image4, &TForm1::Label10},
    {TCar::Zhiguli, &TForm1::Image5, &TForm1::Label9},
    {TCar::Zaporozhets, &TForm1::Image6, &TForm1::Label8},
}};

// A screen reader names the level box and the money by the labels before them.
struct TBuddy {
    QLabel* TForm1::*label;
    TControlField control;
};
inline constexpr std::array<TBuddy, 2> Buddies = {{
    {&TForm1::Label2, &TForm1::ComboBox1},
    {&TForm1::Label4, &TForm1::Edit3},
}};

// The control a field of the window holds.
QWidget* ControlAt(const TForm1& form, const TControlField& field);

struct TFontStandIn {
    const char* family;
    const char* standIn;
    int stretch;  // percent: the narrow stand-in widened to the original's measure
};

// Free faces from Debian that carry Cyrillic and stand in for the window's
// fonts where those are missing: Wine's metric-compatible Tahoma (or DejaVu
// Sans), a humanist sans for Trebuchet MS, and a hand-lettered face for the
// Tekton headings and money.
inline constexpr std::array<TFontStandIn, 4> FontStandIns = {{
    {"Tahoma", "DejaVu Sans", 100},
    {"Trebuchet MS", "PT Sans", 100},
    {"Tekton Pro", "Yanone Kaffeesatz", 160},
    {"Tekton Pro Ext", "Yanone Kaffeesatz", 180},
}};

// Wine's Tahoma lives outside the font folders fontconfig searches, so the
// program registers it itself.
inline constexpr std::array<const char*, 2> PrivateFontFiles = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

// The fonts and style that make the window look the same on every machine,
// and what assistive programs are shown of it; once per application, before
// the window is built.
void PrepareLook();

// A font of the layout: the named one, or its stand-in where it is missing
// from `installed` (QFontDatabase::families(), read once for the window).
QFont LayoutFont(const QStringList& installed, const char* family, int pixels, bool bold);
