/*
 * Plays keys and clicks through the X server's XTest extension, on a connection opened at
 * construction and closed at destruction. Works must have returned true before Key or Click is
 * called, as they use the connection without asking. Both queue their requests and flush them at
 * the end.
 */
#include "server_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

TServerInput::TServerInput() : display_(XOpenDisplay(nullptr)) {}

TServerInput::~TServerInput() {
    if (display_) XCloseDisplay(display_);
}

bool TServerInput::Works() const {
    int event, error, major, minor;
    return display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

void TServerInput::Key(unsigned long keysym, std::initializer_list<unsigned long> held) {
    // Modifiers go down before the key and up after it, so the key arrives modified.
    for (unsigned long modifier : held) Fake(modifier, true);
    Fake(keysym, true);
    Fake(keysym, false);
    for (unsigned long modifier : held) Fake(modifier, false);
    XFlush(display_);
}

void TServerInput::Click(QPoint at, unsigned button, int times) {
    // Screen -1 means the one the pointer is on; the point is in screen coordinates, not the
    // window's.
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
    }
    XFlush(display_);
}

void TServerInput::Fake(unsigned long keysym, bool press) {
    // A keycode names a physical key, so a capital letter needs Shift among the held keys.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), press ? True : False, CurrentTime);
}
