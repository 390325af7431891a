#pragma once

#include <QAccessibleWidget>

class QLabel;
class TPictureBox;
class TPushButton;

// A picture is an image, and its double-click, where it has one, an action.
class TAccessiblePicture : public QAccessibleWidget {
public:
    explicit TAccessiblePicture(TPictureBox* box);

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;

private:
    TPictureBox* Box() const;
};

// A button of the window presses as a click does, and like every action of
// the game waits while a box is open: Qt's own button would press itself
// behind the box and start an action inside another.
class TAccessibleButton : public QAccessibleWidget {
public:
    explicit TAccessibleButton(TPushButton* button);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    TPushButton* Button() const;
};

// A label of one line of plain text: its text is readable as shown, while its
// name stays what the window calls it ("цена Бугатти" over "Бугатти - 1000").
class TAccessibleLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleLabel(QLabel* label);

    static bool Fits(const QLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    void doAction(const QString& name) override;
    QString text(QAccessible::Text type) const override;

    // The control a label names is labelled by it (the base gives the other way round).
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

    // Read-only text: no selection, no caret to move.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return int(Shown().size()); }
    QString attributes(int, int* start, int* end) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

private:
    QLabel* Label() const;
    // The text as drawn: a label with a buddy shows "&x" as an underlined x.
    QString Shown() const;
};
