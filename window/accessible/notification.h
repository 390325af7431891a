#pragma once

#include "childless.h"

// The notification a screen reader speaks when it shows: its name is what was
// told last. It has no place on the screen and is none of the window's
// controls, so it is not among the window's children.
class TAccessibleNotification : public TAccessibleChildless {
public:
    explicit TAccessibleNotification(QWidget* window) : TAccessibleChildless(window) {}

    void SetText(const QString& text) { text_ = text; }

    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !Owner() || !Owner()->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    QString text_;
};
