#pragma once

#include <QComboBox>

// The level box: an editable drop-down whose typing completes to the first
// list item that begins with what was typed.
class TLevelBox : public QComboBox {
    Q_OBJECT
public:
    explicit TLevelBox(QWidget* parent = nullptr);

    // The fixed list, each row itemHeight pixels high in the open list; the
    // edit text is the caller's to set afterwards.
    void SetItems(const QStringList& items, int itemHeight);

protected:
    // The box is its line edit's focus proxy, so every key and every input
    // method commit reaches the box first; it hands them to the line edit by
    // a direct call that no event filter sees.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool Complete(const QString& typed);
};
