#include "level_box.h"

#include <QKeyEvent>
#include <QLineEdit>

TLevelBox::TLevelBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The list is fixed: Enter must not add the typed text to it, and Qt's own
    // completer would fight ours.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
}

bool TLevelBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
        const QString typed = key->text();
        const bool printable = !typed.isEmpty() && typed.front().isPrint();
        if (!command && printable && Complete(typed)) return true;
    }
    return QComboBox::eventFilter(watched, event);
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
