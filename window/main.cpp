#include "error_box.h"
#include "layout_table.h"
#include "unit1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    PrepareLook();
    // A failure while the window is built shows the error box and ends the
    // program before the window shows.
    RunHandler([] {
        TForm1 Form1;
        Form1.show();
        QApplication::exec();
    });
    return 0;
}
