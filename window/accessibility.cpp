#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QWindow>

#include "divisor_board.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "read_only_display.h"

namespace {

// A double-click on a picture of the shop buys its car.
const QString BuyAction = QStringLiteral("купить");
// A press on a cell of the board picks its divisor.
const QString PickAction = QStringLiteral("выбрать");

// Whether the window refuses an assistive program's request on target at this
// moment: while a box is open it takes nothing, just as it takes no click or
// key, and a control that is hidden or disabled takes nothing either.
bool Refused(const QWidget* target) {
    const QWidget* modal = QApplication::activeModalWidget();
    return (modal && modal != target->window()) || !target->isEnabled() || !target->isVisible();
}

// An action runs from the event loop, not inside the call of the assistive
// program that asked for it: the handler may open a modal box, and the program
// must have its answer before it can close that box. It is judged when asked
// for, and again when it runs, since a box may have opened in between.
template <class Action>
void RunLater(QWidget* target, Action action) {
    if (Refused(target)) return;
    QMetaObject::invokeMethod(
        target,
        [target, action] {
            if (!Refused(target)) action();
        },
        Qt::QueuedConnection);
}

// Qt's own actions of a widget (the focus action) under the same rule.
void WidgetAction(QAccessibleWidget* control, const QString& name) {
    if (!Refused(static_cast<QWidget*>(control->object()))) control->QAccessibleWidget::doAction(name);
}

// A caret or a selection is set, as by a press in the control, only after the
// control has taken the focus and only if it then holds it.
bool TakesFocus(QWidget* control) {
    if (Refused(control)) return false;
    control->setFocus(Qt::MouseFocusReason);
    const QWidget* focus = control->window()->focusWidget();
    return focus && (focus == control || focus == control->focusProxy());
}

// A picture is an image, and its double-click, where it has one, an action.
class TAccessiblePicture : public QAccessibleWidget {
public:
    explicit TAccessiblePicture(TPictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Box()->HasDblClick()) names.prepend(BuyAction);
        return names;
    }

    void doAction(const QString& name) override {
        if (name != BuyAction || !Box()->HasDblClick()) return WidgetAction(this, name);
        RunLater(Box(), [box = Box()] { emit box->DblClick(); });
    }

    QString localizedActionName(const QString& name) const override {
        return name == BuyAction ? name : QAccessibleWidget::localizedActionName(name);
    }

    QString localizedActionDescription(const QString& name) const override {
        if (name == BuyAction) return QStringLiteral("покупает машину, как двойной щелчок по картинке");
        return QAccessibleWidget::localizedActionDescription(name);
    }

private:
    TPictureBox* Box() const { return static_cast<TPictureBox*>(widget()); }
};

// A button of the window presses as a click does, and like every action of
// the game waits while a box is open: Qt's own button would press itself
// behind the box and start an action inside another.
class TAccessibleButton : public QAccessibleWidget {
public:
    explicit TAccessibleButton(TPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && Button()->accessibleName().isEmpty()) return Button()->text();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override {
        if (name != pressAction()) return WidgetAction(this, name);
        RunLater(Button(), [button = Button()] { button->click(); });
    }

private:
    TPushButton* Button() const { return static_cast<TPushButton*>(widget()); }
};

// A label of one line of plain text: its text is readable as shown, while its
// name stays what the window calls it ("цена Бугатти" over "Бугатти - 1000").
class TAccessibleLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    static bool Fits(const QLabel* label) {
        return !label->wordWrap() && label->pixmap().isNull() && !label->movie() &&
               label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void doAction(const QString& name) override { WidgetAction(this, name); }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && Label()->accessibleName().isEmpty()) return Shown();
        return QAccessibleWidget::text(type);
    }

    // The control a label names is labelled by it (the base gives the other way round).
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && Label()->buddy())
            found.append({QAccessible::queryAccessibleInterface(Label()->buddy()), QAccessible::Labelled});
        return found;
    }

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

    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetrics metrics(Label()->font());
        const Qt::LayoutDirection direction = Label()->layoutDirection();
        const QRect line =
            QStyle::alignedRect(direction, QStyle::visualAlignment(direction, Label()->alignment()),
                                QSize(metrics.horizontalAdvance(shown), metrics.height()), Label()->contentsRect());
        const QRect glyph(line.left() + metrics.horizontalAdvance(shown.left(offset)), line.top(),
                          metrics.horizontalAdvance(shown.mid(offset, 1)), line.height());
        return {Label()->mapToGlobal(glyph.topLeft()), glyph.size()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point)) return offset;
        return -1;
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }

    // The text as drawn: a label with a buddy shows "&x" as an underlined x.
    QString Shown() const {
        const QString text = Label()->text();
        if (!Label()->buddy()) return text;
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size()) ++i;
            shown += text[i];
        }
        return shown;
    }
};

