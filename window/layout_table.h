#pragma once

#include <QFont>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "drobi_facts.h"
#include "drobi_fonts.h"
#include "unit1.h"

enum class TTextColour { WindowText, Green, Red, Blue };

// How a control's text looks. Sizes are character heights in pixels (Qt's
// pixel size); the controls' fonts are all bold, the window's own is not.
// Fonts are asked for by their own names; the stand-ins for the ones a
// machine lacks are in FontStandIns (packaging/fonts.cmake).
struct TTextStyle {
    const char* family;
    int pixels;
    TTextColour colour = TTextColour::WindowText;

    // The same letters in another colour.
    constexpr TTextStyle In(TTextColour other) const { return {family, pixels, other}; }
};

inline constexpr TTextStyle FormStyle{"Tahoma", 11};
inline constexpr TTextStyle HeadingStyle{"Tekton Pro", 29};  // over each area, in the area's colour
inline constexpr TTextStyle CaptionStyle{"Tahoma", 19};      // before the level box and the money
inline constexpr TTextStyle PriceStyle{"Tahoma", 13};
inline constexpr TTextStyle DisplayStyle{"Trebuchet MS", 133};  // the fraction
inline constexpr TTextStyle MoneyStyle{"Tekton Pro Ext", 35, TTextColour::Red};
inline constexpr TTextStyle BoardStyle{"Trebuchet MS", 21};
inline constexpr TTextStyle ButtonStyle{"Tahoma", 19};
inline constexpr TTextStyle LevelStyle{"Tahoma", 21};

// A field of the window; its type is the kind of control it holds.
template <class TControl>
using TField = TControl* TForm1::*;
using TControlField = std::variant<TField<QLabel>, TField<TPictureBox>, TField<TReadOnlyDisplay>, TField<TDivisorBoard>,
                                   TField<TPushButton>, TField<TLevelBox>>;

// Where a control stands: pixels at 96 dpi, from the client area's top left.
struct TPlace {
    int left, top, width, height;
};

// What a screen reader says a control is, and what it adds when asked.
struct TSpoken {
    const char* name = "";
    const char* description = "";
};

// One control of the window as the player sees it. Texts are UTF-8.
struct TControlLayout {
    const char* name;
    TControlField field;
    TPlace place;
    const char* text = "";
    std::optional<TTextStyle> style = {};  // none for the pictures, which show no text
    int tabOrder = -1;                     // -1: takes no focus
    TSpoken spoken = {};
};

inline constexpr int FormClientWidth = 1184;
inline constexpr int FormClientHeight = 513;
inline constexpr const char* FormCaption = GameTitle;
// What an empty garage slot tells a screen reader.
inline constexpr const char* EmptySlotDescription = "пусто";

inline constexpr int LevelItemHeight = 25;

