#include "layout_table.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>

#include "divisor_board.h"
#include "focused_wheel.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"

#include "accessibility.h"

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

QFont LayoutFont(const QStringList& installed, const char* family, int pixels, bool bold) {
    QFont font(QString::fromUtf8(family));
    const auto standIn = std::find_if(FontStandIns.begin(), FontStandIns.end(),
                                      [family](const TFontStandIn& s) { return std::strcmp(s.family, family) == 0; });
    // Only an installed family counts, not one fontconfig would merely
    // substitute (hasFamily would also run that substitution per control).
    if (standIn != FontStandIns.end() && !installed.contains(font.family(), Qt::CaseInsensitive)) {
        font.setFamily(QString::fromUtf8(standIn->standIn));
        font.setStretch(standIn->stretch);
    }
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QWidget* ControlAt(const TForm1& form, const TControlField& field) {
    return std::visit([&form](auto member) -> QWidget* { return form.*member; }, field);
}
