#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// A part that assistive programs see but that is no widget of its own and has
// no children: a cell of the board, a level of the open list, the notification
// that tells results. It lives as long as the widget it belongs to, whose
// interface is its parent, and stands in that widget's window.
class TAccessibleChildless : public QAccessibleInterface {
public:
    explicit TAccessibleChildless(QWidget* owner) : owner_(owner) {}

    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // What such a part shows is the game's to change: the board's numbers and
    // the levels are fixed (Qt's own item would rename itself), and only the
    // announcer words the notification.
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QWidget* Owner() const { return owner_; }

private:
    QPointer<QWidget> owner_;
};
