/*
 * Turns a caught error into a critical message box, titled after the running program's file name,
 * and blocks in a nested event loop until it closes.
 */
#include "error_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

QString ApplicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName();
    // Without a dot indexOf gives -1, and left(-1) keeps the whole name; "GAME.v2.exe" is cut to
    // "GAME" and becomes "Game".
    const QString cut = name.left(name.indexOf(u'.'));
    return cut.left(1) + cut.mid(1).toLower();
}

QString ApplicationTitle() {
#ifdef Q_OS_WASM
    // A page has no program file: the program's name is the one the page gives.
    return ApplicationTitle(QCoreApplication::arguments().value(0));
#else
    return ApplicationTitle(QCoreApplication::applicationFilePath());
#endif
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void ShowErrorBox(const Exception& error) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(QString::fromStdString(error.Message())),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("ErrorBox");
    // Qt would otherwise guess the format and could render markup-like text in a message.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
