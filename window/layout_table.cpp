#include "layout_table.h"

#include <algorithm>
#include <cstring>

#include <QLabel>

#include "divisor_board.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"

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
