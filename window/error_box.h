#pragma once

#include <QString>

#include "exception.h"

// The title of every message and error box: the executable's file name, cut
// at the first dot, lower case after its first character.
QString ApplicationTitle(const QString& executablePath);
QString ApplicationTitle();

// The error box's text: the message with a period added, unless it is empty
// or already ends in a character at or below the period (a blank, "!", "'",
// ")", "." ...).
QString ErrorBoxText(const QString& message);

// Shows the error box, modal to the active window (or to none while there is
// none yet), and returns when the player has closed it.
void ShowErrorBox(const Exception& error);

// The one place where the game's errors stop: Qt's libraries are built without
// exception support, so nothing may unwind through their frames. Every handler
// runs through here; what it throws is shown in the error box and the event
// loop goes on.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const Exception& error) {
        ShowErrorBox(error);
    } catch (...) {
        ShowErrorBox(Exception(""));
    }
}
