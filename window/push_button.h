#pragma once

#include <QPushButton>

// A button that is pressed by Enter as well as Space while it has the focus,
// whatever the style, and whose arrow keys move the focus like Tab.
class TPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit TPushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