// The text of a line edit as shown, with its caret and its selection, which an
// assistive program reads, and moves as the player does with a press and the
// keys; the text itself it never writes. Qt's own interface writes any text
// into a line edit, read-only or not, and reports attribute runs of length 0,
// after which a screen reader drops the field's last character.
class TAccessibleLineText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleLineText(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value && !Edit()->text().isEmpty()) return Edit()->text();
        return QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void doAction(const QString& name) override { WidgetAction(this, name); }

    QString text(int start, int end) const override {
        return start > end ? QString() : Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }

    // No selection reads as -1, -1, which the bridge turns into the caret.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0) return;
        *start = Edit()->selectionStart();
        *end = *start + Edit()->selectionLength();
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }

    void setSelection(int index, int start, int end) override {
        if (index == 0 && TakesFocus(Edit())) Edit()->setSelection(start, end - start);
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0 && TakesFocus(Edit())) Edit()->deselect();
    }
    void setCursorPosition(int position) override {
        if (TakesFocus(Edit())) Edit()->setCursorPosition(position);
    }
    // One line that scrolls sideways: the caret brings the substring into view.
    void scrollToSubstring(int start, int end) override {
        if (!TakesFocus(Edit())) return;
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }

    // The field has one font and one colour: one run over the whole text.
    QString attributes(int offset, int* start, int* end) const override {
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }

    // Glyphs stand on the caret's line, measured from where the caret stands
    // (the middle of the rectangle Qt gives for it).
    QRect characterRect(int offset) const override {
        const QString shown = Edit()->text();
        if (offset < 0 || offset >= shown.size()) return {};
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(Edit()->font());
        const int left = (caret.left() + caret.right() + 1) / 2 + metrics.horizontalAdvance(shown.left(offset)) -
                         metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
        const QRect glyph(left, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
        return {Edit()->mapToGlobal(glyph.topLeft()), glyph.size()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }

    // An offset of -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundary, start, end);
    }

protected:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

private:
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// A display of the task or the money: its text, caret and selection as above,
// read-only, and no editing at all.
class TAccessibleDisplay : public TAccessibleLineText {
public:
    explicit TAccessibleDisplay(TReadOnlyDisplay* display) : TAccessibleLineText(display) {}
};

// The level's edit field: an assistive program edits it only as the player
// can, its text replacing the characters it names as if the player selected
// them and typed it, so that every character completes by the same rule.
class TAccessibleLevelField : public TAccessibleLineText, public QAccessibleEditableTextInterface {
public:
    TAccessibleLevelField(QLineEdit* field, TLevelBox* box) : TAccessibleLineText(field), box_(box) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return TAccessibleLineText::interface_cast(type);
    }

    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) replaceText(0, characterCount(), text);
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int start, int end, const QString& text) override {
        if (box_ && TakesFocus(Edit())) box_->TypeOver(start, end, text);
    }

private:
    QPointer<TLevelBox> box_;
};

