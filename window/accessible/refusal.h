#pragma once

#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

// The rule every request of an assistive program answers to: nothing is open
// to it that the player cannot do.

// Whether the window refuses an assistive program's request on target at this
// moment: while a box is open it takes nothing, just as it takes no click or
// key, and a control that is hidden or disabled takes nothing either.
inline bool Refused(const QWidget* target) {
    const QWidget* modal = QApplication::activeModalWidget();
    return (modal && modal != target->window()) || !target->isEnabled() || !target->isVisible();
}

// An action runs from the event loop, not inside the call of the assistive
// program that asked for it: the handler may open a modal box, and the program
// must have its answer before it can close that box. It is judged when asked
// for, and again when it runs, since a box may have opened in between.
template <class Action>
void RunLater(QWidget* target, Action action) {
    if (Refused(target)) return;
    QMetaObject::invokeMethod(
        target,
        [target, action] {
            if (!Refused(target)) action();
        },
        Qt::QueuedConnection);
}

// Qt's own actions of a widget (the focus action) under the same rule.
inline void WidgetAction(QAccessibleWidget* control, const QString& name) {
    if (!Refused(static_cast<QWidget*>(control->object()))) control->QAccessibleWidget::doAction(name);
}

// A caret or a selection is set, as by a press in the control, only after the
// control has taken the focus and only if it then holds it.
inline bool TakesFocus(QWidget* control) {
    if (Refused(control)) return false;
    control->setFocus(Qt::MouseFocusReason);
    const QWidget* focus = control->window()->focusWidget();
    return focus && (focus == control || focus == control->focusProxy());
}
