#pragma once

#include <QFont>
#include <QStringList>
#include <array>

// What a control is; the window builds each kind from its own Qt class.
enum class TControlKind { Label, Image, Edit, Grid, Button, ComboBox };

enum class TTextColour { WindowText, Green, Red, Blue };

// One control of the window as the player sees it. Places and sizes are in
// pixels at 96 dpi; font sizes are character heights in pixels (Qt's pixel
// size). Fonts are asked for by their own names; the stand-ins for the ones a
// machine lacks are in FontStandIns.
struct TControlLayout {
    const char* name;
    TControlKind kind;
    int left, top, width, height;
    const char* text;  // UTF-8; "" for none
    const char* font;  // "" and 0 for the pictures, which show no text
    int fontPixels;
    TTextColour colour;
    int tabOrder;  // -1: takes no focus
    const char* accessibleName;  // what a screen reader says the control is
    const char* accessibleDescription;
};

inline constexpr int FormClientWidth = 1184;
inline constexpr int FormClientHeight = 513;
inline constexpr const char* FormCaption = "Сокращение дробей";
// What an empty garage slot tells a screen reader.
inline constexpr const char* EmptySlotDescription = "пусто";
inline constexpr const char* FormFont = "Tahoma";
inline constexpr int FormFontPixels = 11;

inline constexpr int BoardCellPixels = 30;
inline constexpr std::array<const char*, 6> LevelItems = {"10", "20", "30", "40", "50", "65"};

// Every control of the window, as laid out on screen.
inline constexpr std::array<TControlLayout, 27> WindowLayout = {{
    {"Label1", TControlKind::Label, 114, 12, 206, 35, "З  А  Д  А  Н  И  Е", "Tekton Pro", 29, TTextColour::Green, -1, "заголовок «Задание»", "над дробью, которую надо сократить"},
    {"Label2", TControlKind::Label, 285, 398, 88, 23, "уровень:", "Tahoma", 19, TTextColour::WindowText, -1, "уровень", "подпись к полю выбора уровня"},
    {"Label3", TControlKind::Label, 523, 12, 205, 35, "М  А  Г  А  З  И  Н", "Tekton Pro", 29, TTextColour::Red, -1, "заголовок «Магазин»", "над машинами, которые можно купить"},
    {"Label4", TControlKind::Label, 26, 453, 56, 23, "мани:", "Tahoma", 19, TTextColour::WindowText, -1, "мани", "подпись к полю с деньгами"},
    {"Image1", TControlKind::Image, 504, 64, 105, 81, "", "", 0, TTextColour::WindowText, -1, "Бугатти", "машина в магазине, цена 1000; двойной щелчок покупает её"},
    {"Image2", TControlKind::Image, 640, 64, 105, 81, "", "", 0, TTextColour::WindowText, -1, "Бентли", "машина в магазине, цена 800; двойной щелчок покупает её"},
    {"Image3", TControlKind::Image, 504, 194, 105, 79, "", "", 0, TTextColour::WindowText, -1, "Мерседес", "машина в магазине, цена 400; двойной щелчок покупает её"},
    {"Image4", TControlKind::Image, 640, 194, 105, 79, "", "", 0, TTextColour::WindowText, -1, "БМВ", "машина в магазине, цена 350; двойной щелчок покупает её"},
    {"Image5", TControlKind::Image, 504, 323, 105, 78, "", "", 0, TTextColour::WindowText, -1, "Жигули", "машина в магазине, цена 100; двойной щелчок покупает её"},
    {"Image6", TControlKind::Image, 640, 323, 105, 78, "", "", 0, TTextColour::WindowText, -1, "Запорожец", "машина в магазине, цена 40; двойной щелчок покупает её"},
    {"Label5", TControlKind::Label, 508, 151, 97, 16, "Бугатти - 1000", "Tahoma", 13, TTextColour::WindowText, -1, "цена Бугатти", "1000"},
    {"Label6", TControlKind::Label, 649, 151, 85, 16, "Бентли - 800", "Tahoma", 13, TTextColour::WindowText, -1, "цена Бентли", "800"},
    {"Label7", TControlKind::Label, 516, 279, 85, 16, "Мерс-с - 400", "Tahoma", 13, TTextColour::WindowText, -1, "цена Мерседеса", "400"},
    {"Label8", TControlKind::Label, 639, 407, 108, 16, "Запорожец - 40", "Tahoma", 13, TTextColour::WindowText, -1, "цена Запорожца", "40"},
    {"Label9", TControlKind::Label, 511, 407, 88, 16, "Жигули - 100", "Tahoma", 13, TTextColour::WindowText, -1, "цена Жигулей", "100"},
    {"Label10", TControlKind::Label, 660, 279, 65, 16, "БМВ - 350", "Tahoma", 13, TTextColour::WindowText, -1, "цена БМВ", "350"},
    {"Image7", TControlKind::Image, 800, 64, 353, 198, "", "", 0, TTextColour::WindowText, -1, "верхнее место гаража", EmptySlotDescription},
    {"Image8", TControlKind::Image, 800, 288, 353, 201, "", "", 0, TTextColour::WindowText, -1, "нижнее место гаража", EmptySlotDescription},
    {"Label11", TControlKind::Label, 890, 12, 144, 35, "Г  А  Р  А  Ж", "Tekton Pro", 29, TTextColour::Blue, -1, "заголовок «Гараж»", "над купленными машинами"},
    {"Edit1", TControlKind::Edit, 16, 64, 246, 174, "0", "Trebuchet MS", 133, TTextColour::WindowText, 0, "числитель", "числитель дроби"},
    {"Edit2", TControlKind::Edit, 16, 241, 246, 174, "0", "Trebuchet MS", 133, TTextColour::WindowText, 1, "знаменатель", "знаменатель дроби"},
    {"Edit3", TControlKind::Edit, 101, 440, 152, 51, "0", "Tekton Pro Ext", 35, TTextColour::Red, 2, "деньги", "сколько маней заработано"},
    {"StringGrid1", TControlKind::Grid, 281, 64, 158, 158, "", "Trebuchet MS", 21, TTextColour::WindowText, 3, "доска делителей", "выбор клетки делит на её число числитель и знаменатель"},
    {"Button1", TControlKind::Button, 281, 234, 158, 148, "ещё дробей", "Tahoma", 19, TTextColour::WindowText, 4, "ещё дробей", "даёт новую дробь"},
    {"ComboBox1", TControlKind::ComboBox, 380, 395, 55, 33, "10", "Tahoma", 21, TTextColour::WindowText, 5, "уровень", "чем выше уровень, тем больше общий множитель новой дроби"},
    {"Button2", TControlKind::Button, 281, 440, 158, 51, "подсказка", "Tahoma", 19, TTextColour::WindowText, 6, "подсказка", "называет наименьший общий делитель за 3 мани"},
    {"Button3", TControlKind::Button, 504, 453, 241, 38, "ещё всякого такого", "Tahoma", 19, TTextColour::WindowText, 7, "ещё всякого такого", "пока ничего не делает"},
}};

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


