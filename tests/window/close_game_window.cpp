// Plays a little and then closes the game's window the way a window manager
// does (WM_DELETE_WINDOW), so a test can see how the program ends.
// Usage: close_game_window TITLE SECONDS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Gives the title as UTF-8 bytes, or an empty string where the window has no such property or
// keeps it as another type.
std::string NameOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    // The length is counted in units of 32 bits, so 1024 reads up to 4096 bytes of title.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// Searches the tree depth first, since a window manager may put the game's window inside a frame
// of its own. Gives the first window with exactly this title that is viewable, or 0; one that has
// the title but is not on the screen is passed over and its children are searched.
Window Find(Display* display, Window parent, const std::string& title) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (NameOf(display, children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
        else
            found = Find(display, children[i], title);
    }
    // Xlib allocates the list of children and the caller has to free it, at each level of the
    // search.
    if (children) XFree(children);
    return found;
}

void Click(Display* display, Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child;
    // The faked pointer works in screen coordinates, so the point in the window is translated to
    // the root window first.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    // Leaves the program time to act on the click before the next input is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

}  // namespace

// Ends with 2 for wrong arguments or no display, 1 when the window does not appear in time, and 0
// once the request to close is sent, however the game then ends.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TITLE SECONDS\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(argv[2]));
    Window window = 0;
    while (!(window = Find(display, DefaultRootWindow(display), argv[1]))) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "no window named %s\n", argv[1]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A window can be viewable before its program is ready for input, hence the further wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // A new fraction, then a pick on the board: a game under way. The points
    // are window pixels of the layout: the middle of "ещё дробей" (281 + 158 / 2,
    // 234 + 148 / 2) and of the board's first cell, the "2" (281 + 15, 64 + 15).
    Click(display, window, 360, 308);
    Click(display, window, 296, 79);

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    // A WM_PROTOCOLS message names the protocol meant in its first long and carries a time in the
    // second.
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    // Xlib queues requests; the flush hands the close message to the server.
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
