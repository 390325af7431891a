/*
 * Shows the level box to assistive programs as a combo box with two children, the list at index 0
 * and the edit field at index 1. Opening the popup goes through the box's own action, while
 * selecting a row of the list and acting on an item both end in ChooseListed of the box. The list
 * and its items keep a guarded pointer to the box beside the view they describe.
 */
#include "combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "layout_table.h"
#include "level_box.h"
#include "refusal.h"

TAccessibleLevelBox::TAccessibleLevelBox(TLevelBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

TLevelBox* TAccessibleLevelBox::Box() const { return static_cast<TLevelBox*>(widget()); }

QString TAccessibleLevelBox::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(type);
}

QAccessible::State TAccessibleLevelBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = Box()->isEditable();
    state.expandable = true;
    // Read from the list view itself, so it holds however the popup was opened or closed.
    state.expanded = Box()->view()->isVisible();
    return state;
}

QAccessibleInterface* TAccessibleLevelBox::child(int index) const {
    // The order here has to agree with indexOfChild, and the count of two is fixed in the header.
    if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == 1) return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
}

int TAccessibleLevelBox::indexOfChild(const QAccessibleInterface* child) const {
    // A null object is ruled out first: an item of the list has none, and it would otherwise match
    // the null lineEdit() of a box that is not editable.
    const QObject* object = child ? child->object() : nullptr;
    if (object && object == Box()->view()) return 0;
    if (object && object == Box()->lineEdit()) return 1;
    return -1;
}

QAccessibleInterface* TAccessibleLevelBox::childAt(int x, int y) const {
    for (int index = 0; index < childCount(); ++index)
        if (child(index)->rect().contains(x, y)) return child(index);
    return nullptr;
}

QAccessibleInterface* TAccessibleLevelBox::focusChild() const {
    // The list answers only while its view has the focus and a current item; otherwise the field
    // is given.
    if (QAccessibleInterface* item = child(0)->focusChild()) return item;
    return child(1);
}

QStringList TAccessibleLevelBox::actionNames() const {
    return QStringList{QAccessibleActionInterface::showMenuAction()} + QAccessibleWidget::actionNames();
}

void TAccessibleLevelBox::doAction(const QString& name) {
    if (name != QAccessibleActionInterface::showMenuAction()) return WidgetAction(this, name);
    RunLater(Box(), [box = Box()] { box->showPopup(); });
}

TAccessibleLevelList::TAccessibleLevelList(QAbstractItemView* list, TLevelBox* box)
    : TAccessibleItemTable(list, QAccessible::List), box_(box) {}

// The view stands in a popup frame, which would be its parent by the widget tree; naming the box
// keeps this in step with the box's child(0).
QAccessibleInterface* TAccessibleLevelList::parent() const { return QAccessible::queryAccessibleInterface(box_); }

QString TAccessibleLevelList::text(QAccessible::Text type) const {
    if (type == QAccessible::Name) return QString::fromUtf8(LevelListName);
    return TAccessibleItemTable::text(type);
}

// A refusal is checked first, so the box is not touched then and the caller gets false.
bool TAccessibleLevelList::selectRow(int row) { return !Refused(View()) && box_->ChooseListed(row); }

QAccessibleInterface* TAccessibleLevelList::MakeCell(int row, int) const {
    return new TAccessibleLevelItem(View(), box_, row);
}

TAccessibleLevelItem::TAccessibleLevelItem(QAbstractItemView* list, TLevelBox* box, int row)
    : TAccessibleItemCell(list, row, 0, QAccessible::ListItem, pressAction(),
                          QStringLiteral("ставит этот уровень, как щелчок по нему")),
      box_(box) {}

// An item counts as disabled when the box is, whatever the state of the list view.
const QWidget* TAccessibleLevelItem::Control() const { return box_; }

void TAccessibleLevelItem::Act() {
    if (!Refused(View())) box_->ChooseListed(rowIndex());
}
