// The floor: a bare window of the game's size, shown and painted once.
#include <QApplication>
#include <QWidget>

#include "first_frame_marker.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TFirstFrameMarker& marker = TFirstFrameMarker::Instance();
    marker.Mark("application");
    QWidget window;
    window.resize(1184, 513);
    marker.Mark("form");
    window.show();
    return QApplication::exec();
}
