// Prints where a control of the window stands, as the layout table places
// it: "LEFT TOP WIDTH HEIGHT", pixels from the client area's top left. For
// scripts that drive the game from outside its process, so that they click
// and look where the window really puts the control.
// Usage: layout_place NAME   (a control's name, such as Button1)
#include <cstdio>
#include <cstring>

#include "layout_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s NAME\n", argv[0]);
        return 2;
    }
    for (const TControlLayout& control : WindowLayout) {
        if (std::strcmp(control.name, argv[1]) == 0) {
            std::printf("%d %d %d %d\n", control.place.left, control.place.top, control.place.width,
                        control.place.height);
            return 0;
        }
    }
    std::fprintf(stderr, "no control named %s\n", argv[1]);
    return 1;
}
