#pragma once

#include <QApplication>
#include <functional>

class TForm1;

// The game's application object, one per process. It sets the program up as
// it is built (see PrepareLook) and is the last resort for anything that
// still escapes into the event loop.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Builds the window, hands it to `beforeShow` (the first-frame benchmark
    // watches it there), shows it and runs the event loop until it closes. A
    // failure while the window is built shows the error box and ends the run
    // before the window shows.
    void Run(const std::function<void(TForm1&)>& beforeShow = {});
};

// The fonts and style that make the window look the same on every machine,
// Qt's own words in Russian, what assistive programs are shown of it, and the
// wheel that turns for the focused control; once per application, before the
// window is built.
// TApplication does it itself; a test under Qt Test's own application calls it.
void PrepareLook();
