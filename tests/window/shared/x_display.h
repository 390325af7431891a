#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// What the tests ask of the X server on a connection of their own: the game's
// window found by its title, input made by the server itself (XTest), the
// window's pixels, the focus and the close request a window manager gives.
// Kept apart from Qt's headers, which X11's macros would break.

// Counts the server's errors instead of ending the process at the first one,
// as Xlib's own handler does: a window may go while it is looked at.
void CountXErrors();
unsigned long XErrorCount();

bool HasXTest(Display* display);

// The viewable window whose _NET_WM_NAME is title, or 0.
Window FindShownWindow(Display* display, const std::string& title);
// The same, waited for until it is shown or the time is up.
Window WaitForShownWindow(Display* display, const std::string& title, std::chrono::seconds within);

// A point of the window in the screen's pixels.
std::optional<std::pair<int, int>> OnScreen(Display* display, Window window, int x, int y);

// One press or release of the key that makes keysym.
void FakeKey(Display* display, unsigned long keysym, bool press);
// Presses and releases of one button at a point of the screen, as quick as
// the server makes them: two make a double-click.
void FakeClick(Display* display, int screenX, int screenY, unsigned button, int times);

// One number for the pixels of an area of the window: equal areas give equal numbers.
std::optional<std::uint64_t> HashOfPixels(Display* display, Window window, int x, int y, unsigned width,
                                          unsigned height);

// Gives the window the keyboard focus as a window manager does; false when
// the server refused it (a window not yet mapped refuses it).
bool GiveFocus(Display* display, Window window);

// Asks the window to close as a window manager does (WM_DELETE_WINDOW).
void AskToClose(Display* display, Window window);
