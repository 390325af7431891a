#pragma once

#include <QObject>

// Qt sends a turn of the mouse wheel to the control under the mouse; the game
// sends it to the control that has the keyboard focus in that window (to the
// board's cells when the board has it), so that the wheel never picks on the
// board or changes the level while another control has the focus.
class TFocusedWheel : public QObject {
    Q_OBJECT

public:
    // Once for the application, before its windows take input; a second call
    // finds the first one in place.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TFocusedWheel(QObject* parent) : QObject(parent) {}
};