// Every control of the window, as laid out on screen. The shop's pictures and
// price labels say what their car's row in ShopCars gives.
inline constexpr auto WindowLayout = std::to_array<TControlLayout>({
    {.name = "Label1",
     .field = &TForm1::Label1,
     .place = {114, 12, 206, 35},
     .text = "З  А  Д  А  Н  И  Е",
     .style = HeadingStyle.In(TTextColour::Green),
     .spoken = {"заголовок «Задание»", "над дробью, которую надо сократить"}},
    {.name = "Label2",
     .field = &TForm1::Label2,
     .place = {285, 398, 88, 23},
     .text = "уровень:",
     .style = CaptionStyle,
     .spoken = {"уровень", "подпись к полю выбора уровня"}},
    {.name = "Label3",
     .field = &TForm1::Label3,
     .place = {523, 12, 205, 35},
     .text = "М  А  Г  А  З  И  Н",
     .style = HeadingStyle.In(TTextColour::Red),
     .spoken = {"заголовок «Магазин»", "над машинами, которые можно купить"}},
    {.name = "Label4",
     .field = &TForm1::Label4,
     .place = {26, 453, 56, 23},
     .text = "мани:",
     .style = CaptionStyle,
     .spoken = {"мани", "подпись к полю с деньгами"}},
    {.name = "Image1", .field = &TForm1::Image1, .place = {504, 64, 105, 81}},
    {.name = "Image2", .field = &TForm1::Image2, .place = {640, 64, 105, 81}},
    {.name = "Image3", .field = &TForm1::Image3, .place = {504, 194, 105, 79}},
    {.name = "Image4", .field = &TForm1::Image4, .place = {640, 194, 105, 79}},
    {.name = "Image5", .field = &TForm1::Image5, .place = {504, 323, 105, 78}},
    {.name = "Image6", .field = &TForm1::Image6, .place = {640, 323, 105, 78}},
    {.name = "Label5", .field = &TForm1::Label5, .place = {508, 151, 97, 16}, .style = PriceStyle},
    {.name = "Label6", .field = &TForm1::Label6, .place = {649, 151, 85, 16}, .style = PriceStyle},
    {.name = "Label7", .field = &TForm1::Label7, .place = {516, 279, 85, 16}, .style = PriceStyle},
    {.name = "Label8", .field = &TForm1::Label8, .place = {639, 407, 108, 16}, .style = PriceStyle},
    {.name = "Label9", .field = &TForm1::Label9, .place = {511, 407, 88, 16}, .style = PriceStyle},
    {.name = "Label10", .field = &TForm1::Label10, .place = {660, 279, 65, 16}, .style = PriceStyle},
    {.name = "Image7",
     .field = &TForm1::Image7,
     .place = {800, 64, 353, 198},
     .spoken = {"верхнее место гаража", EmptySlotDescription}},
    {.name = "Image8",
     .field = &TForm1::Image8,
     .place = {800, 288, 353, 201},
     .spoken = {"нижнее место гаража", EmptySlotDescription}},
    {.name = "Label11",
     .field = &TForm1::Label11,
     .place = {890, 12, 144, 35},
     .text = "Г  А  Р  А  Ж",
     .style = HeadingStyle.In(TTextColour::Blue),
     .spoken = {"заголовок «Гараж»", "над купленными машинами"}},
    {.name = "Edit1",
     .field = &TForm1::Edit1,
     .place = {16, 64, 246, 174},
     .text = "0",
     .style = DisplayStyle,
     .tabOrder = 0,
     .spoken = {"числитель", "числитель дроби"}},
    {.name = "Edit2",
     .field = &TForm1::Edit2,
     .place = {16, 241, 246, 174},
     .text = "0",
     .style = DisplayStyle,
     .tabOrder = 1,
     .spoken = {"знаменатель", "знаменатель дроби"}},
    {.name = "Edit3",
     .field = &TForm1::Edit3,
     .place = {101, 440, 152, 51},
     .text = "0",
     .style = MoneyStyle,
     .tabOrder = 2,
     .spoken = {"деньги", "сколько маней заработано"}},
    {.name = "StringGrid1",
     .field = &TForm1::StringGrid1,
     .place = {281, 64, 158, 158},
     .style = BoardStyle,
     .tabOrder = 3,
     .spoken = {"доска делителей", "выбор клетки делит на её число числитель и знаменатель"}},
    {.name = "Button1",
     .field = &TForm1::Button1,
     .place = {281, 234, 158, 148},
     .text = "ещё дробей",
     .style = ButtonStyle,
     .tabOrder = 4,
     .spoken = {"ещё дробей", "даёт новую дробь"}},
    {.name = "ComboBox1",
     .field = &TForm1::ComboBox1,
     .place = {380, 395, 55, 33},
     .text = "10",
     .style = LevelStyle,
     .tabOrder = 5,
     .spoken = {"уровень", "чем выше уровень, тем больше общий множитель новой дроби"}},
    {.name = "Button2",
     .field = &TForm1::Button2,
     .place = {281, 440, 158, 51},
     .text = "подсказка",
     .style = ButtonStyle,
     .tabOrder = 6,
     .spoken = {"подсказка", "называет наименьший общий делитель за 3 мани"}},
    {.name = "Button3",
     .field = &TForm1::Button3,
     .place = {504, 453, 241, 38},
     .text = "ещё всякого такого",
     .style = ButtonStyle,
     .tabOrder = 7,
     .spoken = {"ещё всякого такого", "пока ничего не делает"}},
});

// The names of a car in the shop.
struct TCarNames {
    const char* onLabel;   // before its price on the label
    const char* name;      // what a screen reader calls it, in the shop and in the garage
    const char* genitive;  // after "цена"
};

