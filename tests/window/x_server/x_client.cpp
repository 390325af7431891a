// Drives a program's window from outside, through the X server, as a player
// and a window manager would: for tests of a game that runs as another
// process (the Windows build under Wine, for one).
//   x_client wait-window TITLE SECONDS  exits 0 once a shown window is named TITLE
//   x_client click TITLE X Y            left click at X, Y of that window (XTest)
//   x_client pixels TITLE X Y W H       prints a hash of that area's pixels
//   x_client close TITLE SECONDS        asks the window to close (WM_DELETE_WINDOW)
//                                       and waits up to SECONDS for it to go
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string NameOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// The first shown window named `title`, searched depth first: under a window
// manager the program's window is a grandchild of the root.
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
    if (children) XFree(children);
    return found;
}

Window WaitFor(Display* display, const std::string& title, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (Window window = Find(display, DefaultRootWindow(display), title)) return window;
        if (Clock::now() > deadline) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

int Click(Display* display, Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return 0;
}

// FNV-1a over the pixel values: equal areas give equal hashes.
int PrintPixels(Display* display, Window window, int x, int y, unsigned width, unsigned height) {
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "cannot read the area %d,%d %ux%u of the window\n", x, y, width, height);
        return 1;
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            hash = (hash ^ XGetPixel(image, static_cast<int>(column), static_cast<int>(row))) * 1099511628211ull;
        }
    }
    XDestroyImage(image);
    std::printf("%016" PRIx64 "\n", hash);
    return 0;
}

int Close(Display* display, Window window, const std::string& title, int seconds) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Find(display, DefaultRootWindow(display), title)) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "the window %s is still shown\n", title.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s wait-window TITLE SECONDS | click TITLE X Y | pixels TITLE X Y W H | "
                 "close TITLE SECONDS\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage(argv[0]);
    const std::string command = argv[1];
    const std::string title = argv[2];
    const bool waits = command == "wait-window" || command == "close";
    if ((waits && argc != 4) || (command == "click" && argc != 5) || (command == "pixels" && argc != 7) ||
        (!waits && command != "click" && command != "pixels"))
        return Usage(argv[0]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // A window may go while it is searched (the closed one, above all): a
    // failed request about it is no reason to stop.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window window = WaitFor(display, title, waits ? std::stoi(argv[3]) : 0);
    int result = 1;
    if (!window)
        std::fprintf(stderr, "no window named %s\n", title.c_str());
    else if (command == "wait-window")
        result = 0;
    else if (command == "click")
        result = Click(display, window, std::stoi(argv[3]), std::stoi(argv[4]));
    else if (command == "pixels")
        result = PrintPixels(display, window, std::stoi(argv[3]), std::stoi(argv[4]),
                             static_cast<unsigned>(std::stoul(argv[5])), static_cast<unsigned>(std::stoul(argv[6])));
    else
        result = Close(display, window, title, std::stoi(argv[3]));
    XCloseDisplay(display);
    return result;
}
