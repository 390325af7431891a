#pragma once

#include <QAccessibleWidget>
#include <QHash>

#include "childless.h"

class QAbstractItemView;
class QItemSelectionModel;
class TDivisorBoard;

// An item view as a table of the items it shows and nothing else: Qt's own
// table adds its header rows and columns even while they are hidden, and
// offers a selection that is no choice of the game. Its cells are made as
// they are first asked for and live as long as the table. Nothing is
// selected on request unless a view says how (a whole row or column of the
// board never is); the items never come or go, only their texts change.
class TAccessibleItemTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TAccessibleItemTable(QAbstractItemView* view, QAccessible::Role role);
    ~TAccessibleItemTable() override;
    TAccessibleItemTable(const TAccessibleItemTable&) = delete;
    TAccessibleItemTable& operator=(const TAccessibleItemTable&) = delete;

    void* interface_cast(QAccessible::InterfaceType type) override;
    void doAction(const QString& name) override;

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;

    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;

    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

protected:
    QAbstractItemView* View() const;
    virtual QAccessibleInterface* MakeCell(int row, int column) const = 0;

private:
    QItemSelectionModel* Selection() const;

    mutable QHash<int, QAccessible::Id> cells_;
};

// One item of such a table: the text the view shows, its place and state, and
// one action, which does what a click on the item does.
class TAccessibleItemCell : public TAccessibleChildless,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    TAccessibleItemCell(QAbstractItemView* view, int row, int column, QAccessible::Role role, QString action,
                        QString description);

    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    // No item view of the game has headers.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {action_}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    QString localizedActionDescription(const QString& name) const override;

protected:
    QAbstractItemView* View() const;
    // The control whose being disabled disables the item.
    virtual const QWidget* Control() const;
    // The item's action, once asked for by its name.
    virtual void Act() = 0;

private:
    QModelIndex Index() const;

    const int row_;
    const int column_;
    const QAccessible::Role role_;
    const QString action_;
    const QString description_;
};

// The board as a list of its 25 numbers that keeps a table's rows and columns
// for a program that asks for them. A screen reader reads a table's cell with
// its whole row whenever the row changes, each other cell of it as "not
// selected" (Orca's defaults): a pupil who enters the board or moves down it
// would hear five numbers and four states for one pick. An item of a list is
// read alone; the range the player marks stays the selection.
class TAccessibleBoard : public TAccessibleItemTable {
public:
    explicit TAccessibleBoard(TDivisorBoard* board);

protected:
    QAccessibleInterface* MakeCell(int row, int column) const override;
};

// One cell of the board: its number, its place, and the pick as its action.
class TAccessibleBoardCell : public TAccessibleItemCell {
public:
    TAccessibleBoardCell(TDivisorBoard* board, int row, int column);

    QString localizedActionName(const QString& name) const override { return name; }

protected:
    void Act() override;
};
