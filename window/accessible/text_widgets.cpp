/*
 * Lets assistive programs read a line edit's text, caret and selection straight from the widget,
 * with no copy that could go stale. Requests that move the caret or the selection must first pass
 * TakesFocus, and do nothing if it fails. The level field adds editing: setting, inserting and
 * deleting all come down to replaceText, which hands the range and the new text to the box's
 * TypeOver and leaves the line edit's text alone.
 */
#include "text_widgets.h"

#include <QFontMetrics>
#include <QLineEdit>

#include "level_box.h"
#include "refusal.h"

TAccessibleLineText::TAccessibleLineText(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
    // Qt's relations report the objects connected to these signals as controlled by the edit.
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* TAccessibleLineText::Edit() const { return static_cast<QLineEdit*>(widget()); }

// Only reading is offered here: a request for the editable interface falls through to the base,
// and TAccessibleLevelField answers it for itself.
void* TAccessibleLineText::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TAccessibleLineText::text(QAccessible::Text type) const {
    if (type == QAccessible::Value && !Edit()->text().isEmpty()) return Edit()->text();
    return QAccessibleWidget::text(type);
}

QAccessible::State TAccessibleLineText::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Edit()->isReadOnly();
    state.editable = !Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void TAccessibleLineText::doAction(const QString& name) { WidgetAction(this, name); }

QString TAccessibleLineText::text(int start, int end) const {
    // A reversed range must be caught first: 5 to 4 would give mid a length of -1, which means the
    // rest of the text.
    return start > end ? QString() : Edit()->text().mid(start, end - start);
}

int TAccessibleLineText::characterCount() const { return int(Edit()->text().size()); }

int TAccessibleLineText::cursorPosition() const { return Edit()->cursorPosition(); }

void TAccessibleLineText::selection(int index, int* start, int* end) const {
    *start = *end = 0;
    // There is one selection at most, so other indexes read as 0, 0. Three characters selected
    // from 2 give 2 and 5; with none, the start is -1 and the length 0, so both ends come out as
    // -1.
    if (index != 0) return;
    *start = Edit()->selectionStart();
    *end = *start + Edit()->selectionLength();
}

int TAccessibleLineText::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void TAccessibleLineText::setSelection(int index, int start, int end) {
    // The index is tested first, so a wrong one does not move the focus. QLineEdit takes a length,
    // not an end: 2 to 5 becomes 2 and 3.
    if (index == 0 && TakesFocus(Edit())) Edit()->setSelection(start, end - start);
}

void TAccessibleLineText::removeSelection(int index) {
    if (index == 0 && TakesFocus(Edit())) Edit()->deselect();
}

void TAccessibleLineText::setCursorPosition(int position) {
    if (TakesFocus(Edit())) Edit()->setCursorPosition(position);
}

void TAccessibleLineText::scrollToSubstring(int start, int end) {
    if (!TakesFocus(Edit())) return;
    Edit()->setCursorPosition(end);
    // The later move decides where the caret stays, so the beginning of the substring is what
    // remains in view.
    Edit()->setCursorPosition(start);
}

QString TAccessibleLineText::attributes(int offset, int* start, int* end) const {
    // The place after the last character counts as inside, since the caret can stand there: in a
    // text of 5, offset 5 gives 0 to 5 and offset 6 gives -1, -1.
    const bool inside = offset >= 0 && offset <= characterCount();
    *start = inside ? 0 : -1;
    *end = inside ? characterCount() : -1;
    return {};
}

QRect TAccessibleLineText::characterRect(int offset) const {
    const QString shown = Edit()->text();
    if (offset < 0 || offset >= shown.size()) return {};
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(Edit()->font());
    // The caret's rectangle already includes the sideways scroll, so measuring from it needs no
    // scroll position. QRect's right is left + width - 1, hence the + 1: left 40 and width 10 give
    // the middle 45. With 12 of text before the offset and 30 before the caret, the glyph starts
    // at 45 + 12 - 30 = 27.
    const int left = (caret.left() + caret.right() + 1) / 2 + metrics.horizontalAdvance(shown.left(offset)) -
                     metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const QRect glyph(left, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
    return {Edit()->mapToGlobal(glyph.topLeft()), glyph.size()};
}

// Gives the caret position nearest to the point's x, so unlike the label it does not answer -1 for
// a point off the text.
int TAccessibleLineText::offsetAtPoint(const QPoint& point) const {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

// Qt's base finds the boundaries through this object's own text and characterCount, but does not
// take -2 for the caret, so the offset is translated before the call here and in the two methods
// below.
QString TAccessibleLineText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                              int* end) const {
    return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, start, end);
}

QString TAccessibleLineText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                             int* end) const {
    return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, start, end);
}

QString TAccessibleLineText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                          int* end) const {
    return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundary, start, end);
}

TAccessibleLevelField::TAccessibleLevelField(QLineEdit* field, TLevelBox* box)
    : TAccessibleLineText(field), box_(box) {}

void* TAccessibleLevelField::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return TAccessibleLineText::interface_cast(type);
}

QString TAccessibleLevelField::text(QAccessible::Text type) const {
    // box_ turns null when the box is destroyed; the field then answers as a plain line text.
    if (box_ && type == QAccessible::Name) return box_->accessibleName();
    if (box_ && type == QAccessible::Description) return box_->accessibleDescription();
    return TAccessibleLineText::text(type);
}

void TAccessibleLevelField::setText(QAccessible::Text type, const QString& text) {
    // Only the value can be set, as a replacement of the whole text; a new name or description is
    // ignored.
    if (type == QAccessible::Value) replaceText(0, characterCount(), text);
}

void TAccessibleLevelField::replaceText(int start, int end, const QString& text) {
    // An insertion arrives with start equal to end, a deletion with empty text. The box is tested
    // before TakesFocus, so that without it the focus does not move for nothing.
    if (box_ && TakesFocus(Edit())) box_->TypeOver(start, end, text);
}
