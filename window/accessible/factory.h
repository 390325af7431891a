#pragma once

// What assistive programs (a screen reader, switch access) see of the window
// and can do with it: the window as a frame, the pictures as images whose
// action buys the car, the labels' text as shown, the displays as read-only
// text, the level box by its label with its field and its list of levels,
// and the board as a 5 x 5 table whose cells' action is a pick. Nothing is
// open to them that the player cannot do, and nothing while a box is open.
// Once per application, before the window is built.
void InstallAccessibility();
