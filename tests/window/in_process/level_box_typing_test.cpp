// What the player types into the level box: the completion to a listed
// level, the open list each key closes, the arrows and Enter, Tab's road.
#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <tuple>

#include "level_box.h"
#include "shown_form.h"
#include "unit1.h"

namespace {
// Each key that closes the open list, as the list's window gets it (Tab and
// Alt+Up leave Qt's list open).
struct TListCloser {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers held;
};
// What the next key starts from: the text, the selection and the caret.
using TFieldState = std::tuple<QString, int, int, int>;
TFieldState FieldState(const QLineEdit* edit) {
    return {edit->text(), edit->selectionStart(), edit->selectionLength(), edit->cursorPosition()};
}

constexpr TListCloser ListClosers[] = {
    {"Esc", Qt::Key_Escape, Qt::NoModifier},
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier},
    {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
    {"F4", Qt::Key_F4, Qt::NoModifier},
};
}  // namespace

class LevelBoxTypingTest : public TShownFormTest {
    Q_OBJECT

private slots:
    void levelCompletion_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selectFrom");  // -1: nothing selected, caret at the end
        QTest::addColumn<QString>("typed");   // "<" stands for Backspace
        QTest::addColumn<bool>("committed");  // by an input method instead of the keyboard
        QTest::addColumn<int>("closer");      // typed while the list is dropped down, then closed
                                              // by this row of ListClosers; -1: the list stays shut
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("listRow");

