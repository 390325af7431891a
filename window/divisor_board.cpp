#include "divisor_board.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace {

constexpr int CellSide = 30;
// A Qt section holds its cell and the grid line after it.
constexpr int SectionSide = CellSide + 1;
constexpr int TextIndent = 2;
constexpr int WheelNotch = 120;

class TCellPainter : public QStyledItemDelegate {
public:
    explicit TCellPainter(TDivisorBoard* board, bool (TDivisorBoard::*isActive)() const)
        : QStyledItemDelegate(board), board_(board), isActive_(isActive) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Always the system's colours of an active window: a message box on top
        // must not recolour the board.
        const QPalette& palette = board_->palette();
        const bool focusCell = index == board_->currentIndex() && (board_->*isActive_)();
        const bool highlighted = !focusCell && board_->selectionModel()->isSelected(index);
        const QColor back = palette.color(QPalette::Active, highlighted ? QPalette::Highlight : QPalette::Base);
        const QColor fore = palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text);
        const QRect cell = option.rect;

        painter->save();
        painter->fillRect(cell, back);
        painter->setFont(option.font);
        painter->setPen(fore);
        // Text drawn into a rectangle is clipped to it, so a long one stays in its cell.
        painter->drawText(cell.adjusted(TextIndent, TextIndent, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        if (focusCell) DrawFocusFrame(painter, cell, palette.color(QPalette::Active, QPalette::Text));
        painter->restore();
    }

private:
    // Every other pixel of the border, the same on any style.
    static void DrawFocusFrame(QPainter* painter, const QRect& cell, const QColor& color) {
        QList<QPoint> dots;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y : {cell.top(), cell.bottom()})
                if ((x + y) % 2 == 0) dots.append({x, y});
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x : {cell.left(), cell.right()})
                if ((x + y) % 2 == 0) dots.append({x, y});
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(color, 0));
        painter->drawPoints(dots.constData(), int(dots.size()));
    }

    TDivisorBoard* board_;
    bool (TDivisorBoard::*isActive_)() const;
};

}  // namespace

TDivisorBoard::TDivisorBoard(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(SectionSide);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    // The cells come once the headers are hidden: a shown header measures
    // its sections' titles as they come, in a bold font of its own.
    setRowCount(BoardSize);
    setColumnCount(BoardSize);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fixed 2-pixel frame on every style: 2 + 5 cells + 4 lines + 2 = 158, the
    // fifth grid line falls just outside the viewport.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setShowGrid(true);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setDragEnabled(false);
    // Not WheelFocus: turning the wheel over an unfocused board must not pick a divisor.
    setFocusPolicy(Qt::StrongFocus);

    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, col, item);
        }
    setItemDelegate(new TCellPainter(this, &TDivisorBoard::IsActiveControl));

    anchor_ = QPoint(0, 0);
    selectionModel()->setCurrentIndex(CellIndex(anchor_), QItemSelectionModel::ClearAndSelect);
}

QString TDivisorBoard::CellText(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void TDivisorBoard::SetCellText(int col, int row, const QString& text) {
    if (QTableWidgetItem* cell = item(row, col)) cell->setText(text);
}

void TDivisorBoard::PickCell(int col, int row) {
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount()) return;
    setFocus(Qt::MouseFocusReason);
    if (IsActiveControl()) MoveCurrent(QPoint(col, row), false);
}

void TDivisorBoard::keyboardSearch(const QString&) {}

// The board is the window's control with the keyboard focus even while
// another window (a message box) is in front.
bool TDivisorBoard::IsActiveControl() const {
    const QWidget* top = window();
    return top && top->focusWidget() == this;
}

QPoint TDivisorBoard::Current() const {
    const QModelIndex index = currentIndex();
    return {index.column(), index.row()};
}

QModelIndex TDivisorBoard::CellIndex(QPoint cell) const { return model()->index(cell.y(), cell.x()); }

void TDivisorBoard::ShowRange(QPoint end) {
    selectionModel()->select(QItemSelection(CellIndex(anchor_), CellIndex(end)), QItemSelectionModel::ClearAndSelect);
}

// The game's slot may open a modal box, so the board is settled before the emission.
void TDivisorBoard::MoveCurrent(QPoint cell, bool widen) {
    if (!widen) anchor_ = cell;
    selectionModel()->setCurrentIndex(CellIndex(cell), QItemSelectionModel::NoUpdate);
    ShowRange(cell);
    emit SelectCell(cell.x(), cell.y());
}

