// The whole game played through the real window with the mouse, the wheel
// and the keyboard, as a player plays it.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <array>

#include "box_answerer.h"
#include "divisor_board.h"
#include "error_box.h"
#include "fixed_draws.h"
#include "fraction_game.h"
#include "layout_table.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "read_only_display.h"
#include "shown_form.h"
#include "unit1.h"

// Drives the game's window with synthetic mouse, wheel and key events and checks the fraction,
// money, garage slots, focus and message boxes that result. Qt Test runs the private slots as
// tests and feeds them rows from the slot of the same name ending in _data. A typical test deals a
// fraction and money, acts through Click, DoubleClick, Play or Wheel, then compares what the
// window shows. The tests count on a newly opened form, showing 0/0, money 0 and level 10. Where a
// box is expected, the answerer is armed before the action, because the click does not return
// until the box has closed.
class FormPlayTest : public TShownFormTest {
    Q_OBJECT

private slots:
    // A pick that divides both numbers divides them and adds the divisor to the money; a wrong
    // pick leaves the fraction alone and subtracts it. From 8/16 with 0, picking 4 gives 2/4 and
    // 4, while picking 3 gives 8/16 and -3. The money therefore tells which cell was picked, and a
    // second pick would show as a further change.
    void selectionEvent_data() {
        // clang-format off
        QTest::addColumn<QPoint>("start");    // selected cell (column, row) before the action
        // A verb and its arguments in the form Play() parses; cells are written column first, like
        // the points.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fraction");  // what 8/16 with money 0 becomes
        QTest::addColumn<QString>("money");
        QTest::addColumn<QPoint>("selected");

        // Fires: one pick of the cell that becomes selected.
        QTest::newRow("left press on 2") << QPoint(0, 0) << "click 0 0" << "4/8" << "2" << QPoint(0, 0);
        QTest::newRow("left press on 3") << QPoint(0, 0) << "click 0 1" << "8/16" << "-3" << QPoint(0, 1);
        QTest::newRow("ctrl press on 4") << QPoint(0, 0) << "ctrl-click 4 0" << "2/4" << "4" << QPoint(4, 0);
        QTest::newRow("alt press on 8") << QPoint(0, 0) << "alt-click 4 2" << "1/2" << "8" << QPoint(4, 2);
        // A double click presses the button twice. Two picks of 2 would end at 2/4 with 4, so 4/8
        // with 2 shows that only one counts.
        QTest::newRow("double click on 2 picks once") << QPoint(1, 1) << "dclick 0 0" << "4/8" << "2" << QPoint(0, 0);
        QTest::newRow("wheel down a notch") << QPoint(0, 0) << "wheel -120" << "8/16" << "-3" << QPoint(0, 1);
        QTest::newRow("wheel up a notch") << QPoint(4, 1) << "wheel 120" << "2/4" << "4" << QPoint(4, 0);
        // One wheel notch is 120 units, so the two halves have to add up to a single step. A step
        // for each half would pick 3 and then 5, leaving -8 on row 2.
        QTest::newRow("two half notches") << QPoint(0, 0) << "wheel -60 -60" << "8/16" << "-3" << QPoint(0, 1);
        QTest::newRow("key right") << QPoint(0, 0) << "key Right" << "8/16" << "-13" << QPoint(1, 0);
        QTest::newRow("key down") << QPoint(0, 0) << "key Down" << "8/16" << "-3" << QPoint(0, 1);
        QTest::newRow("key up") << QPoint(4, 1) << "key Up" << "2/4" << "4" << QPoint(4, 0);
        QTest::newRow("key left") << QPoint(1, 0) << "key Left" << "4/8" << "2" << QPoint(0, 0);
        QTest::newRow("key end") << QPoint(0, 0) << "key End" << "2/4" << "4" << QPoint(4, 0);
        QTest::newRow("key home") << QPoint(4, 2) << "key Home" << "8/16" << "-5" << QPoint(0, 2);
        // A page covers the whole board, so the selection goes from row 0 straight to row 4 in the
        // same column. Only the cell it lands on is picked: -11, with nothing taken for the rows
        // passed over.
        QTest::newRow("key page down") << QPoint(0, 0) << "key PageDown" << "8/16" << "-11" << QPoint(0, 4);
        QTest::newRow("key page up") << QPoint(4, 2) << "key PageUp" << "2/4" << "4" << QPoint(4, 0);
        QTest::newRow("ctrl end") << QPoint(0, 0) << "ctrl-key End" << "8/16" << "-10" << QPoint(4, 4);
        QTest::newRow("ctrl home") << QPoint(4, 2) << "ctrl-key Home" << "4/8" << "2" << QPoint(0, 0);
        QTest::newRow("ctrl page down") << QPoint(4, 0) << "ctrl-key PageDown" << "8/16" << "-10" << QPoint(4, 4);
        QTest::newRow("ctrl page up") << QPoint(4, 2) << "ctrl-key PageUp" << "2/4" << "4" << QPoint(4, 0);
        // Ctrl with a sideways arrow jumps to the end of the row and picks there once, so the
        // cells in between cost nothing.
        QTest::newRow("ctrl right") << QPoint(0, 2) << "ctrl-key Right" << "1/2" << "8" << QPoint(4, 2);
        QTest::newRow("ctrl left") << QPoint(4, 0) << "ctrl-key Left" << "4/8" << "2" << QPoint(0, 0);
        QTest::newRow("shift right") << QPoint(0, 0) << "shift-key Right" << "8/16" << "-13" << QPoint(1, 0);
        QTest::newRow("shift end") << QPoint(0, 0) << "shift-key End" << "2/4" << "4" << QPoint(4, 0);

        // Fires nothing.
        QTest::newRow("shift press") << QPoint(0, 0) << "shift-click 4 0" << "8/16" << "0" << QPoint(0, 0);
        QTest::newRow("right press") << QPoint(0, 0) << "right-click 4 0" << "8/16" << "0" << QPoint(0, 0);
        QTest::newRow("middle press") << QPoint(0, 0) << "middle-click 4 0" << "8/16" << "0" << QPoint(0, 0);
        // The press on 2 picks at once. Moving on over 3 and 5 with the button held neither picks
        // them nor moves the selection.
        QTest::newRow("drag over further cells") << QPoint(1, 1) << "drag 0 0 0 2" << "4/8" << "2" << QPoint(0, 0);
        // At an edge the selection cannot move, and without a move there is no pick: the current
        // cell is not picked again. This differs from a mouse press, which picks even the cell
        // that is already selected.
        QTest::newRow("wheel up at the first row") << QPoint(2, 0) << "wheel 120" << "8/16" << "0" << QPoint(2, 0);
        QTest::newRow("wheel down at the last row") << QPoint(2, 4) << "wheel -120" << "8/16" << "0" << QPoint(2, 4);
        QTest::newRow("right arrow on the last column") << QPoint(4, 0) << "key Right" << "8/16" << "0" << QPoint(4, 0);
        QTest::newRow("left arrow on the first column") << QPoint(0, 3) << "key Left" << "8/16" << "0" << QPoint(0, 3);
        QTest::newRow("down arrow on the last row") << QPoint(3, 4) << "key Down" << "8/16" << "0" << QPoint(3, 4);
        QTest::newRow("home on the first column") << QPoint(0, 3) << "key Home" << "8/16" << "0" << QPoint(0, 3);
        // Unlike Ctrl with Left or Right, Ctrl with Up or Down leaves the selection where it is,
        // so nothing is picked.
        QTest::newRow("ctrl up") << QPoint(0, 2) << "ctrl-key Up" << "8/16" << "0" << QPoint(0, 2);
        QTest::newRow("ctrl down") << QPoint(0, 2) << "ctrl-key Down" << "8/16" << "0" << QPoint(0, 2);
        QTest::newRow("tab leaves the board") << QPoint(0, 0) << "key Tab" << "8/16" << "0" << QPoint(0, 0);
        QTest::newRow("typed digit") << QPoint(0, 0) << "key 5" << "8/16" << "0" << QPoint(0, 0);
        // clang-format on
    }

