#include "push_button.h"

#include <QKeyEvent>

TPushButton::TPushButton(QWidget* parent) : QPushButton(parent) {
    // No default button: Enter presses only the button that has the focus.
    setAutoDefault(false);
    setDefault(false);
}

void TPushButton::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Most styles ignore Enter on a button outside a dialog.
            if (held & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) break;
            click();
            return;
        case Qt::Key_Right:
        case Qt::Key_Down: focusNextChild(); return;
        case Qt::Key_Left:
        case Qt::Key_Up: focusPreviousChild(); return;
        default: break;
    }
    QPushButton::keyPressEvent(event);
}
