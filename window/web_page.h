#pragma once

#include <QSize>

// The page's element that Qt draws the game in takes the window's size, and
// the page centres it. Qt measures the element once, as the application is
// made, and keeps a window within it: so this comes first.
void FitPageToWindow(QSize window);
