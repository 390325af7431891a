// The X client of the scripts: what a player's mouse and keyboard and a
// window manager do to a window, found by its title, through the X server.
// Exits with 0 when done, 1 when the window or the server refused, 2 on a
// wrong call.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "x_display.h"

namespace {

using std::chrono::milliseconds;

constexpr unsigned LeftButton = 1;

struct TCommand {
    std::string arguments;
    int count;  // of the arguments after the command's name; -1: one or more
    std::function<int(Display*, const std::vector<std::string>&)> run;
};

int NoWindow(const std::string& title) {
    std::fprintf(stderr, "no shown window named %s\n", title.c_str());
    return 1;
}

std::chrono::seconds Seconds(const std::string& text) { return std::chrono::seconds(std::stoi(text)); }

int WaitWindow(Display* display, const std::vector<std::string>& a) {
    return WaitForShownWindow(display, a[0], Seconds(a[1])) ? 0 : NoWindow(a[0]);
}

// Left clicks at a point of the window, one or two at once (a double-click).
int Clicks(Display* display, const std::vector<std::string>& a, int times) {
    const Window window = FindShownWindow(display, a[0]);
    if (!window) return NoWindow(a[0]);
    const auto at = OnScreen(display, window, std::stoi(a[1]), std::stoi(a[2]));
    if (!at) return NoWindow(a[0]);
    FakeClick(display, at->first, at->second, LeftButton, times);
    return 0;
}
// The game is given a moment to take a click before the next command comes;
// a double-click's caller waits for its effect itself.
int Click(Display* display, const std::vector<std::string>& a) {
    const int code = Clicks(display, a, 1);
    if (code == 0) std::this_thread::sleep_for(milliseconds(600));
    return code;
}
int DoubleClick(Display* display, const std::vector<std::string>& a) { return Clicks(display, a, 2); }

int Pixels(Display* display, const std::vector<std::string>& a) {
    const Window window = FindShownWindow(display, a[0]);
    if (!window) return NoWindow(a[0]);
    const auto hash = HashOfPixels(display, window, std::stoi(a[1]), std::stoi(a[2]),
                                   static_cast<unsigned>(std::stoul(a[3])), static_cast<unsigned>(std::stoul(a[4])));
    if (!hash) {
        std::fprintf(stderr, "the area is not all inside the window %s\n", a[0].c_str());
        return 1;
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(*hash));
    return 0;
}

int Close(Display* display, const std::vector<std::string>& a) {
    const Window window = WaitForShownWindow(display, a[0], Seconds(a[1]));
    if (!window) return NoWindow(a[0]);
    AskToClose(display, window);
    return 0;
}

// The focus, once the window is mapped and takes it.
int Focus(Display* display, const std::vector<std::string>& a) {
    const auto deadline = std::chrono::steady_clock::now() + Seconds(a[1]);
    for (;;) {
        const Window window = FindShownWindow(display, a[0]);
        if (window && GiveFocus(display, window)) return 0;
        if (std::chrono::steady_clock::now() > deadline) return NoWindow(a[0]);
        std::this_thread::sleep_for(milliseconds(100));
    }
}

// Strokes such as "Tab" or "Shift_L+Tab", one after the other: the keys of a
// stroke pressed in order and released in the reverse order.
int Keys(Display* display, const std::vector<std::string>& strokes) {
    for (const std::string& stroke : strokes) {
        std::vector<KeySym> keys;
        std::istringstream names(stroke);
        for (std::string name; std::getline(names, name, '+');) {
            const KeySym key = XStringToKeysym(name.c_str());
            if (key == NoSymbol || !XKeysymToKeycode(display, key)) {
                std::fprintf(stderr, "no key for %s\n", stroke.c_str());
                return 1;
            }
            keys.push_back(key);
        }
        for (KeySym key : keys) FakeKey(display, key, true);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) FakeKey(display, *key, false);
        XFlush(display);
        std::this_thread::sleep_for(milliseconds(50));
    }
    return 0;
}

const std::map<std::string, TCommand> Commands = {
    {"wait-window", {"TITLE SECONDS", 2, WaitWindow}},
    {"click", {"TITLE X Y", 3, Click}},
    {"double-click", {"TITLE X Y", 3, DoubleClick}},
    {"pixels", {"TITLE X Y WIDTH HEIGHT", 5, Pixels}},
    {"close", {"TITLE SECONDS", 2, Close}},
    {"focus", {"TITLE SECONDS", 2, Focus}},
    {"keys", {"KEYSYM[+KEYSYM...]...", -1, Keys}},
};

int Usage(const char* program) {
    for (const auto& [name, command] : Commands)
        std::fprintf(stderr, "usage: %s %s %s\n", program, name.c_str(), command.arguments.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(argv[0]);
    const auto command = Commands.find(argv[1]);
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == Commands.end() ||
        (command->second.count < 0 ? arguments.empty() : static_cast<int>(arguments.size()) != command->second.count))
        return Usage(argv[0]);
    CountXErrors();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    if (command->first == "click" || command->first == "double-click" || command->first == "keys") {
        if (!HasXTest(display)) {
            std::fprintf(stderr, "the X server has no XTest\n");
            return 2;
        }
    }
    int code;
    try {
        code = command->second.run(display, arguments);
    } catch (const std::logic_error&) {  // a number that is none
        code = Usage(argv[0]);
    }
    XCloseDisplay(display);
    return code;
}
