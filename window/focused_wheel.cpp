#include "focused_wheel.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

void TFocusedWheel::Install() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application->findChild<TFocusedWheel*>(QString(), Qt::FindDirectChildrenOnly)) return;
    application->installEventFilter(new TFocusedWheel(application));
}

bool TFocusedWheel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* focus = target ? target->window()->focusWidget() : nullptr;
    // The turn sent on below goes to the focus (or its viewport), which this
    // leaves alone; and Qt hands a wheel event that it did not have from the
    // window system to its receiver only, never on to the parents. So each
    // turn reaches the focused control once, and nothing comes back here.
    if (!focus || focus == target || focus->isAncestorOf(target)) return false;
    // A scrolled control (the board) takes the wheel on its viewport, as it
    // does from the mouse.
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(focus);
    QWidget* receiver = scrolled ? scrolled->viewport() : focus;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPointF at = receiver->mapFromGlobal(wheel->globalPosition());
    QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
    QCoreApplication::sendEvent(receiver, &forwarded);
    return true;
}
