#pragma once

#include <QAccessible>
#include <QPoint>
#include <QTableWidget>

#include "game_view.h"

// The 5 x 5 board of divisors. Every SelectCell is one pick of a divisor by
// the player (money changes), so it is emitted only by the board's own
// handling of the mouse, the wheel and the keys, never by Qt's selection.
class TDivisorBoard : public QTableWidget {
    Q_OBJECT
public:
    explicit TDivisorBoard(QWidget* parent = nullptr);

    QString CellText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);

    // A pick asked for by an assistive program, as a press on the cell: the
    // board takes the focus, and only if it then holds it the cell becomes
    // the selected one and SelectCell fires once.
    void PickCell(int col, int row);

    // Digits typed on the board are not a search.
    void keyboardSearch(const QString& search) override;

signals:
    // The board's selection event: one signal per firing, with the cell that becomes selected.
    void SelectCell(int col, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    bool IsActiveControl() const;
    QPoint Current() const;
    QModelIndex CellIndex(QPoint cell) const;
    void ShowRange(QPoint end);
    void MoveCurrent(QPoint cell, bool widen);
    void TellAssistants(const QModelIndex& index, QAccessible::Event event);

    // The fixed corner of the selected range; the other corner is the current
    // cell, or the cell under the mouse during a drag or a Shift-click.
    QPoint anchor_;
    bool dragging_ = false;
    int wheelRest_ = 0;
};