// One level of the open list: its text, its place, and the choice of it as
// its action, which ends as a click on it does.
class TAccessibleLevelItem : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
    TAccessibleLevelItem(TLevelBox* box, int row) : box_(box), row_(row) {}

    bool isValid() const override { return !box_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_ ? List()->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(List()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? box_->itemText(row_) : QString();
    }
    // The levels are fixed; Qt's own item would rename itself.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QRect item = List()->visualRect(Index());
        return {List()->viewport()->mapToGlobal(item.topLeft()), item.size()};
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = List()->hasFocus() && List()->currentIndex() == Index();
        state.invisible = !List()->isVisible();
        state.disabled = !box_->isEnabled();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return List()->selectionModel()->isSelected(Index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override {
        if (name == pressAction() && !Refused(List())) box_->ChooseListed(row_);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QString localizedActionDescription(const QString& name) const override {
        if (name != pressAction()) return {};
        return QStringLiteral("ставит этот уровень, как щелчок по нему");
    }

private:
    QAbstractItemView* List() const { return box_->view(); }
    QModelIndex Index() const { return box_->model()->index(row_, box_->modelColumn(), box_->rootModelIndex()); }

    QPointer<TLevelBox> box_;
    int row_;
};

// The level box's list, a child of the box as Qt's own box has it, with the
// six levels as its items; choosing a row chooses the level, and nothing
// else of the list changes on request (Qt's own list selects without
// choosing).
class TAccessibleLevelList : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TAccessibleLevelList(QAbstractItemView* list, TLevelBox* box)
        : QAccessibleWidget(list, QAccessible::List), box_(box) {}

    ~TAccessibleLevelList() override {
        for (QAccessible::Id id : std::as_const(items_)) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(box_); }

    int childCount() const override { return rowCount(); }
    QAccessibleInterface* child(int index) const override { return cellAt(index, 0); }

    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* item = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        return item && item->table() == this ? item->rowIndex() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = List()->indexAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), 0) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = List()->currentIndex();
        return List()->hasFocus() && current.isValid() ? cellAt(current.row(), 0) : nullptr;
    }

    void doAction(const QString& name) override { WidgetAction(this, name); }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return box_ ? box_->count() : 0; }

    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column != 0) return nullptr;
        QAccessible::Id& id = items_[row];
        if (!id) id = QAccessible::registerAccessibleInterface(new TAccessibleLevelItem(box_, row));
        return QAccessible::accessibleInterface(id);
    }

    int selectedCellCount() const override { return int(selectedCells().size()); }

    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows()) cells.append(cellAt(row, 0));
        return cells;
    }

    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }

    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int row = 0; row < rowCount(); ++row)
            if (isRowSelected(row)) rows.append(row);
        return rows;
    }

    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return List()->selectionModel()->isSelected(
            box_->model()->index(row, box_->modelColumn(), box_->rootModelIndex()));
    }

    // Selecting a row is choosing its level, as a click on it does.
    bool selectRow(int row) override { return !Refused(List()) && box_->ChooseListed(row); }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The six levels never come or go.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QAbstractItemView* List() const { return static_cast<QAbstractItemView*>(widget()); }

    QPointer<TLevelBox> box_;
    mutable QHash<int, QAccessible::Id> items_;
};

// The level box is named by its label like any other control; Qt's own names
// an editable box by its text, which its edit field already reads out. Its
// children are those of Qt's own: the list, then the edit field.
class TAccessibleLevelBox : public QAccessibleWidget {
public:
    explicit TAccessibleLevelBox(TLevelBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return Box()->currentText();
        return QAccessibleWidget::text(type);
    }
    // The level is typed into the field or chosen from the list.
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = Box()->isEditable();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        return state;
    }

    int childCount() const override { return 2; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1) return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const QObject* object = child ? child->object() : nullptr;
        if (object && object == Box()->view()) return 0;
        if (object && object == Box()->lineEdit()) return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        for (int index = 0; index < childCount(); ++index)
            if (child(index)->rect().contains(x, y)) return child(index);
        return nullptr;
    }

    // The open list's current item, or else the field, which has the focus
    // whenever the box has it.
    QAccessibleInterface* focusChild() const override {
        if (QAccessibleInterface* item = child(0)->focusChild()) return item;
        return child(1);
    }

    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != QAccessibleActionInterface::showMenuAction()) return WidgetAction(this, name);
        RunLater(Box(), [box = Box()] { box->showPopup(); });
    }

private:
    TLevelBox* Box() const { return static_cast<TLevelBox*>(widget()); }
};

class TAccessibleBoard;

// One cell of the board: its number, its place, and the pick as its action.
class TAccessibleCell : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
public:
    TAccessibleCell(TDivisorBoard* board, int row, int column) : board_(board), row_(row), column_(column) {}

    bool isValid() const override { return !board_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? board_->CellText(column_, row_) : QString();
    }
    // The board's numbers are fixed.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QRect cell = board_->visualRect(Index());
        return {board_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = board_->hasFocus() && board_->currentIndex() == Index();
        state.invisible = !board_->isVisible();
        state.disabled = !board_->isEnabled();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return board_->selectionModel()->isSelected(Index()); }
    // The board has no headers.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {PickAction}; }

    void doAction(const QString& name) override {
        if (name != PickAction) return;
        TDivisorBoard* board = board_;
        RunLater(board, [board, row = row_, column = column_] { board->PickCell(column, row); });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    QString localizedActionName(const QString& name) const override { return name; }

    QString localizedActionDescription(const QString& name) const override {
        if (name != PickAction) return {};
        return QStringLiteral("делит дробь на число клетки, как щелчок по ней");
    }

private:
    QModelIndex Index() const { return board_->model()->index(row_, column_); }

    QPointer<TDivisorBoard> board_;
    int row_;
    int column_;
};