        struct TCase {
            const char* name;
            const char* start;
            int selectFrom;
            const char* typed;
            const char* text;
            const char* selected;
            int listRow;  // the open list's current row: the item the field names or
                          // begins, -1 for none
        };
        const TCase cases[] = {
            {"nothing typed: 10 stays selected", "10", 0, "", "10", "10", 0},
            {"1 over the whole text completes to 10", "10", 0, "1", "10", "0", 0},
            {"2 over the whole text completes to 20", "10", 0, "2", "20", "0", 1},
            {"3 over the whole text completes to 30", "10", 0, "3", "30", "0", 2},
            {"1 then 0 keeps 10", "10", 0, "10", "10", "", 0},
            {"1 then 5: no item for 15", "10", 0, "15", "15", "", -1},
            {"6 completes to 65", "10", 0, "6", "65", "5", 5},
            {"level 1 needs the rest deleted", "10", 0, "1<", "1", "", 0},
            {"no item: typed as it is", "10", 0, "7", "7", "", -1},
            {"after unselected text looks up the whole text", "6", -1, "5", "65", "", 5},
            {"after unselected text without item", "4", -1, "4", "44", "", -1},
            {"text in front of the selection", "25", 1, "0", "20", "", 1},
            {"junk is typed", "10", 0, "a", "a", "", -1},
            {"blank then nothing completes", "10", 0, " 1", " 1", "", -1},
            {"3 then 7: no item for 37", "10", 0, "37", "37", "", -1},
        };
        const int esc = 0;
        for (const int closer : {-1, esc}) {
            for (const bool committed : {false, true}) {
                for (const TCase& c : cases) {
                    QTest::addRow("%s%s: %s", committed ? "input method" : "keyboard", closer < 0 ? "" : ", list open",
                                  c.name)
                        << c.start << c.selectFrom << c.typed << committed << closer << c.text << c.selected
                        << c.listRow;
                }
            }
        }
        // Whatever closes the list keeps what the field shows: an item the
        // typing completed to, a text no item begins, a text shorter than
        // every item.
        const TCase kept[] = {cases[0], cases[3], cases[5], cases[7], cases[12]};
        for (int closer = esc + 1; closer < int(std::size(ListClosers)); ++closer) {
            for (const TCase& c : kept) {
                QTest::addRow("keyboard, list closed by %s: %s", ListClosers[closer].name, c.name)
                    << c.start << c.selectFrom << c.typed << false << closer << c.text << c.selected << c.listRow;
            }
        }
    }

    void levelCompletion() {
        QFETCH(QString, start);
        QFETCH(int, selectFrom);
        QFETCH(QString, typed);
        QFETCH(bool, committed);
        QFETCH(int, closer);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, listRow);

        TLevelBox* box = form->ComboBox1;
        QLineEdit* edit = box->lineEdit();
        const bool listOpen = closer >= 0;
        box->setFocus();
        edit->setText(start);
        if (selectFrom >= 0)
            edit->setSelection(selectFrom, start.size() - selectFrom);
        else
            edit->end(false);
        if (listOpen) {
            QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(box->view()->isVisible());
        }
        // The open list holds the keyboard: the platform delivers the keys to its window.
        QWindow* keys = listOpen ? box->view()->window()->windowHandle() : form->windowHandle();
        for (QChar c : typed) {
            if (c == u'<') {
                QTest::keyClick(keys, Qt::Key_Backspace);
            } else if (committed) {
                // The platform's input context commits to the focus object, as an input method does.
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
            } else {
                QTest::keyClick(keys, c.toLatin1());
            }
        }
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->selectedText(), selected);
        QCOMPARE(box->count(), 6);
        if (listOpen) {
            QVERIFY(box->view()->isVisible());
            QCOMPARE(box->view()->currentIndex().row(), listRow);
            // The player has not moved in the list: closing it picks nothing,
            // and the field keeps its text, its selection and its caret.
            const TFieldState typedState = FieldState(edit);
            QTest::keyClick(keys, ListClosers[closer].key, ListClosers[closer].held);
            QTRY_VERIFY(!box->view()->isVisible());
            QCOMPARE(FieldState(edit), typedState);
            QCOMPARE(box->count(), 6);
        }
    }

    // The arrows move the open list's row away from what the field shows;
    // Enter then picks that row's item, and the item stands selected, so the
    // next key starts a new level. Every other key that closes the list
    // picks nothing, wherever the player moved: the field stays as typed.
    void levelListClosedAfterTheArrows_data() {
        QTest::addColumn<QString>("typed");   // over the selected "10", the list open; "<" stands for Backspace
        QTest::addColumn<QString>("arrows");  // "v" Down, "^" Up
        QTest::addColumn<int>("closer");      // a row of ListClosers
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("thenTwo");  // the field after 2 is typed into it

        struct TCase {
            const char* name;
            const char* typed;
            const char* arrows;
            const char* picked;  // the row Enter picks
            const char* kept;    // the field as typed, what the other closers leave
            const char* keptSelected;
            const char* pickedThenTwo;
            const char* keptThenTwo;
        };
        const TCase cases[] = {
            {"3, down: 40", "3", "v", "40", "30", "0", "20", "32"},
            {"3, up: 20", "3", "^", "20", "30", "0", "20", "32"},
            {"6, up: 50", "6", "^", "50", "65", "5", "20", "62"},
            // The row the field begins, moved away from and back to, is the player's to pick.
            {"1 alone, down, up: 10", "1<", "v^", "10", "1", "", "20", "12"},
            {"7, no row, down: 10", "7", "v", "10", "7", "", "20", "72"},
        };
        for (int closer = 0; closer < int(std::size(ListClosers)); ++closer) {
            const bool picks = ListClosers[closer].key == Qt::Key_Return || ListClosers[closer].key == Qt::Key_Enter;
            for (const TCase& c : cases) {
                QTest::addRow("%s, %s", c.name, ListClosers[closer].name)
                    << c.typed << c.arrows << closer << (picks ? c.picked : c.kept)
                    << (picks ? c.picked : c.keptSelected) << (picks ? c.pickedThenTwo : c.keptThenTwo);
            }
        }
    }

    void levelListClosedAfterTheArrows() {
        QFETCH(QString, typed);
        QFETCH(QString, arrows);
        QFETCH(int, closer);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, thenTwo);
        TLevelBox* box = form->ComboBox1;
        QLineEdit* edit = box->lineEdit();
        box->setFocus();
        edit->selectAll();
        QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->view()->isVisible());
        QWindow* list = box->view()->window()->windowHandle();
        for (QChar c : typed) {
            if (c == u'<')
                QTest::keyClick(list, Qt::Key_Backspace);
            else
                QTest::keyClick(list, c.toLatin1());
        }
        for (QChar c : arrows) QTest::keyClick(list, c == u'v' ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, ListClosers[closer].key, ListClosers[closer].held);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->selectedText(), selected);
        QCOMPARE(edit->selectionStart(), selected.isEmpty() ? -1 : int(text.size() - selected.size()));
        QTest::keyClick(form->windowHandle(), '2');
        QCOMPARE(edit->text(), thenTwo);
        QCOMPARE(box->count(), 6);
    }

    // The road the keyboard takes: Tab selects the level's text, and the keys
    // go to the box, which hands them on to its line edit.
    void levelCompletionAfterTab() {
        for (int i = 0; i < 5; ++i) QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->ComboBox1);
        QLineEdit* edit = form->ComboBox1->lineEdit();
        QCOMPARE(edit->selectedText(), QString("10"));
        QTest::keyClick(form->windowHandle(), '1');
        QCOMPARE(edit->text(), QString("10"));
        QCOMPARE(edit->selectedText(), QString("0"));
        QTest::keyClick(form->windowHandle(), '5');
        QCOMPARE(edit->text(), QString("15"));
    }

    void enterAddsNoLevel() {
        QLineEdit* edit = form->ComboBox1->lineEdit();
        form->ComboBox1->setFocus();
        edit->setText("7");
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QCOMPARE(form->ComboBox1->count(), 6);
        QCOMPARE(form->ComboBox1->currentText(), QString("7"));
    }
};

QTEST_MAIN(LevelBoxTypingTest)
#include "level_box_typing_test.moc"
