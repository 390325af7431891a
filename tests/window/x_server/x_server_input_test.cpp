// The window played with input that the X server itself makes (XTest): each
// key and button reaches Qt through xcb exactly as from a keyboard and a
// mouse, and Qt routes it through focus proxies, shortcuts and filters. Each
// check waits for the effect it expects; where the rule is that nothing
// happens, a later key whose effect shows proves the earlier one was taken.
#include <X11/keysym.h>

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "box_answerer.h"
#include "divisor_board.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "server_input.h"
#include "shown_form.h"
#include "unit1.h"

class XServerInputTest : public TShownFormTest {
    Q_OBJECT

private slots:
    // Every check below needs a real X server that fakes input.
    void xServerWithXTest() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(input.Works());
    }

    void levelBoxCompletesTypedKeys_data() {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::newRow("1 completes to 10") << "1" << "10" << "0";
        QTest::newRow("1 then 5 gives 15") << "15" << "15" << "";
        QTest::newRow("6 completes to 65") << "6" << "65" << "5";
        QTest::newRow("7 is taken as typed") << "7" << "7" << "";
        // clang-format on
    }

    // Tab selects the level's text; the typed keys reach the box, its line edit's focus proxy.
    void levelBoxCompletesTypedKeys() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        for (int i = 0; i < 5; ++i) input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->ComboBox1);
        QTRY_COMPARE(form->ComboBox1->lineEdit()->selectedText(), QString("10"));
        for (QChar c : typed) input.Key(XK_0 + c.digitValue());
        QLineEdit* edit = form->ComboBox1->lineEdit();
        QTRY_COMPARE(std::pair(edit->text(), edit->selectedText()), std::pair(text, selected));
        QCOMPARE(form->ComboBox1->count(), 6);
    }

    // Enter on a typed level that names an item other than the box's own
    // makes Qt take that item as the box's, with the list closed: no pick,
    // so the completed part stays selected and the next key replaces it.
    void enterOnATypedLevelKeepsItsSelection() {
        for (int i = 0; i < 5; ++i) input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->ComboBox1);
        QLineEdit* edit = form->ComboBox1->lineEdit();
        QTRY_COMPARE(edit->selectedText(), QString("10"));
        input.Key(XK_2);
        QTRY_COMPARE(std::pair(edit->text(), edit->selectedText()), std::pair(QString("20"), QString("0")));
        input.Key(XK_Return);
        input.Key(XK_5);
        QTRY_COMPARE(edit->text(), QString("25"));
        QCOMPARE(form->ComboBox1->count(), 6);
    }

    // Typed with the list open (or nothing typed), then closed by each key
    // that closes it, and 2 typed after.
    void levelBoxCompletesWhileTheListIsOpen_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<unsigned long>("closer");
        QTest::addColumn<unsigned long>("held");  // 0: none
        QTest::addColumn<QString>("thenTwo");
        QTest::addColumn<QString>("thenSelected");
        struct TCloser {
            const char* name;
            unsigned long key, held;
        };
        const TCloser closers[] = {
            {"Esc", XK_Escape, 0}, {"Enter", XK_Return, 0},         {"Enter on the keypad", XK_KP_Enter, 0},
            {"F4", XK_F4, 0},      {"Alt+Down", XK_Down, XK_Alt_L},
        };
        struct TCase {
            const char* name;
            const char* typed;
            const char* text;
            const char* selected;
            const char* thenTwo;
            const char* thenSelected;
        };
        const TCase cases[] = {
            {"nothing typed keeps 10 selected", "", "10", "10", "20", "0"},
            {"2 completes to 20", "2", "20", "0", "22", ""},
            {"3 completes to 30", "3", "30", "0", "32", ""},
            {"1 then 5 gives 15", "15", "15", "", "152", ""},
        };
        for (const TCloser& closer : closers) {
            for (const TCase& c : cases) {
                QTest::addRow("%s, %s", c.name, closer.name)
                    << c.typed << c.text << c.selected << closer.key << closer.held << c.thenTwo << c.thenSelected;
            }
        }
    }

    // With the list dropped down the server gives the keys to the list's
    // window, which holds the keyboard; they still complete in the field.
    // Closing the list where the player did not move in it picks nothing:
    // the field keeps its text and selection, which the next key completes from.
    void levelBoxCompletesWhileTheListIsOpen() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(unsigned long, closer);
        QFETCH(unsigned long, held);
        QFETCH(QString, thenTwo);
        QFETCH(QString, thenSelected);
        for (int i = 0; i < 5; ++i) input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->ComboBox1);
        input.Key(XK_Down, {XK_Alt_L});
        QTRY_VERIFY(form->ComboBox1->view()->isVisible());
        for (QChar c : typed) input.Key(XK_0 + c.digitValue());
        QLineEdit* edit = form->ComboBox1->lineEdit();
        QTRY_COMPARE(std::pair(edit->text(), edit->selectedText()), std::pair(text, selected));
        const int selectionStart = edit->selectionStart();
        if (held)
            input.Key(closer, {held});
        else
            input.Key(closer);
        QTRY_VERIFY(!form->ComboBox1->view()->isVisible());
        QCOMPARE(std::pair(edit->text(), edit->selectedText()), std::pair(text, selected));
        QCOMPARE(edit->selectionStart(), selectionStart);
        input.Key(XK_2);
        QTRY_COMPARE(std::pair(edit->text(), edit->selectedText()), std::pair(thenTwo, thenSelected));
        QCOMPARE(form->ComboBox1->count(), 6);
    }

    // A click on the box's arrow drops the list down; a click on an item
    // picks it, and it stands selected, so the next key starts a new level.
    void levelPickedWithTheMouse_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("30") << 2;
        QTest::newRow("10, the level shown") << 0;
    }

    void levelPickedWithTheMouse() {
        QFETCH(int, row);
        TLevelBox* box = form->ComboBox1;
        input.Click(OnScreen(box, QPoint(box->width() - 6, box->height() / 2)), LeftButton);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        input.Click(OnScreen(list->viewport(), list->visualRect(box->model()->index(row, 0)).center()), LeftButton);
        QTRY_VERIFY(!list->isVisible());
        QLineEdit* edit = box->lineEdit();
        const QString picked = box->itemText(row);
        QTRY_COMPARE(std::pair(edit->text(), edit->selectedText()), std::pair(picked, picked));
        input.Key(XK_2);
        QTRY_COMPARE(std::pair(edit->text(), edit->selectedText()), std::pair(QString("20"), QString("0")));
        QCOMPARE(box->count(), 6);
    }

    void doubleClickOnACellPicksOnce() {
        Deal("8", "16", "0");
        input.Click(OnScreen(form->StringGrid1->viewport(), CellCentre(0, 0)), LeftButton, 2);
        QTRY_COMPARE(Money(), QString("2"));
        // Tab's effect shows only after the second press has been taken.
        input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
        QCOMPARE(Fraction(), QString("4/8"));
        QCOMPARE(Money(), QString("2"));
    }

    // The wheel turns for the focused board, not for the picture under the mouse.
    void wheelOverAShopPictureMovesTheBoardOneRow() {
        for (int i = 0; i < 3; ++i) input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->StringGrid1);
        input.Click(OnScreen(form->Image1, form->Image1->rect().center()), WheelTowardsPlayer);
        QTRY_COMPARE(form->StringGrid1->currentRow(), 1);
        input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
        QCOMPARE(form->StringGrid1->currentRow(), 1);
        QCOMPARE(form->StringGrid1->currentColumn(), 0);
        QCOMPARE(Money(), QString("3"));  // one pick of the 3 while nothing is dealt
        QVERIFY(form->Image7->Picture() == nullptr);
    }

    void enterOnTheFocusedButtonDealsShiftEnterDoesNot() {
        QSignalSpy deals(form->Button1, &TPushButton::clicked);
        for (int i = 0; i < 4; ++i) input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
        input.Key(XK_Return, {XK_Shift_L});
        input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->ComboBox1);
        QCOMPARE(deals.size(), 0);
        QCOMPARE(Fraction(), QString("0/0"));

        input.Key(XK_Tab, {XK_Shift_L});
        QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
        input.Key(XK_Return);
        QTRY_COMPARE(deals.size(), 1);
        QVERIFY(Fraction() != "0/0");  // every deal has a common factor of at least 2
    }

    void spaceOnTheFocusedHintButtonShowsTheHint() {
        TBoxAnswerer answerer;
        for (int i = 0; i < 6; ++i) input.Key(XK_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->Button2);
        answerer.Arm();
        input.Key(XK_space);
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, QString("2"));
        QTRY_COMPARE(Money(), QString("-3"));
    }

private:
    QPoint CellCentre(int col, int row) const {
        return form->StringGrid1->visualRect(form->StringGrid1->model()->index(row, col)).center();
    }
    // In the screen's device pixels, which is what the X server counts.
    static QPoint OnScreen(QWidget* widget, QPoint at) {
        return (QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF()).toPoint();
    }

    TServerInput input;
};

QTEST_MAIN(XServerInputTest)
#include "x_server_input_test.moc"