    void selectionEvent() {
        QFETCH(QPoint, start);
        QFETCH(QString, action);
        QFETCH(QString, fraction);
        QFETCH(QString, money);
        QFETCH(QPoint, selected);

        Deal("8", "16", "0");
        // The grid takes the row first, while the points hold the column in x, hence the swapped
        // order.
        form->StringGrid1->setCurrentCell(start.y(), start.x());
        form->StringGrid1->setFocus();
        // Setting the current cell from code and giving the board the focus must not count as a
        // pick. Without this check a pick made during the setup could be mistaken for the effect
        // of the action.
        QCOMPARE(Money(), QString("0"));
        Play(action);
        QCOMPARE(Fraction(), fraction);
        QCOMPARE(Money(), money);
        QCOMPARE(QPoint(form->StringGrid1->currentColumn(), form->StringGrid1->currentRow()), selected);
    }

    // The wheel turns for the focused control, wherever the mouse is.
    void wheelGoesToTheFocusedControl_data() {
        // clang-format off
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("under");  // the control under the mouse
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("level");

        // The board's selection is not set by this test, so -3 also shows that it starts on 2: one
        // step down from there reaches 3. The level is checked in each row because a wheel turn
        // over a combo box could otherwise change it.
        QTest::newRow("board focused, mouse over a heading") << "StringGrid1" << "Label1" << "-3" << "10";
        QTest::newRow("board focused, mouse over the level box") << "StringGrid1" << "ComboBox1" << "-3" << "10";
        QTest::newRow("board focused, mouse over a picture") << "StringGrid1" << "Image7" << "-3" << "10";
        QTest::newRow("display focused, mouse over the board") << "Edit1" << "StringGrid1" << "0" << "10";
        QTest::newRow("button focused, mouse over the board") << "Button2" << "StringGrid1" << "0" << "10";
        // clang-format on
    }