// One row for each car of the shop: the box that shows its photograph, the
// label under it, the handler of a double-click on the box, and its names.
// Its price and garage slot are the rules' (CarCatalogue); the label's text and
// what a screen reader hears of the car are formed from the price and the
// names with the formats below.
struct TShopCar {
    TCar car;
    TPictureBox* TForm1::* box;
    QLabel* TForm1::* priceLabel;
    void (TForm1::*dblClick)();
    TCarNames names;
};
inline constexpr auto ShopCars = std::to_array<TShopCar>({
    {TCar::Bugatti,
     &TForm1::Image1,
     &TForm1::Label5,
     &TForm1::Image1DblClick,
     {.onLabel = "Бугатти", .name = "Бугатти", .genitive = "Бугатти"}},
    {TCar::Bentley,
     &TForm1::Image2,
     &TForm1::Label6,
     &TForm1::Image2DblClick,
     {.onLabel = "Бентли", .name = "Бентли", .genitive = "Бентли"}},
    {TCar::Mercedes,
     &TForm1::Image3,
     &TForm1::Label7,
     &TForm1::Image3DblClick,
     {.onLabel = "Мерс-с", .name = "Мерседес", .genitive = "Мерседеса"}},
    {TCar::Bmw,
     &TForm1::Image4,
     &TForm1::Label10,
     &TForm1::Image4DblClick,
     {.onLabel = "БМВ", .name = "БМВ", .genitive = "БМВ"}},
    {TCar::Zhiguli,
     &TForm1::Image5,
     &TForm1::Label9,
     &TForm1::Image5DblClick,
     {.onLabel = "Жигули", .name = "Жигули", .genitive = "Жигулей"}},
    {TCar::Zaporozhets,
     &TForm1::Image6,
     &TForm1::Label8,
     &TForm1::Image6DblClick,
     {.onLabel = "Запорожец", .name = "Запорожец", .genitive = "Запорожца"}},
});
static_assert(HoldsEachCarOnce(ShopCars), "one row for each car of the shop");

// %1 the name on the label, %2 the price.
inline constexpr const char* PriceLabelText = "%1 - %2";
// %1 the genitive; the label's description is the price alone.
inline constexpr const char* PriceLabelName = "цена %1";
// The level box's open list; its field answers by the box's own name.
inline constexpr const char* LevelListName = "список уровней";
// %1 the price.
inline constexpr const char* ShopPictureDescription = "машина в магазине, цена %1; двойной щелчок покупает её";

constexpr const TShopCar& ShopCarOf(TCar car) {
    for (const TShopCar& shop : ShopCars) {
        if (shop.car == car) return shop;
    }
    return ShopCars.front();  // unreachable: every car has its row
}

// A screen reader names the level box and the money by the labels before them.
struct TBuddy {
    QLabel* TForm1::* label;
    TControlField control;
};
inline constexpr auto Buddies = std::to_array<TBuddy>({
    {&TForm1::Label2, &TForm1::ComboBox1},
    {&TForm1::Label4, &TForm1::Edit3},
});

// The control a field of the window holds.
QWidget* ControlAt(const TForm1& form, const TControlField& field);

// A font of the layout: the named one, or where it is missing from
// `installed` (QFontDatabase::families(), read once for the window) its first
// stand-in in FontStandIns that is there, stretched to the named one's
// measure. With neither, the named one unstretched: Qt draws it in a face of
// its own choice, to which no stand-in's stretch belongs.
QFont LayoutFont(const QStringList& installed, const char* family, int pixels, bool bold);

// Each face the layout asks for has its rows of stand-ins.
constexpr bool EveryFaceHasStandIns() {
    auto known = [](std::string_view face) {
        return std::any_of(FontStandIns.begin(), FontStandIns.end(),
                           [face](const TFontStandIn& row) { return face == row.family; });
    };
    if (!known(FormStyle.family)) return false;
    return std::all_of(WindowLayout.begin(), WindowLayout.end(),
                       [&known](const TControlLayout& layout) { return !layout.style || known(layout.style->family); });
}
static_assert(EveryFaceHasStandIns(), "a face the window asks for has no row in packaging/fonts.cmake");
