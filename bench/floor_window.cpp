// The floor: a bare window of the game's size, shown and painted once.
#include <QApplication>
#include <QWidget>

#include "first_frame_marker.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1184, 513);
    // The check runs only after a paint pass, and one paint is all there is.
    TFirstFrameMarker marker([] { return true; });
    marker.Watch(&window);
    window.show();
    return QApplication::exec();
}