    // The controls are looked up by object name, so the names in the rows must match those in the
    // form. The wheel event is aimed at the centre of one control while another has the focus,
    // which separates the two possible receivers.
    void wheelGoesToTheFocusedControl() {
        QFETCH(QString, focus);
        QFETCH(QString, under);
        QFETCH(QString, money);
        QFETCH(QString, level);

        Deal("8", "16", "0");
        form->findChild<QWidget*>(focus)->setFocus();
        QWidget* target = form->findChild<QWidget*>(under);
        Wheel(-120, InWindow(target, target->rect().center()));
        QCOMPARE(Money(), money);
        QCOMPARE(form->ComboBox1->currentText(), level);
    }

    void tabFromTheBoardGoesToTheNewFractionButton() {
        form->StringGrid1->setFocus();
        // The key goes to the window rather than to the board, so Qt's normal focus handling
        // decides where Tab leads.
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Button1);
    }

    // Selecting the first cell while the form is being set up must not reach the game as a pick. A
    // pick of 2 would have moved the money away from 0.
    void openingPicksNothing() {
        QCOMPARE(Fraction(), QString("0/0"));
        QCOMPARE(Money(), QString("0"));
        QCOMPARE(form->ComboBox1->currentText(), QString("10"));
    }

    // Repeated clicks on the cell that is already selected each count. 8/16 is halved three times
    // down to 1/2, and the money grows by 2 each time to 6.
    void threeSeparateClicksOnTwo() {
        Deal("8", "16", "0");
        const QStringList fractions = {"4/8", "2/4", "1/2"};
        const QStringList money = {"2", "4", "6"};
        for (int i = 0; i < 3; ++i) {
            Play("click 0 0");
            QCOMPARE(Fraction(), fractions[i]);
            QCOMPARE(Money(), money[i]);
        }
    }

    void doubleClickOnGarageOrLabelDoesNothing_data() {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::newRow("empty upper slot") << "Image7";
        QTest::newRow("empty lower slot") << "Image8";
        QTest::newRow("price label") << "Label6";
        QTest::newRow("heading") << "Label3";
        // clang-format on
    }

    // A purchase would change both the money and a slot, so checking that the money is still 5000
    // and both slots are empty covers either effect. No box is expected here, hence no answerer.
    void doubleClickOnGarageOrLabelDoesNothing() {
        QFETCH(QString, control);
        Deal("8", "16", "5000");
        DoubleClick(form->findChild<QWidget*>(control));
        QCOMPARE(Money(), QString("5000"));
        QVERIFY(form->Image7->Picture() == nullptr);
        QVERIFY(form->Image8->Picture() == nullptr);
    }

    void typicalRoad() {
        TBoxAnswerer answerer;
        // The draws are fixed just before the click that uses them, so the dealt fraction is
        // known. The result fits (1 + 1) * (4 + 2) = 12 over (2 + 1) * (4 + 2) = 18.
        SeedForDraws({{10, 1}, {10, 2}, {9, 4}});
        Click(form->Button1);
        QCOMPARE(Fraction(), QString("12/18"));
        Play("click 0 0");
        QCOMPARE(Fraction(), QString("6/9"));
        QCOMPARE(Money(), QString("2"));
        // 3 divides both 6 and 9, so the fraction becomes 2/3 and the money goes from 2 to 5.
        // Nothing above 1 divides both now, which sets up the hint's other message below.
        Play("click 0 1");
        QCOMPARE(Fraction(), QString("2/3"));
        QCOMPARE(Money(), QString("5"));

        QString moneyWhileOpen;
        // The callback runs while the box is open and records the money at that moment. It still
        // reads 5 there and 2 after the click returns, so the hint's fee of 3 is taken only once
        // the box has closed.
        answerer.Arm([&] { moneyWhileOpen = Money(); });
        Click(form->Button2);
        QCOMPARE(moneyWhileOpen, QString("5"));
        QCOMPARE(Money(), QString("2"));

        answerer.Arm();
        // With 2 left the car cannot be paid for, so this opens the refusal box and leaves the
        // money alone.
        DoubleClick(form->Image6);
        QCOMPARE(Money(), QString("2"));

        // The boxes are kept in the order they appeared: the hint first, then the refusal. Both
        // are plain boxes with a single OK button, unlike the error box for a bad level.
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen[0].text, QString("Дробь несократима."));
        QCOMPARE(answerer.seen[1].text, QString("Недостаточно маней."));
        for (const TSeenBox& box : answerer.seen) {
            QCOMPARE(box.title, ApplicationTitle());
            QCOMPARE(box.icon, QMessageBox::NoIcon);
            QCOMPARE(box.buttons, QStringList{"OK"});
        }
    }

    void hintShowsTheSmallestDivisor() {
        TBoxAnswerer answerer;
        Deal("12", "18", "10");
        answerer.Arm();
        Click(form->Button2);
        // value(0) yields a default entry when no box was seen, so a missing box fails the
        // comparison instead of indexing past the end. 12 and 18 share 2, 3 and 6, and the hint
        // names the smallest.
        QCOMPARE(answerer.seen.value(0).text, QString("2"));
        QCOMPARE(Money(), QString("7"));
    }

    void badLevelShowsTheErrorBox() {
        TBoxAnswerer answerer;
        Deal("12", "18", "5");
        // The text goes through the box's line edit because it is typed input rather than one of
        // the listed levels. The space inside makes it invalid as a number.
        form->ComboBox1->lineEdit()->setText("1 0");
        answerer.Arm();
        Click(form->Button1);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, QString("''1 0'' is not a valid integer value."));
        QCOMPARE(answerer.seen[0].title, ApplicationTitle());
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
        // The bad level has to stop the deal before anything changes, so both the old fraction and
        // the money survive.
        QCOMPARE(Fraction(), QString("12/18"));
        QCOMPARE(Money(), QString("5"));
        // The game goes on.
        form->ComboBox1->lineEdit()->setText("10");
        // These draws fit (0 + 1) * (0 + 2) = 2 over (1 + 1) * (0 + 2) = 4. A correct level deals
        // again, so the error left nothing stuck.
        SeedForDraws({{10, 0}, {10, 1}, {9, 0}});
        Click(form->Button1);
        QCOMPARE(Fraction(), QString("2/4"));
    }

    // While a box is open the window behind it takes no click, so no action
    // starts inside another.
    void openBoxBlocksTheWindow() {
        TBoxAnswerer answerer;
        // Enough money for the Zaporozhets after the hint, so that nothing done
        // behind the box could open a second one.
        const int zaporozhets = PriceOf(TCar::Zaporozhets);
        Deal("12", "18", QString::number(zaporozhets + HintFee));
        // These actions run while the hint box is open. Any that got through would leave a trace:
        // a new deal or a pick of 2 changes the fraction, and a purchase takes the money and fills
        // the lower slot.
        answerer.Arm([&] {
            Click(form->Button1);
            Play("click 0 0");
            DoubleClick(form->Image6);
        });
        Click(form->Button2);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(Fraction(), QString("12/18"));
        // Exactly the hint's fee is gone. A pick would have added to this sum and a purchase would
        // have brought it to 0.
        QCOMPARE(Money(), QString::number(zaporozhets));
        QVERIFY(form->Image8->Picture() == nullptr);
    }

    // A click into a display gives it the focus and shows a caret where it landed.
    void clickedDisplayShowsACaret() {
        // The flash time belongs to the whole application, so it is saved here and put back at the
        // end for the tests that follow.
        const int flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);  // steady, so the picture does not depend on the moment
        for (TReadOnlyDisplay* display : {form->Edit2, form->Edit3}) {
            const QImage before = display->grab().toImage();
            Click(display);
            QCOMPARE(QApplication::focusWidget(), display);
            QVERIFY(display->CaretShown());
            const QImage after = display->grab().toImage();
            // Inside the frame only the caret changed: one thin upright line.
            const QRect inside = display->rect().adjusted(4, 4, -4, -4);
            // The bounds start inverted, left at the right edge and right at the left edge, so the
            // first differing pixel sets them all. If no pixel differs, right stays below left and
            // the check after the loops fails.
            int left = inside.right(), right = inside.left(), top = inside.bottom(), bottom = inside.top();
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    if (before.pixel(x, y) == after.pixel(x, y)) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            // At most four pixel columns may differ, which tells a caret from a selection or
            // changed text. The height check below then rules out a few stray pixels.
            QVERIFY2(right >= left && right - left <= 3, qPrintable(display->objectName()));
            QVERIFY2(bottom - top >= display->fontMetrics().ascent() / 2, qPrintable(display->objectName()));
        }
        QApplication::setCursorFlashTime(flashTime);
    }

    // The displays show the rules' numbers only: no way of editing changes them.
    void displaysRefuseEveryEdit_data() {
        // clang-format off
        QTest::addColumn<int>("way");
        // The rows carry an index into EditWays(), since a plain int needs no registration as a
        // test data type while a struct with a function pointer would. The order of the array
        // therefore ties each row to its edit.
        for (int i = 0; i < int(EditWays().size()); ++i) QTest::newRow(EditWays()[i].name) << i;
        // clang-format on
    }

    void displaysRefuseEveryEdit() {
        QFETCH(int, way);
        Deal("12", "18", "5");
        QGuiApplication::clipboard()->setText("99");
        // Some platforms have a second clipboard for selected text, which the middle button pastes
        // from. Filling it too gives that way of editing something to insert.
        if (QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText("99", QClipboard::Selection);
        for (TReadOnlyDisplay* display : {form->Edit1, form->Edit2, form->Edit3}) {
            const QString before = display->text();
            Click(display);
            // Most of the edits send keys to the window, which reach whatever has the focus.
            // Without it on this display, the text would stay the same for the wrong reason.
            QCOMPARE(QApplication::focusWidget(), display);
            EditWays()[way].edit(*this, display);
            QCOMPARE(display->text(), before);
            QVERIFY(display->isReadOnly());
        }
    }

    void buying_data() {
        // clang-format off
        QTest::addColumn<QString>("money");
        QTest::addColumn<QStringList>("cars");  // picture boxes double-clicked in turn
        QTest::addColumn<QString>("moneyAfter");
        QTest::addColumn<QString>("upper");     // shop picture the slot shows, "" when empty
        QTest::addColumn<QString>("lower");
        QTest::addColumn<int>("refusals");

        // Prices are read from the game's own offers, so the rows keep their meaning when a price
        // changes.
        const int bugatti = PriceOf(TCar::Bugatti), bentley = PriceOf(TCar::Bentley);
        const int mercedes = PriceOf(TCar::Mercedes), bmw = PriceOf(TCar::Bmw);
        const int zhiguli = PriceOf(TCar::Zhiguli), zaporozhets = PriceOf(TCar::Zaporozhets);
        // Builds a row from sums given as numbers and turns them into text, because the test
        // compares them with the text the window shows.
        auto row = [](const char* name, int money, QStringList cars, int after, QString upper, QString lower,
                      int refusals) {
            QTest::newRow(name) << QString::number(money) << cars << QString::number(after) << upper << lower
                                << refusals;
        };
        // This row and the next one hold the limit from both sides: price - 1 is refused and costs
        // nothing, while the exact price buys and leaves 0.
        row("one short of the Zaporozhets", zaporozhets - 1, {"Image6"}, zaporozhets - 1, "", "", 1);
        row("the Zaporozhets' price buys it", zaporozhets, {"Image6"}, 0, "", "Image6", 0);
        // Both cars go to the upper slot, so the second replaces the first. Exactly 400 remains,
        // which shows that nothing is paid back for the replaced car.
        row("Mercedes then Zhiguli", mercedes + zhiguli + 400, {"Image3", "Image5"}, 400, "Image5", "", 0);
        // The two cars use different slots, so buying the second leaves the first in place.
        row("Bugatti keeps the Zaporozhets", bugatti + zaporozhets, {"Image6", "Image1"}, 0, "Image1", "Image6", 0);
        row("BMW for its label price", bmw, {"Image4"}, 0, "Image4", "", 0);
        // After the first purchase 2 * price - 1 becomes price - 1, one short of a second. The
        // refusal must keep both the remaining money and the car already in the slot.
        row("Bentley, then one short", 2 * bentley - 1, {"Image2", "Image2"}, bentley - 1, "Image2", "", 1);
        row("negative money", -1, {"Image5"}, -1, "", "", 1);
        // clang-format on
    }

    // Each picture of the shop buys its own car for its price, into its slot.
    void eachPictureBuysItsCar_data() {
        // clang-format off
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("car");
        QTest::addColumn<bool>("upper");
        QTest::newRow("Image1: Bugatti") << "Image1" << int(TCar::Bugatti) << true;
        QTest::newRow("Image2: Bentley") << "Image2" << int(TCar::Bentley) << true;
        QTest::newRow("Image3: Mercedes") << "Image3" << int(TCar::Mercedes) << true;
        QTest::newRow("Image4: BMW") << "Image4" << int(TCar::Bmw) << true;
        QTest::newRow("Image5: Zhiguli") << "Image5" << int(TCar::Zhiguli) << true;
        QTest::newRow("Image6: Zaporozhets") << "Image6" << int(TCar::Zaporozhets) << false;
        // clang-format on
    }

    // Dealing exactly the price ties the picture to its own offer: a dearer car would be refused
    // and a cheaper one would leave money over. The other slot is checked as well, so a car put in
    // the wrong place fails.
    void eachPictureBuysItsCar() {
        QFETCH(QString, box);
        QFETCH(int, car);
        QFETCH(bool, upper);
        TBoxAnswerer answerer;
        answerer.Arm();
        Deal("1", "2", QString::number(PriceOf(TCar(car))));
        DoubleClick(form->findChild<QWidget*>(box));
        QCOMPARE(Money(), QString("0"));
        CheckSlot(upper ? form->Image7 : form->Image8, box);
        CheckSlot(upper ? form->Image8 : form->Image7, "");
        QVERIFY(answerer.seen.isEmpty());
    }

    void buying() {
        QFETCH(QString, money);
        QFETCH(QStringList, cars);
        QFETCH(QString, moneyAfter);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(int, refusals);

        TBoxAnswerer answerer;
        Deal("1", "2", money);
        for (const QString& car : cars) {
            // Armed again before each double click, since any of them may be refused and the open
            // box has to be answered before the loop can go on.
            answerer.Arm();
            DoubleClick(form->findChild<QWidget*>(car));
        }
        // Waits for the expected number of refusals instead of reading the list once, then checks
        // that each box was a refusal and not some other message.
        QTRY_COMPARE(answerer.seen.size(), refusals);
        for (const TSeenBox& box : answerer.seen) QCOMPARE(box.text, QString("Недостаточно маней."));
        QCOMPARE(Money(), moneyAfter);
        CheckSlot(form->Image7, upper);
        CheckSlot(form->Image8, lower);
    }

    void buttonKeys_data() {
        // clang-format off
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("dealt");
        QTest::addColumn<QString>("focusAfter");

        const int none = Qt::NoModifier;
        QTest::newRow("enter presses") << "Button1" << int(Qt::Key_Return) << none << true << "Button1";
        // The keypad's Enter arrives with the keypad modifier set. It still has to press the
        // button, although Shift, Ctrl and Alt with Enter do not.
        QTest::newRow("keypad enter presses") << "Button1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true
                                              << "Button1";
        QTest::newRow("space presses") << "Button1" << int(Qt::Key_Space) << none << true << "Button1";
        QTest::newRow("shift enter does not") << "Button1" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false
                                              << "Button1";
        QTest::newRow("ctrl enter does not") << "Button1" << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                             << false << "Button1";
        QTest::newRow("alt enter does not") << "Button1" << int(Qt::Key_Return) << int(Qt::AltModifier) << false
                                            << "Button1";
        QTest::newRow("enter on a display does nothing") << "Edit1" << int(Qt::Key_Return) << none << false
                                                         << "Edit1";
        QTest::newRow("enter on the level box does nothing") << "ComboBox1" << int(Qt::Key_Return) << none << false
                                                             << "ComboBox1";
        QTest::newRow("enter on the board does nothing") << "StringGrid1" << int(Qt::Key_Return) << none << false
                                                         << "StringGrid1";
        // The arrows walk the focus order without pressing anything: the board, then Button1, then
        // the level box. From Button3 the order wraps round to Edit1.
        QTest::newRow("right moves on") << "Button1" << int(Qt::Key_Right) << none << false << "ComboBox1";
        QTest::newRow("down moves on") << "Button1" << int(Qt::Key_Down) << none << false << "ComboBox1";
        QTest::newRow("left moves back") << "Button1" << int(Qt::Key_Left) << none << false << "StringGrid1";
        QTest::newRow("up moves back") << "Button1" << int(Qt::Key_Up) << none << false << "StringGrid1";
        QTest::newRow("right on the last button wraps") << "Button3" << int(Qt::Key_Right) << none << false
                                                        << "Edit1";
        QTest::newRow("enter on the third button does nothing") << "Button3" << int(Qt::Key_Return) << none << false
                                                                << "Button3";
        // clang-format on
    }

    void buttonKeys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, dealt);
        QFETCH(QString, focusAfter);

        auto* target = form->findChild<QWidget*>(focus);
        target->setFocus();
        // Keys sent to the window go to the focused control, so a control that refused the focus
        // would make the rest of the test meaningless.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Nothing is dealt beforehand, so the fraction still reads 0/0 unless the key pressed the
        // new fraction button. The unchanged money also rules out a pick on the board or a paid
        // hint.
        QCOMPARE(Fraction() != "0/0", dealt);
        QCOMPARE(Money(), QString("0"));
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }

    // Asks for a hint on the opening 0/0. Zero is divisible by everything, so the smallest divisor
    // is 2, and the fee brings the money from 0 to -3: a hint may put the player into debt.
    void hintByEnterOnItsButton() {
        TBoxAnswerer answerer;
        answerer.Arm();
        form->Button2->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QCOMPARE(answerer.seen.value(0).text, QString("2"));
        QCOMPARE(Money(), QString("-3"));
    }

