#pragma once

#include <QApplication>
#include <functional>
#include <thread>

class TForm1;

// Has every thread of the game allocate from the one heap of the C library,
// where by default each new thread gets a heap of its own: the game's
// threads (fontconfig's set-up, the picture decoders) are few and short-
// lived, and each new heap is fresh memory the system must first map, and
// memory that stays in use once its thread is done. The first base of
// TApplication, so that it comes before any thread of the game's or Qt's.
class TOneHeap {
protected:
    TOneHeap();
};

// Has the system's font library read its set-up (the configuration files and
// the font list: the largest single piece of the game's start) on a thread of
// its own from the moment the program starts, while QApplication connects to
// the display, so that adding the fonts finds it done. Nothing of Qt's is
// touched there. A base of TApplication, to begin before QApplication does.
class TFontSetUpAhead {
protected:
    TFontSetUpAhead();
    void WaitForFontSetUp();

private:
#ifndef Q_OS_WASM  // a page has one thread, and its Qt no fontconfig
    std::jthread reading_;
#endif
};

// The game's application object, one per process. It sets the program up as
// it is built (see PrepareLook) and is the last resort for anything that
// still escapes into the event loop.
class TApplication : private TOneHeap, private TFontSetUpAhead, public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Builds the window, hands it to `beforeShow` (the first-frame benchmark
    // watches it there), shows it and runs the event loop until it closes. A
    // failure while the window is built shows the error box and ends the run
    // before the window shows.
    void Run(const std::function<void(TForm1&)>& beforeShow = {});

#ifdef Q_OS_WASM
    // The web's Run: builds the window, which lives as long as the page,
    // hands it to `beforeShow` and shows it, or says it could not (the error
    // box has told why); the event loop is then entered past every exception
    // guard (main.cpp).
    bool ShowWindow(const std::function<void(TForm1&)>& beforeShow = {});
#endif
};

// The fonts and style that make the window look the same on every machine,
// Qt's own words in Russian, what assistive programs are shown of it, and the
// wheel that turns for the focused control; once per application, before the
// window is built.
// TApplication does it itself; a test under Qt Test's own application calls it.
void PrepareLook();
