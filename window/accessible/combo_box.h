#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include "item_views.h"

class TLevelBox;

// The level box is named by its label like any other control; Qt's own names
// an editable box by its text, which its edit field already reads out. Its
// children are those of Qt's own: the list, then the edit field.
class TAccessibleLevelBox : public QAccessibleWidget {
public:
    explicit TAccessibleLevelBox(TLevelBox* box);

    QString text(QAccessible::Text type) const override;
    // The level is typed into the field or chosen from the list.
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override;

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The open list's current item, or else the field, which has the focus
    // whenever the box has it.
    QAccessibleInterface* focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    TLevelBox* Box() const;
};

// The level box's list, a child of the box as Qt's own box has it, with the
// six levels as its items; choosing a row chooses the level, and nothing
// else of the list changes on request (Qt's own list selects without
// choosing).
class TAccessibleLevelList : public TAccessibleItemTable {
public:
    TAccessibleLevelList(QAbstractItemView* list, TLevelBox* box);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text type) const override;
    // Selecting a row is choosing its level, as a click on it does.
    bool selectRow(int row) override;

protected:
    QAccessibleInterface* MakeCell(int row, int column) const override;

private:
    QPointer<TLevelBox> box_;
};

// One level of the open list: its text, its place, and the choice of it as
// its action, which ends as a click on it does.
class TAccessibleLevelItem : public TAccessibleItemCell {
public:
    TAccessibleLevelItem(QAbstractItemView* list, TLevelBox* box, int row);

protected:
    const QWidget* Control() const override;
    void Act() override;

private:
    QPointer<TLevelBox> box_;
};
