/*
 * Presents an item view as an accessible table whose cells are made on first request and kept by
 * id until the table goes. Lookups by child index, screen point, focus or selection all end in
 * cellAt, which alone creates cells, through the MakeCell of the derived class. A cell keeps its
 * row and column and asks the view for its text, place and state on each call, so a changed text
 * needs no update here. An action asked for by its name reaches Act, which for the board becomes a
 * PickCell.
 */
#include "item_views.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include "divisor_board.h"
#include "refusal.h"

TAccessibleItemTable::TAccessibleItemTable(QAbstractItemView* view, QAccessible::Role role)
    : QAccessibleWidget(view, role) {}

TAccessibleItemTable::~TAccessibleItemTable() {
    // The cells report no QObject whose destruction would drop them from Qt's registry, so the
    // table has to delete each one by its id.
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
}

QAbstractItemView* TAccessibleItemTable::View() const { return static_cast<QAbstractItemView*>(widget()); }

QItemSelectionModel* TAccessibleItemTable::Selection() const { return View()->selectionModel(); }

void* TAccessibleItemTable::interface_cast(QAccessible::InterfaceType type) {
    // The cast to the base comes before the conversion to void*: with several bases, the address
    // of the table part can differ from that of the whole object.
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TAccessibleItemTable::doAction(const QString& name) { WidgetAction(this, name); }

QAccessibleInterface* TAccessibleItemTable::child(int index) const {
    // Children are numbered row by row: with 5 columns, index 7 is row 7 / 5 = 1, column 7 % 5 =
    // 2. An empty table has no valid index, so this check also keeps the division from meeting
    // zero columns.
    if (index < 0 || index >= childCount()) return nullptr;
    return cellAt(index / columnCount(), index % columnCount());
}

int TAccessibleItemTable::indexOfChild(const QAccessibleInterface* child) const {
    // Reverses child(): row 1, column 2 of 5 columns gives 1 * 5 + 2 = 7. The const_cast is there
    // because tableCellInterface() is not a const method; a cell of another table gives -1.
    auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || cell->table() != this) return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* TAccessibleItemTable::childAt(int x, int y) const {
    // The point comes in screen coordinates, while indexAt expects those of the viewport.
    const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* TAccessibleItemTable::focusChild() const {
    const QModelIndex current = View()->currentIndex();
    // The current index outlives the loss of focus, so it alone does not tell that an item is
    // focused.
    return View()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
}

int TAccessibleItemTable::columnCount() const { return View()->model()->columnCount(View()->rootIndex()); }

int TAccessibleItemTable::rowCount() const { return View()->model()->rowCount(View()->rootIndex()); }

QAccessibleInterface* TAccessibleItemTable::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    // A new entry starts as 0, which means the cell is not made yet. The reference stays in use
    // while MakeCell runs, so MakeCell must not call cellAt: a second insertion could move the
    // entries of the hash. The key holds only as long as the column count stays the same.
    QAccessible::Id& id = cells_[row * columnCount() + column];
    if (!id) id = QAccessible::registerAccessibleInterface(MakeCell(row, column));
    return QAccessible::accessibleInterface(id);
}

int TAccessibleItemTable::selectedCellCount() const { return int(Selection()->selectedIndexes().size()); }

QList<QAccessibleInterface*> TAccessibleItemTable::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : Selection()->selectedIndexes()) cells.append(cellAt(index.row(), index.column()));
    return cells;
}

QList<int> TAccessibleItemTable::selectedColumns() const {
    QList<int> columns;
    // Partly selected columns are left out, as they are for rows below; single selected cells are
    // found through selectedCells.
    for (int column = 0; column < columnCount(); ++column)
        if (isColumnSelected(column)) columns.append(column);
    return columns;
}

QList<int> TAccessibleItemTable::selectedRows() const {
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isRowSelected(row)) rows.append(row);
    return rows;
}

bool TAccessibleItemTable::isColumnSelected(int column) const {
    return Selection()->isColumnSelected(column, View()->rootIndex());
}

bool TAccessibleItemTable::isRowSelected(int row) const { return Selection()->isRowSelected(row, View()->rootIndex()); }

// The action string is both the name that actionNames offers and the one doAction compares with,
// so the two cannot drift apart.
TAccessibleItemCell::TAccessibleItemCell(QAbstractItemView* view, int row, int column, QAccessible::Role role,
                                         QString action, QString description)
    : TAccessibleChildless(view),
      row_(row),
      column_(column),
      role_(role),
      action_(std::move(action)),
      description_(std::move(description)) {}

QAbstractItemView* TAccessibleItemCell::View() const { return static_cast<QAbstractItemView*>(Owner()); }

const QWidget* TAccessibleItemCell::Control() const { return View(); }

// Built anew on each call, since a QModelIndex is not meant to be stored.
QModelIndex TAccessibleItemCell::Index() const { return View()->model()->index(row_, column_, View()->rootIndex()); }

QString TAccessibleItemCell::text(QAccessible::Text type) const {
    return type == QAccessible::Name ? Index().data(Qt::DisplayRole).toString() : QString();
}

QRect TAccessibleItemCell::rect() const {
    // visualRect is relative to the viewport, so only the corner is mapped: an item at (40, 80) in
    // a viewport at (100, 200) on the screen starts at (140, 280), its size unchanged.
    const QRect item = View()->visualRect(Index());
    return {View()->viewport()->mapToGlobal(item.topLeft()), item.size()};
}

QAccessible::State TAccessibleItemCell::state() const {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    state.focused = View()->hasFocus() && View()->currentIndex() == Index();
    state.invisible = !View()->isVisible();
    // Control() is the view itself unless a derived cell names another widget, as a level item
    // does with its box.
    state.disabled = !Control()->isEnabled();
    return state;
}

void* TAccessibleItemCell::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool TAccessibleItemCell::isSelected() const { return View()->selectionModel()->isSelected(Index()); }

void TAccessibleItemCell::doAction(const QString& name) {
    // Any other name is ignored without a sign to the caller.
    if (name == action_) Act();
}

QString TAccessibleItemCell::localizedActionDescription(const QString& name) const {
    return name == action_ ? description_ : QString();
}

TAccessibleBoard::TAccessibleBoard(TDivisorBoard* board) : TAccessibleItemTable(board, QAccessible::List) {}

QAccessibleInterface* TAccessibleBoard::MakeCell(int row, int column) const {
    return new TAccessibleBoardCell(static_cast<TDivisorBoard*>(View()), row, column);
}

// A press on a cell of the board picks its divisor.
TAccessibleBoardCell::TAccessibleBoardCell(TDivisorBoard* board, int row, int column)
    : TAccessibleItemCell(board, row, column, QAccessible::ListItem, QStringLiteral("выбрать"),
                          QStringLiteral("делит дробь на число клетки, как щелчок по ней")) {}

void TAccessibleBoardCell::Act() {
    auto* board = static_cast<TDivisorBoard*>(View());
    // Row and column are copied into the lambda, so it does not need this cell when it runs.
    // PickCell takes the column first: the cell at row 1, column 2 is picked as PickCell(2, 1).
    RunLater(board, [board, row = rowIndex(), column = columnIndex()] { board->PickCell(column, row); });
}
