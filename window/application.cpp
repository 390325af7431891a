#include "application.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include "accessible/factory.h"
#include "error_box.h"
#include "focused_wheel.h"
#include "layout_table.h"
#include "unit1.h"

void PrepareLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    InstallAccessibility();
    TFocusedWheel::Install();
    for (const char* file : PrivateFontFiles) {
        if (QFile::exists(QString::fromUtf8(file))) QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    }
#ifdef Q_OS_WIN
    // Windows lacks the stand-ins: they travel with the game, in the folder
    // "fonts" beside it.
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : shipped.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(shipped.filePath(file));
#endif
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { PrepareLook(); }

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
