#include "application.h"
#ifdef Q_OS_WASM
#include "layout_table.h"
#include "web_page.h"
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_WASM
    // On the web the event loop's exec() hands the page back to the browser
    // at once by a JavaScript exception, leaving its stack in place for the
    // events to come. A frame that can catch the game's exceptions frees the
    // stack below it as that exception passes: so the loop is entered here,
    // where no object waits to be destroyed, and the application lives as
    // long as the page.
    FitPageToWindow(QSize(FormClientWidth, FormClientHeight));
    auto* application = new TApplication(argc, argv);
    return application->ShowWindow() ? QApplication::exec() : 1;
#else
    TApplication application(argc, argv);
    application.Run();
    return 0;
#endif
}
