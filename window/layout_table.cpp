#include "layout_table.h"

#include <cstring>
#include <stdexcept>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

void PrepareLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    for (const char* file : PrivateFontFiles) {
        if (QFile::exists(QString::fromUtf8(file))) QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    }
    for (const TFontStandIn& font : FontStandIns) {
        QFont::insertSubstitution(QString::fromUtf8(font.family), QString::fromUtf8(font.standIn));
    }
}

const TControlLayout& LayoutOf(const char* name) {
    for (const TControlLayout& control : WindowLayout) {
        if (std::strcmp(control.name, name) == 0) return control;
    }
    throw std::invalid_argument(name);
}
