#include "level_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

bool IsCommand(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
}

// Backspace, Tab, Esc and Enter carry control characters: they keep their own meaning.
bool IsCharacter(const QKeyEvent& event) {
    const QString typed = event.text();
    return typed.size() == 1 && typed.front().isPrint();
}

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// Esc, F4 and Alt+Down close the open list and pick nothing, whatever row is
// current (later Qt picks the current row on F4 and Alt+Down).
bool ClosesWithoutPick(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Cancel) || event.key() == Qt::Key_F4) return true;
    return event.key() == Qt::Key_Down && (event.modifiers() & Qt::AltModifier);
}

}  // namespace

TLevelBox::TLevelBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The list is fixed: Enter must not add the typed text to it, and Qt's own
    // completer would fight ours.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    view()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TLevelBox::FollowField);
    // A row the player moves to is theirs to pick, even the one the field named.
    connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current != followedRow_) followedRow_ = QPersistentModelIndex();
    });
    // Every pick from the list (click, Enter, an assistive program's choice)
    // closes it and then activates the item it closed on, which by then
    // stands in the field; the picked item is then selected, so that the next
    // key starts a new level. Qt also activates an item when a typed level
    // that names another item is finished (Enter, or the focus leaving): that
    // is no pick, and the field keeps its selection.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index != closedOnRow_) return;
        closedOnRow_ = -1;
        lineEdit()->selectAll();
    });
}

void TLevelBox::hidePopup() {
    const QModelIndex current = view()->currentIndex();
    const bool mayPick = view()->isVisible() && !closingWithoutPick_ && current.isValid();
    QComboBox::hidePopup();
    if (!mayPick) return;
    // A pick's activation follows the closing within the same event; by the
    // next turn of the event loop it has come or it will not.
    closedOnRow_ = current.row();
    QMetaObject::invokeMethod(this, [this] { closedOnRow_ = -1; }, Qt::QueuedConnection);
}

void TLevelBox::CloseWithoutPick() {
    closingWithoutPick_ = true;
    hidePopup();
    closingWithoutPick_ = false;
}

void TLevelBox::SetItems(const QStringList& items, int itemHeight) {
    clear();
    addItems(items);
    // The list's delegate takes a row's size hint as it is; no width, so the
    // list keeps the box's width.
    for (int i = 0; i < count(); ++i) setItemData(i, QSize(0, itemHeight), Qt::SizeHintRole);
}

void TLevelBox::keyPressEvent(QKeyEvent* event) {
    if (!IsCommand(*event) && IsCharacter(*event) && Complete(event->text())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// A committed text completes character by character, as if each were typed;
// a text still being composed is the line edit's to show.
void TLevelBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() != 0) {
        QComboBox::inputMethodEvent(event);
        return;
    }
    Commit(committed);
    event->accept();
}

// The open list would take characters as a search of its own and ignore
// Backspace and Delete; they go on to the box, so the field is typed into
// exactly as with the list closed, while the list keeps its arrows and the
// rest. Enter picks a row the player moved to; otherwise, as on Esc, F4 and
// Alt+Down, the list closes on the field's text and selection as they stand
// (Qt's list would pick the row, setting the text again and dropping the
// selection, or stay open with none).
bool TLevelBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view()) return QComboBox::eventFilter(watched, event);
    if (event->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ClosesWithoutPick(*key) || (IsEnter(*key) && !EnterPicks())) {
            CloseWithoutPick();
            key->accept();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    if (IsCommand(*key) || !(IsCharacter(*key) || editing)) return QComboBox::eventFilter(watched, event);
    keyPressEvent(key);
    return true;
}

void TLevelBox::TypeOver(int from, int to, const QString& text) {
    QLineEdit* edit = lineEdit();
    const int length = int(edit->text().size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (to > from)
        edit->setSelection(from, to - from);
    else
        edit->setCursorPosition(from);
    if (text.isEmpty())
        edit->del();
    else
        Commit(text);
}

bool TLevelBox::EnterPicks() const {
    const QModelIndex current = view()->currentIndex();
    return current.isValid() && current != followedRow_;
}

bool TLevelBox::ChooseListed(int row) {
    QAbstractItemView* list = view();
    const QModelIndex item = model()->index(row, modelColumn(), rootModelIndex());
    if (!list->isVisible() || !item.isValid()) return false;
    // It ends as a click on the item does: the list closes, the item becomes
    // the box's current one with its text in the field, selected, and the
    // box tells of the activation.
    list->setCurrentIndex(item);
    followedRow_ = QPersistentModelIndex();
    hidePopup();
    setCurrentIndex(row);
    lineEdit()->setText(itemText(row));
    emit activated(row);
    emit textActivated(itemText(row));
    return true;
}

void TLevelBox::showPopup() {
    // Qt's list takes the focus from the field, which then drops its
    // selection; typing on while the list is open completes from the same
    // selection as before it opened.
    QLineEdit* edit = lineEdit();
    const int start = edit->selectionStart();
    const int length = edit->selectionLength();
    const int caret = edit->cursorPosition();
    QComboBox::showPopup();
    if (start < 0)
        edit->setCursorPosition(caret);
    else if (caret == start)
        edit->setSelection(start + length, -length);
    else
        edit->setSelection(start, length);
    FollowField();
    TellAssistantsCurrent();
}

// The open list's current row is the item the field shows, else the first
// item the field's text begins (a level still being typed), or none while
// the text begins no item. Enter over that row, while the player has not
// moved, and the other keys that close the list leave the field as it is.
void TLevelBox::FollowField() {
    QAbstractItemView* list = view();
    if (!list->isVisible()) return;
    const QString text = lineEdit()->text();
    int row = findText(text, Qt::MatchFixedString);
    if (row < 0 && !text.isEmpty()) row = findText(text, Qt::MatchStartsWith);
    const QModelIndex item = row < 0 ? QModelIndex() : model()->index(row, modelColumn(), rootModelIndex());
    followedRow_ = item;
    list->setCurrentIndex(item);
}

// A screen reader follows the list's current item from the moment it opens;
// Qt tells only of the list itself, and of the item once it changes.
void TLevelBox::TellAssistantsCurrent() {
    QAbstractItemView* list = view();
    const QModelIndex current = list->currentIndex();
    if (!QAccessible::isActive() || !list->isVisible() || !current.isValid()) return;
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

void TLevelBox::Commit(const QString& text) {
    for (const QChar c : text) {
        if (!c.isPrint() || !Complete(QString(c))) lineEdit()->insert(QString(c));
    }
}

// Looks up the text in front of the selection (or the whole text when nothing
// is selected) plus the typed character as the start of an item.
bool TLevelBox::Complete(const QString& typed) {
    QLineEdit* edit = lineEdit();
    const QString lookup = (edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text()) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!item.startsWith(lookup, Qt::CaseInsensitive)) continue;
        edit->setText(lookup + item.mid(lookup.size()));
        edit->setSelection(edit->text().size(), lookup.size() - edit->text().size());
        return true;
    }
    return false;
}