private:
    // A named way of editing. The function pointer takes only lambdas that capture nothing, so the
    // test object and the display are passed in.
    struct TEditWay {
        const char* name;
        void (*edit)(FormPlayTest& test, TReadOnlyDisplay* display);
    };
    // Presses the keys one after another, each with its own modifiers, on the window, so they
    // reach the focused display.
    static void Keys(FormPlayTest& test, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
        for (const auto& [key, held] : keys) QTest::keyClick(test.form->windowHandle(), key, held);
    }
    // Every way a player could try to change a display's text.
    static const std::array<TEditWay, 11>& EditWays() {
        // Each entry first makes sure there is something to change: Backspace follows End and
        // Delete follows Home, since at the wrong end of the text they would have nothing to
        // remove. The array size is fixed, so a new entry means changing it in the return type as
        // well.
        static const std::array<TEditWay, 11> ways = {{
            {"typed digit", [](FormPlayTest& t, TReadOnlyDisplay*) { QTest::keyClick(t.form->windowHandle(), '7'); }},
            {"backspace",
             [](FormPlayTest& t, TReadOnlyDisplay*) { Keys(t, {{Qt::Key_End, {}}, {Qt::Key_Backspace, {}}}); }},
            {"delete", [](FormPlayTest& t, TReadOnlyDisplay*) { Keys(t, {{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}}); }},
            {"paste", [](FormPlayTest& t, TReadOnlyDisplay*) { Keys(t, {{Qt::Key_V, Qt::ControlModifier}}); }},
            {"shift insert",
             [](FormPlayTest& t, TReadOnlyDisplay*) { Keys(t, {{Qt::Key_Insert, Qt::ShiftModifier}}); }},
            {"cut",
             [](FormPlayTest& t, TReadOnlyDisplay*) {
                 // Selects everything first, because a cut with no selection would have nothing to
                 // take.
                 Keys(t, {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}});
             }},
            {"undo",
             [](FormPlayTest& t, TReadOnlyDisplay*) {
                 // Undo and then redo, so a change restored by either of them would show.
                 Keys(t, {{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}});
             }},
            {"middle-button paste",
             [](FormPlayTest& t, TReadOnlyDisplay* display) {
                 QTest::mouseClick(t.form->windowHandle(), Qt::MiddleButton, {},
                                   t.InWindow(display, display->rect().center()));
             }},
            {"drop",
             [](FormPlayTest&, TReadOnlyDisplay* display) {
                 // A drop goes to the control under the pointer.
                 QMimeData dragged;
                 // The dragged data stays alive on the stack through all three events. Enter and
                 // move come before the drop, in the order of a real drag.
                 dragged.setText("99");
                 const QPointF at = display->rect().center();
                 QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
                 QApplication::sendEvent(display, &enter);
                 QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
                 QApplication::sendEvent(display, &move);
                 QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                 QApplication::sendEvent(display, &drop);
             }},
            {"context menu",
             [](FormPlayTest& t, TReadOnlyDisplay* display) {
                 // Whatever the menu lets the player choose.
                 QTest::mouseClick(t.form->windowHandle(), Qt::RightButton, {},
                                   t.InWindow(display, display->rect().center()));
                 // The menu may open a little after the click, so this waits for it before taking
                 // the pointer.
                 QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 const QList<QAction*> actions = menu->actions();
                 // The actions are listed before the menu closes and triggered after, so the popup
                 // no longer holds the input while they run. Disabled entries and separators are
                 // skipped because a player cannot choose them.
                 menu->close();
                 for (QAction* action : actions) {
                     if (action->isEnabled() && !action->isSeparator()) action->trigger();
                 }
             }},
            {"input method",
             [](FormPlayTest&, TReadOnlyDisplay*) {
                 QInputMethodEvent commit;
                 commit.setCommitString("99");
                 // Sent to the focus object, as an input method would do it, and so it reaches the
                 // display clicked beforehand.
                 QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
             }},
        }};
        return ways;
    }

    static int PriceOf(TCar car) { return OfferOf(car).price; }

    // Turns a point inside a control into one in the form, the coordinates that events sent to the
    // window need.
    QPoint InWindow(QWidget* widget, QPoint at) const { return widget->mapTo(form.get(), at); }
    QPoint CellCentre(int col, int row) const {
        TDivisorBoard* board = form->StringGrid1;
        // visualRect() is relative to the viewport, so the mapping has to start there and not at
        // the board, whose frame would shift the point. The model takes the row first, while this
        // method takes the column first.
        return InWindow(board->viewport(), board->visualRect(board->model()->index(row, col)).center());
    }

    // Mouse events go to the window, as the window system sends them.
    void Click(QWidget* widget) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(widget, widget->rect().center()));
    }
    void DoubleClick(QWidget* widget) {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(widget, widget->rect().center()));
    }

    // Splits the action at spaces into a verb and its arguments and sends the matching events. For
    // example, "ctrl-click 4 0" becomes a left click with Ctrl held at the centre of column 4, row
    // 0.
    void Play(const QString& action) {
        const QStringList words = action.split(' ');
        const QString verb = words[0];
        auto number = [&](int i) { return words[i].toInt(); };
        Qt::KeyboardModifiers held;
        if (verb.startsWith("ctrl-")) held = Qt::ControlModifier;
        if (verb.startsWith("alt-")) held = Qt::AltModifier;
        if (verb.startsWith("shift-")) held = Qt::ShiftModifier;
        QWindow* window = form->windowHandle();
        // "dclick" ends in "click" too, so it is kept out here and handled by the next branch. The
        // prefix names either a button or a modifier; without a button prefix the left one is
        // used.
        if (verb.endsWith("click") && verb != "dclick") {
            const Qt::MouseButton button = verb.startsWith("right")    ? Qt::RightButton
                                           : verb.startsWith("middle") ? Qt::MiddleButton
                                                                       : Qt::LeftButton;
            QTest::mouseClick(window, button, held, CellCentre(number(1), number(2)));
        } else if (verb == "dclick") {
            QTest::mouseDClick(window, Qt::LeftButton, {}, CellCentre(number(1), number(2)));
        } else if (verb == "drag") {
            QTest::mousePress(window, Qt::LeftButton, {}, CellCentre(number(1), number(2)));
            // Passes halfway down before reaching the end, so the drag enters the cells in
            // between: for "drag 0 0 0 2" the stop is row (0 + 2) / 2 = 1. The column stays that
            // of the start.
            QTest::mouseMove(window, CellCentre(number(1), (number(2) + number(4)) / 2));
            QTest::mouseMove(window, CellCentre(number(3), number(4)));
            QTest::mouseRelease(window, Qt::LeftButton, {}, CellCentre(number(3), number(4)));
        } else if (verb == "wheel") {
            // Each number is a wheel event of its own, so "wheel -60 -60" turns half a notch
            // twice.
            for (int i = 1; i < words.size(); ++i) Wheel(number(i));
        } else if (verb.endsWith("key")) {
            // A key word used in a test row needs an entry here to be translated.
            static const QMap<QString, Qt::Key> keys = {{"Right", Qt::Key_Right},   {"Left", Qt::Key_Left},
                                                        {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
                                                        {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
                                                        {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
                                                        {"Tab", Qt::Key_Tab},       {"5", Qt::Key_5}};
            QTest::keyClick(window, keys.value(words[1]), held);
        } else {
            // Returns from this helper only; the test is marked as failed and the caller carries
            // on.
            QFAIL(qPrintable("unknown action " + action));
        }
    }

    // A wheel turn, over the board unless told otherwise, delivered to the
    // window like the window system does.
    void Wheel(int units, QPoint at = {}) {
        // A null point stands for the centre of the middle cell, so the window's own corner (0, 0)
        // cannot be chosen as a position.
        if (at.isNull()) at = CellCentre(2, 2);
        QWheelEvent wheel(at, form->mapToGlobal(at), QPoint(), QPoint(0, units), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Marks the event as coming from the window system, which sendEvent() alone does not do.
        // Sending it to the window then leaves the choice of control to the form's own routing.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(form->windowHandle(), &wheel);
    }

    // Checks that a slot is empty, for an empty name, or that it holds and displays the picture of
    // the named shop box.
    void CheckSlot(TPictureBox* slot, const QString& shop) {
        if (shop.isEmpty()) {
            QVERIFY(slot->Picture() == nullptr);
            return;
        }
        auto* shown = form->findChild<TPictureBox*>(shop);
        // Sharing the picture shows the right car was stored, but not that it is painted, so the
        // pixels are compared as well.
        QVERIFY(slot->Picture() == shown->Picture());
        // The slot's pixels show the car, stretched to the slot.
        const QImage slotPixels =
            slot->grab().toImage().scaled(16, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The slot and the shop box may differ in size, so both are shrunk to 16 by 12 regardless
        // of proportions. Smoothing averages out the small differences that stretching leaves.
        const QImage shopPixels =
            shown->grab().toImage().scaled(16, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int difference = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                difference += std::abs(qGray(slotPixels.pixel(x, y)) - qGray(shopPixels.pixel(x, y)));
        // The average grey difference over 192 pixels must stay below 24 on a scale of 0 to 255.
        // The division drops the remainder, so a total of 4607 gives 23 and passes, while 4608
        // gives 24 and fails.
        QVERIFY2(difference / (16 * 12) < 24, qPrintable(QString::number(difference / (16 * 12))));
    }
};

// Creates the application object and runs the test class. The generated moc file has to be
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(FormPlayTest)
#include "form_play_test.moc"
