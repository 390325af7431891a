#include "factory.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include "combo_box.h"
#include "divisor_board.h"
#include "item_views.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "read_only_display.h"
#include "simple_widgets.h"
#include "text_widgets.h"

namespace {

bool Is(const QString& className, const QMetaObject& type) { return className == QLatin1StringView(type.className()); }

// The level box's list stands in a popup frame of the box's own.
TLevelBox* LevelBoxOfList(QWidget* widget) {
    QWidget* frame = qobject_cast<QAbstractItemView*>(widget) ? widget->parentWidget() : nullptr;
    return frame ? qobject_cast<TLevelBox*>(frame->parentWidget()) : nullptr;
}

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (Is(className, TPictureBox::staticMetaObject)) return new TAccessiblePicture(static_cast<TPictureBox*>(widget));
    if (Is(className, TDivisorBoard::staticMetaObject))
        return new TAccessibleBoard(static_cast<TDivisorBoard*>(widget));
    // A display of the task or the money is a line text that is read-only.
    if (Is(className, TReadOnlyDisplay::staticMetaObject))
        return new TAccessibleLineText(static_cast<TReadOnlyDisplay*>(widget));
    if (Is(className, QLineEdit::staticMetaObject))
        if (auto* box = qobject_cast<TLevelBox*>(widget->parentWidget()))
            return new TAccessibleLevelField(static_cast<QLineEdit*>(widget), box);
    if (TLevelBox* box = LevelBoxOfList(widget))
        return new TAccessibleLevelList(static_cast<QAbstractItemView*>(widget), box);
    if (Is(className, TLevelBox::staticMetaObject)) return new TAccessibleLevelBox(static_cast<TLevelBox*>(widget));
    if (Is(className, TPushButton::staticMetaObject)) return new TAccessibleButton(static_cast<TPushButton*>(widget));
    if (Is(className, QLabel::staticMetaObject) && TAccessibleLabel::Fits(static_cast<QLabel*>(widget)))
        return new TAccessibleLabel(static_cast<QLabel*>(widget));
    // A plain widget on its own is a window (Qt calls it a client, read as a filler).
    if (Is(className, QWidget::staticMetaObject) && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(MakeInterface); }
