#pragma once

#include <QComboBox>

// The level box: an editable drop-down whose typing completes to the first
// list item that begins with what was typed.
class TLevelBox : public QComboBox {
    Q_OBJECT
public:
    explicit TLevelBox(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Complete(const QString& typed);
};
