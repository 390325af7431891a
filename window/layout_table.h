#pragma once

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
};

inline constexpr int FormClientWidth = 1184;
inline constexpr int FormClientHeight = 513;
inline constexpr const char* FormCaption = "Сокращение дробей";
inline constexpr const char* FormFont = "Tahoma";
inline constexpr int FormFontPixels = 11;

inline constexpr int BoardCellPixels = 30;
inline constexpr std::array<const char*, 6> LevelItems = {"10", "20", "30", "40", "50", "65"};

// Every control of the window, as laid out on screen.
inline constexpr std::array<TControlLayout, 27> WindowLayout = {{
    {"Label1", TControlKind::Label, 114, 12, 206, 35, "З  А  Д  А  Н  И  Е", "Tekton Pro", 29, TTextColour::Green, -1},
    {"Label2", TControlKind::Label, 285, 398, 88, 23, "уровень:", "Tahoma", 19, TTextColour::WindowText, -1},
    {"Label3", TControlKind::Label, 523, 12, 205, 35, "М  А  Г  А  З  И  Н", "Tekton Pro", 29, TTextColour::Red, -1},
    {"Label4", TControlKind::Label, 26, 453, 56, 23, "мани:", "Tahoma", 19, TTextColour::WindowText, -1},
    {"Image1", TControlKind::Image, 504, 64, 105, 81, "", "", 0, TTextColour::WindowText, -1},
    {"Image2", TControlKind::Image, 640, 64, 105, 81, "", "", 0, TTextColour::WindowText, -1},
    {"Image3", TControlKind::Image, 504, 194, 105, 79, "", "", 0, TTextColour::WindowText, -1},
    {"Image4", TControlKind::Image, 640, 194, 105, 79, "", "", 0, TTextColour::WindowText, -1},
    {"Image5", TControlKind::Image, 504, 323, 105, 78, "", "", 0, TTextColour::WindowText, -1},
    {"Image6", TControlKind::Image, 640, 323, 105, 78, "", "", 0, TTextColour::WindowText, -1},
    {"Label5", TControlKind::Label, 508, 151, 97, 16, "Бугатти - 1000", "Tahoma", 13, TTextColour::WindowText, -1},
    {"Label6", TControlKind::Label, 649, 151, 85, 16, "Бентли - 800", "Tahoma", 13, TTextColour::WindowText, -1},
    {"Label7", TControlKind::Label, 516, 279, 85, 16, "Мерс-с - 400", "Tahoma", 13, TTextColour::WindowText, -1},
    {"Label8", TControlKind::Label, 639, 407, 108, 16, "Запорожец - 40", "Tahoma", 13, TTextColour::WindowText, -1},
    {"Label9", TControlKind::Label, 511, 407, 88, 16, "Жигули - 100", "Tahoma", 13, TTextColour::WindowText, -1},
    {"Label10", TControlKind::Label, 660, 279, 65, 16, "БМВ - 350", "Tahoma", 13, TTextColour::WindowText, -1},
    {"Image7", TControlKind::Image, 800, 64, 353, 198, "", "", 0, TTextColour::WindowText, -1},
    {"Image8", TControlKind::Image, 800, 288, 353, 201, "", "", 0, TTextColour::WindowText, -1},
    {"Label11", TControlKind::Label, 890, 12, 144, 35, "Г  А  Р  А  Ж", "Tekton Pro", 29, TTextColour::Blue, -1},
    {"Edit1", TControlKind::Edit, 16, 64, 246, 174, "0", "Trebuchet MS", 133, TTextColour::WindowText, 0},
    {"Edit2", TControlKind::Edit, 16, 241, 246, 174, "0", "Trebuchet MS", 133, TTextColour::WindowText, 1},
    {"Edit3", TControlKind::Edit, 101, 440, 152, 51, "0", "Tekton Pro Ext", 35, TTextColour::Red, 2},
    {"StringGrid1", TControlKind::Grid, 281, 64, 158, 158, "", "Trebuchet MS", 21, TTextColour::WindowText, 3},
    {"Button1", TControlKind::Button, 281, 234, 158, 148, "ещё дробей", "Tahoma", 19, TTextColour::WindowText, 4},
    {"ComboBox1", TControlKind::ComboBox, 380, 395, 55, 33, "10", "Tahoma", 21, TTextColour::WindowText, 5},
    {"Button2", TControlKind::Button, 281, 440, 158, 51, "подсказка", "Tahoma", 19, TTextColour::WindowText, 6},
    {"Button3", TControlKind::Button, 504, 453, 241, 38, "ещё всякого такого", "Tahoma", 19, TTextColour::WindowText, 7},
}};

struct TFontStandIn {
    const char* family;
    const char* standIn;
};

// Free faces from Debian that carry Cyrillic and stand in for the window's
// fonts where those are missing: a humanist sans for Trebuchet MS and a
// hand-lettered face for the Tekton headings.
inline constexpr std::array<TFontStandIn, 4> FontStandIns = {{
    {"Tahoma", "DejaVu Sans"},
    {"Trebuchet MS", "PT Sans"},
    {"Tekton Pro", "Yanone Kaffeesatz"},
    {"Tekton Pro Ext", "Yanone Kaffeesatz"},
}};

// Wine's metric-compatible Tahoma lives outside the font folders fontconfig
// searches, so the program registers it itself.
inline constexpr std::array<const char*, 2> PrivateFontFiles = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

// The fonts and style that make the window look the same on every machine;
// once per application, before the window is built.
void PrepareLook();

const TControlLayout& LayoutOf(const char* name);
