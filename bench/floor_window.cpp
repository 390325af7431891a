// The floor: a bare window of the game's size, shown and painted once.
#include <QApplication>
#include <QWidget>

#include "first_frame_marker.h"
#ifdef Q_OS_WASM
#include "web_page.h"
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_WASM
    // The page's element takes the window's size, as the game's does.
    FitPageToWindow(QSize(1184, 513));
#endif
    QApplication application(argc, argv);
    TFirstFrameMarker& marker = TFirstFrameMarker::Instance();
    marker.Mark("application");
    QWidget window;
    window.resize(1184, 513);
    marker.Mark("form");
    window.show();
    return QApplication::exec();
}
