#include "application.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "accessible/factory.h"
#include "drobi_facts.h"
#include "drobi_fonts.h"
#include "error_box.h"
#include "focused_wheel.h"
#include "unit1.h"

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include <fontconfig/fontconfig.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_WASM
#include "web_accessibility.h"
#endif

namespace {

// The stand-ins the font folders lack, registered by the program itself. No
// file of one system is looked for on the other.
void AddPrivateFonts() {
#ifdef Q_OS_WIN
    // They travel with the game, in their folder beside it; a missing or
    // damaged file adds no face, and its texts are drawn unstretched.
    const QDir shipped(QCoreApplication::applicationDirPath() + u'/' + QString::fromUtf8(WindowsFontFolder));
    for (const char* name : WindowsFontFiles) {
        const QString file = shipped.filePath(QString::fromUtf8(name));
        if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
    }
#elif defined(Q_OS_WASM)
    // A page reaches no font folder: they travel inside the game, as its
    // resources (packaging/web).
    const QDir bundled(QString::fromUtf8(WebFontFolder));
    for (const QString& name : bundled.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(bundled.filePath(name));
#else
    for (const char* file : LinuxFontFiles) {
        if (QFile::exists(QString::fromUtf8(file))) QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    }
#endif
}

// Qt's own words (the menus of the displays and the level field) in Russian,
// as the rest of the window, whatever the system's language. Windows and the
// web have no shared copy: the catalogue travels with the game.
void LoadQtTranslation() {
#if defined(Q_OS_WIN)
    const QString folder = QCoreApplication::applicationDirPath() + u'/' + QString::fromUtf8(WindowsTranslationFolder);
#elif defined(Q_OS_WASM)
    const QString folder = QString::fromUtf8(WebTranslationFolder);
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QString::fromUtf8(QtTranslation), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void PrepareLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    InstallAccessibility();
    TFocusedWheel::Install();
    AddPrivateFonts();
    LoadQtTranslation();
}

TOneHeap::TOneHeap() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

// Qt's own font databases on Windows and the web read no fontconfig set-up
// (and a page has one thread).
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
TFontSetUpAhead::TFontSetUpAhead() = default;
#else
namespace {

// What FcInit reads, less the system's sample configurations: FcInit also
// parses every file of fontconfig's conf.avail, more than the set-up in
// force, only so that fc-conflist can list them; nothing Qt asks depends on
// them. The set-up in force is read from the same files, in the same order.
// Anything unusual (no set-up, no cache folder named) is left to FcInit.
void ReadFontSetUp() {
    FcConfig* config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        FcStrList* caches = FcConfigGetCacheDirs(config);
        const bool cached = caches && FcStrListNext(caches);
        if (caches) FcStrListDone(caches);
        // The configuration in force stays for the life of the program, as FcInit's does.
        if (cached && FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) return;
    }
    if (config) FcConfigDestroy(config);
    FcInit();
}

}  // namespace

TFontSetUpAhead::TFontSetUpAhead() : reading_(ReadFontSetUp) {}
#endif

void TFontSetUpAhead::WaitForFontSetUp() {
#ifndef Q_OS_WASM
    if (reading_.joinable()) reading_.join();
#endif
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Were the fonts added sooner, fontconfig would read the same set-up a
    // second time beside the first.
    WaitForFontSetUp();
    PrepareLook();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TApplication::Run(const std::function<void(TForm1&)>& beforeShow) {
    RunHandler([&beforeShow] {
        TForm1 Form1;
        if (beforeShow) beforeShow(Form1);
        Form1.show();
        QApplication::exec();
    });
}

#ifdef Q_OS_WASM
bool TApplication::ShowWindow(const std::function<void(TForm1&)>& beforeShow) {
    bool shown = false;
    RunHandler([&shown, &beforeShow] {
        auto* Form1 = new TForm1;  // as long as the page
        // The page is the window's frame: no title bar of Qt's own.
        Form1->setWindowFlag(Qt::FramelessWindowHint);
        if (beforeShow) beforeShow(*Form1);
        Form1->show();
        new TWebAccessibility(Form1);
        shown = true;
    });
    return shown;
}
#endif
