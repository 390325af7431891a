/*
 * Turns key strokes and clicks into XTest requests on one connection, held from constructor to
 * destructor. It is null when no display opens, so Works must be true before Key or Click.
 */
#include "server_input.h"

#include "x_display.h"

TServerInput::TServerInput() : display_(XOpenDisplay(nullptr)) {}

TServerInput::~TServerInput() {
    if (display_) XCloseDisplay(display_);
}

bool TServerInput::Works() const { return HasXTest(display_); }

void TServerInput::Key(unsigned long keysym, std::initializer_list<unsigned long> held) {
    for (unsigned long modifier : held) Fake(modifier, true);
    Fake(keysym, true);
    Fake(keysym, false);
    for (unsigned long modifier : held) Fake(modifier, false);
    // Fake only queues, so the whole stroke leaves here.
    XFlush(display_);
}

void TServerInput::Click(QPoint at, unsigned button, int times) { FakeClick(display_, at.x(), at.y(), button, times); }

void TServerInput::Fake(unsigned long keysym, bool press) { FakeKey(display_, keysym, press); }
