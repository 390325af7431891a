#pragma once

#include <QPoint>
#include <initializer_list>

struct _XDisplay;

// Input made by the X server itself (XTest) on a connection of its own: each
// key and button reaches the program through xcb exactly as from a keyboard
// and a mouse. Keys are X keysyms (X11/keysym.h). Kept apart from Qt's
// headers, which X11's macros would break.
class TServerInput {
public:
    TServerInput();
    ~TServerInput();
    TServerInput(const TServerInput&) = delete;
    TServerInput& operator=(const TServerInput&) = delete;

    // Whether the display is there and has the XTest extension.
    bool Works() const;

    // One key stroke, with the modifier keys held around it.
    void Key(unsigned long keysym, std::initializer_list<unsigned long> held = {});

    // Presses and releases of one button at a point of the screen in device
    // pixels, as quick as the server makes them: two make a double-click.
    void Click(QPoint at, unsigned button, int times = 1);

private:
    void Fake(unsigned long keysym, bool press);

    _XDisplay* display_;
};

// X's buttons: 1 is the left one, 4 and 5 are the wheel's notches away from
// and towards the player.
inline constexpr unsigned LeftButton = 1, WheelTowardsPlayer = 5;
