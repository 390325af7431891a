#pragma once

#include <QLineEdit>
#include <QTimer>

// A display of the task or the money: it shows the rules' text, takes the
// focus and the selection, refuses every edit, and shows a blinking caret
// while it has the focus. Qt hides the caret of a read-only line edit, yet
// the player clicks into a display to place it.
class TReadOnlyDisplay : public QLineEdit {
    Q_OBJECT
public:
    explicit TReadOnlyDisplay(QWidget* parent = nullptr);

    // Whether the caret is drawn at this moment of its blinking.
    bool CaretShown() const { return hasFocus() && caretOn_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Qt's line edit takes an input method's text even when read-only.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void RestartBlinking();

    QTimer blink_;
    bool caretOn_ = false;
};
