/*
 * Turns layout data into Qt objects: a family name into a usable font, and a field's member
 * pointer into the form's control.
 */
#include "layout_table.h"

#include <cstring>

#include <QLabel>

#include "divisor_board.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"

QFont LayoutFont(const QStringList& installed, const char* family, int pixels, bool bold) {
    QFont font(QString::fromUtf8(family));
    // Only an installed family counts, not one fontconfig would merely
    // substitute (hasFamily would also run that substitution per control).
    if (!installed.contains(font.family(), Qt::CaseInsensitive)) {
        for (const TFontStandIn& row : FontStandIns) {
            if (std::strcmp(row.family, family) != 0) continue;
            const QString standIn = QString::fromUtf8(row.standIn);
            if (!installed.contains(standIn, Qt::CaseInsensitive)) continue;
            font.setFamily(standIn);
            font.setStretch(row.stretch);
            break;
        }
    }
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QWidget* ControlAt(const TForm1& form, const TControlField& field) {
    // Converting each member to QWidget* needs its complete class, hence the control headers
    // above.
    return std::visit([&form](auto member) -> QWidget* { return form.*member; }, field);
}
