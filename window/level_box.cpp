#include "level_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

TLevelBox::TLevelBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The list is fixed: Enter must not add the typed text to it, and Qt's own
    // completer would fight ours.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void TLevelBox::SetItems(const QStringList& items, int itemHeight) {
    clear();
    addItems(items);
    // The list's delegate takes a row's size hint as it is; no width, so the
    // list keeps the box's width.
    for (int i = 0; i < count(); ++i) setItemData(i, QSize(0, itemHeight), Qt::SizeHintRole);
}

void TLevelBox::keyPressEvent(QKeyEvent* event) {
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    const QString typed = event->text();
    // Backspace, Tab, Esc and Enter carry control characters: they keep their own meaning.
    const bool printable = typed.size() == 1 && typed.front().isPrint();
    if (!command && printable && Complete(typed)) {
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
    for (const QChar c : committed) {
        if (!c.isPrint() || !Complete(QString(c))) lineEdit()->insert(QString(c));
    }
    event->accept();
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
