/*
 * Finds a window by its title, then reads its pixels or sends it input, focus or a close request,
 * on a connection the caller opens and closes. X errors arrive apart from the calls that cause
 * them, so the pixel and focus calls compare a shared count before and after an XSync.
 * CountXErrors must run first for that count to move.
 */
#include "x_display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <thread>

namespace {

// One count for the whole process, as Xlib's handler is; it is never reset, so callers compare two
// readings.
unsigned long errors = 0;

int CountError(Display*, XErrorEvent*) {
    ++errors;
    return 0;
}

std::string NameOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    // Reads at most 1024 units of 32 bits, so 4096 bytes; a property of another type gives no
    // items and so an empty name.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

Window FindBelow(Display* display, Window parent, const std::string& title) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    // A window with the right title that is not viewable is still searched below, and the first
    // match ends the loop at every level.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (NameOf(display, children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
        else
            found = FindBelow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

void CountXErrors() { XSetErrorHandler(CountError); }

unsigned long XErrorCount() { return errors; }

bool HasXTest(Display* display) {
    int event, error, major, minor;
    return display && XTestQueryExtension(display, &event, &error, &major, &minor);
}

Window FindShownWindow(Display* display, const std::string& title) {
    return FindBelow(display, DefaultRootWindow(display), title);
}

Window WaitForShownWindow(Display* display, const std::string& title, std::chrono::seconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    Window window;
    // The search comes before the clock, so a wait of 0 still looks once.
    while (!(window = FindShownWindow(display, title)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return window;
}

std::optional<std::pair<int, int>> OnScreen(Display* display, Window window, int x, int y) {
    int screenX = 0, screenY = 0;
    Window child;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &screenX, &screenY, &child))
        return std::nullopt;
    return std::pair(screenX, screenY);
}

void FakeKey(Display* display, unsigned long keysym, bool press) {
    // Only queued here: the caller flushes once the whole stroke is made.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), press ? True : False, CurrentTime);
}

void FakeClick(Display* display, int screenX, int screenY, unsigned button, int times) {
    // Buttons act where the pointer stands, so it moves first.
    XTestFakeMotionEvent(display, -1, screenX, screenY, CurrentTime);
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XFlush(display);
}

std::optional<std::uint64_t> HashOfPixels(Display* display, Window window, int x, int y, unsigned width,
                                          unsigned height) {
    const unsigned long before = errors;
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    XSync(display, False);
    // An error left from an earlier request on the connection may be counted here too, and then
    // gives no hash either.
    if (!image || errors != before) {
        if (image) XDestroyImage(image);
        return std::nullopt;
    }
    // FNV-1a over each pixel's red, green and blue.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            for (unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
                // The channel keeps its place: with a red mask of 0xff0000, pixel 0xff123456 gives
                // 0x120000, and bits outside the masks are left out.
                hash ^= (pixel & mask) & 0xff'ffffu;
                hash *= 1099511628211ull;
            }
        }
    }
    XDestroyImage(image);
    return hash;
}

bool GiveFocus(Display* display, Window window) {
    const unsigned long before = errors;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // The focus request has no reply; without this wait a refusal could be counted only after the
    // comparison.
    XSync(display, False);
    return errors == before;
}

void AskToClose(Display* display, Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends it to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}