void TDivisorBoard::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    setFocus(Qt::MouseFocusReason);
    // A control that refuses to lose the focus keeps the pick from happening.
    if (!IsActiveControl()) return;
    const QPoint cell(index.column(), index.row());
    dragging_ = true;
    if (event->modifiers() & Qt::ShiftModifier) {
        anchor_ = Current();
        ShowRange(cell);
        return;
    }
    MoveCurrent(cell, false);
}

void TDivisorBoard::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // The slot may have run a modal box and swallowed the release.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        dragging_ = false;
        return;
    }
    const QRect inside = viewport()->rect();
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(
        QPoint(std::clamp(at.x(), inside.left(), inside.right()), std::clamp(at.y(), inside.top(), inside.bottom())));
    if (index.isValid()) ShowRange(QPoint(index.column(), index.row()));
}

void TDivisorBoard::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

// The press before the double-click has already picked its cell.
void TDivisorBoard::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TDivisorBoard::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!IsActiveControl()) return;
    wheelRest_ += event->angleDelta().y();
    while (wheelRest_ >= WheelNotch || wheelRest_ <= -WheelNotch) {
        // Turned towards the player (negative) goes down the board.
        const int step = wheelRest_ < 0 ? 1 : -1;
        wheelRest_ += step * WheelNotch;
        const QPoint cell = Current() + QPoint(0, step);
        if (cell.y() >= 0 && cell.y() < BoardSize) MoveCurrent(cell, false);
    }
}

void TDivisorBoard::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const QPoint from = Current();
    constexpr int Last = BoardSize - 1;
    QPoint to = from;
    switch (event->key()) {
        case Qt::Key_Left: to = ctrl ? QPoint(0, from.y()) : from - QPoint(1, 0); break;
        case Qt::Key_Right: to = ctrl ? QPoint(Last, from.y()) : from + QPoint(1, 0); break;
        // With Ctrl they only scroll, and the whole board is always in view.
        case Qt::Key_Up:
            if (!ctrl) to = from - QPoint(0, 1);
            break;
        case Qt::Key_Down:
            if (!ctrl) to = from + QPoint(0, 1);
            break;
        case Qt::Key_Home: to = ctrl ? QPoint(0, 0) : QPoint(0, from.y()); break;
        case Qt::Key_End: to = ctrl ? QPoint(Last, Last) : QPoint(Last, from.y()); break;
        // The whole board is one page.
        case Qt::Key_PageUp: to = QPoint(from.x(), 0); break;
        case Qt::Key_PageDown: to = QPoint(from.x(), Last); break;
        default:
            // Enter, Escape and the rest belong to the window.
            event->ignore();
            return;
    }
    event->accept();
    // No wrap-around off the edges.
    if (to == from || to.x() < 0 || to.y() < 0 || to.x() > Last || to.y() > Last) return;
    MoveCurrent(to, event->modifiers() & Qt::ShiftModifier);
}

// The current cell's look depends on the focus.
void TDivisorBoard::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    viewport()->update();
    // Qt tells assistive programs of the board's focus only after this event;
    // the current cell's focus follows that, so a screen reader lands on the
    // cell and reads its number.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) TellAssistants(currentIndex(), QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

void TDivisorBoard::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}

// The fifth grid line lies outside the viewport, which Qt counts as a column
// that does not fit; the board must never scroll by it.
void TDivisorBoard::updateGeometries() {
    QTableWidget::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

// Qt's table numbers its cells for assistive programs as if the hidden headers
// were there, so the board names the cell itself: a screen reader then hears
// the cell that was picked, not a neighbour.
void TDivisorBoard::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (hasFocus()) TellAssistants(current, QAccessible::Focus);
}

void TDivisorBoard::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    for (const QModelIndex& index : deselected.indexes()) TellAssistants(index, QAccessible::SelectionRemove);
    for (const QModelIndex& index : selected.indexes()) TellAssistants(index, QAccessible::SelectionAdd);
}

void TDivisorBoard::TellAssistants(const QModelIndex& index, QAccessible::Event event) {
    if (!QAccessible::isActive() || !index.isValid()) return;
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(this)->tableInterface();
    if (QAccessibleInterface* cell = table ? table->cellAt(index.row(), index.column()) : nullptr) {
        QAccessibleEvent update(cell, event);
        QAccessible::updateAccessibility(&update);
    }
}