// The board as a table of its 5 x 5 cells and nothing else: Qt's own table
// adds its header rows and columns even while they are hidden, and offers a
// toggle of the selection that is no pick.
class TAccessibleBoard : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TAccessibleBoard(TDivisorBoard* board) : QAccessibleWidget(board, QAccessible::Table) {}

    ~TAccessibleBoard() override {
        for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void doAction(const QString& name) override { WidgetAction(this, name); }

    int childCount() const override { return rowCount() * columnCount(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!cell || cell->table() != this) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = Board()->indexAt(Board()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = Board()->currentIndex();
        return Board()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return Board()->columnCount(); }
    int rowCount() const override { return Board()->rowCount(); }

    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        QAccessible::Id& id = cells_[row * columnCount() + column];
        if (!id) id = QAccessible::registerAccessibleInterface(new TAccessibleCell(Board(), row, column));
        return QAccessible::accessibleInterface(id);
    }

    int selectedCellCount() const override { return int(Selection()->selectedIndexes().size()); }

    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selection()->selectedIndexes())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }

    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }

    QList<int> selectedColumns() const override {
        QList<int> columns;
        for (int column = 0; column < columnCount(); ++column)
            if (isColumnSelected(column)) columns.append(column);
        return columns;
    }

    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int row = 0; row < rowCount(); ++row)
            if (isRowSelected(row)) rows.append(row);
        return rows;
    }

    bool isColumnSelected(int column) const override { return Selection()->isColumnSelected(column, {}); }
    bool isRowSelected(int row) const override { return Selection()->isRowSelected(row, {}); }

    // A pick is one cell: a whole row or column is never selected on request.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The board's 25 cells never come or go; only their texts change.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TDivisorBoard* Board() const { return static_cast<TDivisorBoard*>(widget()); }
    QItemSelectionModel* Selection() const { return Board()->selectionModel(); }

    mutable QHash<int, QAccessible::Id> cells_;
};

bool Is(const QString& className, const QMetaObject& type) { return className == QLatin1StringView(type.className()); }

// The level box's list stands in a popup frame of the box's own.
TLevelBox* LevelBoxOfList(QWidget* widget) {
    QWidget* frame = qobject_cast<QAbstractItemView*>(widget) ? widget->parentWidget() : nullptr;
    return frame ? qobject_cast<TLevelBox*>(frame->parentWidget()) : nullptr;
}

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (Is(className, TPictureBox::staticMetaObject)) return new TAccessiblePicture(static_cast<TPictureBox*>(widget));
    if (Is(className, TDivisorBoard::staticMetaObject))
        return new TAccessibleBoard(static_cast<TDivisorBoard*>(widget));
    if (Is(className, TReadOnlyDisplay::staticMetaObject))
        return new TAccessibleDisplay(static_cast<TReadOnlyDisplay*>(widget));
    if (Is(className, QLineEdit::staticMetaObject))
        if (auto* box = qobject_cast<TLevelBox*>(widget->parentWidget()))
            return new TAccessibleLevelField(static_cast<QLineEdit*>(widget), box);
    if (TLevelBox* box = LevelBoxOfList(widget))
        return new TAccessibleLevelList(static_cast<QAbstractItemView*>(widget), box);
    if (Is(className, TLevelBox::staticMetaObject)) return new TAccessibleLevelBox(static_cast<TLevelBox*>(widget));
    if (Is(className, TPushButton::staticMetaObject)) return new TAccessibleButton(static_cast<TPushButton*>(widget));
    if (Is(className, QLabel::staticMetaObject) && TAccessibleLabel::Fits(static_cast<QLabel*>(widget)))
        return new TAccessibleLabel(static_cast<QLabel*>(widget));
    // A plain widget on its own is a window (Qt calls it a client, read as a filler).
    if (Is(className, QWidget::staticMetaObject) && widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(MakeInterface); }
