// Prints where a control of the window stands, as the layout table places
// it: "LEFT TOP WIDTH HEIGHT", pixels from the client area's top left. For
// scripts that drive the game from outside its process, so that they click
// and look where the window really puts the control.
// With --all, prints every control of the table, a line each:
// NAME <tab> KIND <tab> TAB_ORDER <tab> LEFT TOP WIDTH HEIGHT <tab> SPOKEN_NAME
// (KIND: label, picture, display, board, button or level; TAB_ORDER -1 for a
// control that takes no focus; SPOKEN_NAME in UTF-8, empty where the control
// takes its name from its text or its car).
// Usage: layout_place NAME   (a control's name, such as Button1)
//        layout_place --all
#include <cstdio>
#include <cstring>
#include <variant>

#include "layout_table.h"

namespace {

// The kinds of TControlField, in its order.
constexpr const char* Kinds[] = {"label", "picture", "display", "board", "button", "level"};
static_assert(std::size(Kinds) == std::variant_size_v<TControlField>);

void PrintPlace(const TPlace& place) { std::printf("%d %d %d %d", place.left, place.top, place.width, place.height); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s NAME | --all\n", argv[0]);
        return 2;
    }
    const bool all = std::strcmp(argv[1], "--all") == 0;
    for (const TControlLayout& control : WindowLayout) {
        if (all) {
            std::printf("%s\t%s\t%d\t", control.name, Kinds[control.field.index()], control.tabOrder);
            PrintPlace(control.place);
            std::printf("\t%s\n", control.spoken.name);
        } else if (std::strcmp(control.name, argv[1]) == 0) {
            PrintPlace(control.place);
            std::printf("\n");
            return 0;
        }
    }
    if (all) return 0;
    std::fprintf(stderr, "no control named %s\n", argv[1]);
    return 1;
}
