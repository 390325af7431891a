#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class QLineEdit;
class TLevelBox;

// The text of a line edit as shown, with its caret and its selection, which an
// assistive program reads, and moves as the player does with a press and the
// keys; the text itself it never writes. Qt's own interface writes any text
// into a line edit, read-only or not, and reports attribute runs of length 0,
// after which a screen reader drops the field's last character. The displays
// of the task and the money are such line texts, read-only.
class TAccessibleLineText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleLineText(QLineEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override;
    void doAction(const QString& name) override;

    QString text(int start, int end) const override;
    int characterCount() const override;
    int cursorPosition() const override;

    // No selection reads as -1, -1, which the bridge turns into the caret.
    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void setSelection(int index, int start, int end) override;
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override;
    void setCursorPosition(int position) override;
    // One line that scrolls sideways: the caret brings the substring into view.
    void scrollToSubstring(int start, int end) override;

    // The field has one font and one colour: one run over the whole text.
    QString attributes(int offset, int* start, int* end) const override;
    // Glyphs stand on the caret's line, measured from where the caret stands
    // (the middle of the rectangle Qt gives for it).
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    // An offset of -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;

protected:
    QLineEdit* Edit() const;

private:
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// The level's edit field: an assistive program edits it only as the player
// can, its text replacing the characters it names as if the player selected
// them and typed it, so that every character completes by the same rule.
class TAccessibleLevelField : public TAccessibleLineText, public QAccessibleEditableTextInterface {
public:
    TAccessibleLevelField(QLineEdit* field, TLevelBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    // The field takes the focus whenever the box has it; a screen reader
    // that reads the focused element alone (UI Automation's do) hears the
    // box's name and description with the level.
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override;

private:
    QPointer<TLevelBox> box_;
};
