/*
 * Draws and blinks a caret of its own over a read-only line edit. Gaining or losing the focus, a
 * moved caret and a changed selection all restart the blinking, which lights the caret if the
 * display has the focus. The timer then flips the flag and asks for a repaint, and the paint
 * handler adds the bar over what Qt has drawn.
 */
#include "read_only_display.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QStyle>

TReadOnlyDisplay::TReadOnlyDisplay(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        update();
    });
    // A moved caret shows at once, as in an editable field.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { RestartBlinking(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { RestartBlinking(); });
}

void TReadOnlyDisplay::RestartBlinking() {
    caretOn_ = hasFocus();
    // The flash time covers one on and one off phase, so 1000 ms gives a flip every 500 ms.
    const int halfPeriod = QApplication::cursorFlashTime() / 2;
    // A flash time of 0 is the desktop's choice of a steady caret.
    if (caretOn_ && halfPeriod > 0)
        blink_.start(halfPeriod);
    else
        blink_.stop();
    update();
}

void TReadOnlyDisplay::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    RestartBlinking();
}

void TReadOnlyDisplay::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    RestartBlinking();
}

void TReadOnlyDisplay::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void TReadOnlyDisplay::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!CaretShown()) return;
    const QRect around = cursorRect();
    // At least one pixel, even under a style that reports a width of 0.
    const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    QPainter painter(this);
    painter.fillRect(QRect(around.center().x(), around.top(), width, around.height()), palette().color(QPalette::Text));
}
