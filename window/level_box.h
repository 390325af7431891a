#pragma once

#include <QComboBox>
#include <QPersistentModelIndex>

// The level box: an editable drop-down whose typing completes to the first
// list item that begins with what was typed, whether the list is open or not.
class TLevelBox : public QComboBox {
    Q_OBJECT
public:
    explicit TLevelBox(QWidget* parent = nullptr);

    // The fixed list, each row itemHeight pixels high in the open list; the
    // edit text is the caller's to set afterwards.
    void SetItems(const QStringList& items, int itemHeight);

    // Text from an assistive program: it replaces the characters from..to
    // as if the player had selected them and typed it (nothing typed is a
    // Delete), so that every character completes as a typed one does.
    void TypeOver(int from, int to, const QString& text);

    // A choice of an item of the open list by an assistive program; it ends
    // as a click on the item does. False when the list is closed.
    bool ChooseListed(int row);

    void showPopup() override;
    void hidePopup() override;

protected:
    // The box is its line edit's focus proxy, so every key and every input
    // method commit reaches the box first; it hands them to the line edit by
    // a direct call that no event filter sees.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // While the list is open the keys go to the list, which holds the keyboard,
    // and its current row is the item the field shows, if any.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseWithoutPick();
    bool Complete(const QString& typed);
    void Commit(const QString& text);
    void FollowField();
    // Whether Enter in the open list picks its current row: only a row the
    // player moved to (or an assistive program chose).
    bool EnterPicks() const;
    void TellAssistantsCurrent();

    // The open list's row that FollowField made current, while the player
    // has not moved from it.
    QPersistentModelIndex followedRow_;
    // The row the list closed on, until the end of that event: its
    // activation then is a pick from the list.
    int closedOnRow_ = -1;
    bool closingWithoutPick_ = false;
};
