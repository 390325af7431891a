// Thousands of random clicks, turns of the wheel and keys on the real window,
// every box answered. After each event the displays hold number texts and
// the rules still hold. The seed is printed; set DROBI_RANDOM_GAME_SEED to
// play the same game again.
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <numeric>
#include <optional>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "divisor_board.h"
#include "fraction_game.h"
#include "layout_table.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "unit1.h"

namespace {

constexpr int Events = 5000;

// Accepts only text that reads back exactly as it would be printed: "-5" gives -5, while "007",
// "+7" and an empty text give nullopt, as does a number outside 32 bits.
std::optional<qint64> NumberText(const QString& text) {
    bool ok = false;
    const qint32 value = text.toInt(&ok);
    if (!ok || QString::number(value) != text) return std::nullopt;
    return value;
}

// Keeps the low 32 bits, as the game's 32-bit money does when it overflows. The sums are done in
// 64 bits first: 2147483647 + 61 = 2147483708 becomes -2147483588.
qint32 Wrap(qint64 n) { return qint32(quint32(quint64(n))); }

}  // namespace

class RandomGameTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the test function, so the look is prepared before the form is
    // built.
    void initTestCase() { PrepareLook(); }

    void randomGame() {
        quint32 seed = QRandomGenerator::global()->generate();
        if (qEnvironmentVariableIsSet("DROBI_RANDOM_GAME_SEED")) seed = qEnvironmentVariableIntValue("DROBI_RANDOM_GAME_SEED");
        qInfo("random game seed %u (replay with DROBI_RANDOM_GAME_SEED=%u)", seed, seed);
        QRandomGenerator random(seed);

        TForm1 form;
        form.show();
        form.activateWindow();
        // Typed characters go to the focused widget, so the play starts only once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // Every message or error box is answered as soon as it shows.
        int boxes = 0;
        // A modal box with its own event loop holds up the event that opened it. The timer still
        // fires inside that loop and closes the box, so PlayOne can return.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                ++boxes;
                QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            }
        });
        answer.start(2);

        // The spies tell which actions an event really started. The mouse position or key alone
        // can't, since focus and open popups decide where input goes.
        QSignalSpy picks(form.StringGrid1, &TDivisorBoard::SelectCell);
        QSignalSpy deals(form.Button1, &QPushButton::clicked);
        QSignalSpy hints(form.Button2, &QPushButton::clicked);
        QList<QSignalSpy*> purchases;
        for (TPictureBox* shop : {form.Image1, form.Image2, form.Image3, form.Image4, form.Image5, form.Image6})
            purchases.append(new QSignalSpy(shop, &TPictureBox::DblClick));

        // Until the first deal both are 0, so the cross product check at the end of a step reads 0
        // == 0 and passes.
        qint64 dealtN = 0, dealtM = 0;
        QWindow* window = form.windowHandle();
        for (int step = 0; step < Events; ++step) {
            // From the second step on, the texts were already checked at the end of the step
            // before, so each optional holds a value.
            const qint64 n = *NumberText(form.Edit1->text());
            const qint64 m = *NumberText(form.Edit2->text());
            const qint64 money = *NumberText(form.Edit3->text());
            picks.clear();
            deals.clear();
            hints.clear();
            for (QSignalSpy* spy : purchases) spy->clear();

            const QString done = PlayOne(random, form, window);

            // Must come before the reads below, which dereference the optionals without asking.
            for (QLineEdit* display : {form.Edit1, form.Edit2, form.Edit3})
                QVERIFY2(NumberText(display->text()), qPrintable(done + ": " + display->text()));
            const qint64 n2 = *NumberText(form.Edit1->text());
            const qint64 m2 = *NumberText(form.Edit2->text());
            const qint64 money2 = *NumberText(form.Edit3->text());

            const int actions = picks.size() + deals.size() + hints.size() +
                                std::accumulate(purchases.begin(), purchases.end(), 0,
                                                [](int sum, QSignalSpy* spy) { return sum + int(spy->size()); });
            // A double-click on a button presses it twice; several actions in
            // one event are checked by the invariants below only.
            if (actions > 1) {
            } else if (picks.size() == 1) {
                // The signal's second argument is the outer index of the board and its first the
                // inner one.
                const qint64 d = DivisorBoard[picks[0][1].toInt()][picks[0][0].toInt()];
                // Both parts must divide. With 12/18 and money 100, picking 6 gives 2/3 and 106;
                // picking 4 leaves 12/18 and gives 96, as 18 % 4 is 2. Zero divides by everything,
                // so at 0/0 each pick earns.
                const bool divides = n % d == 0 && m % d == 0;
                QCOMPARE(money2, qint64(Wrap(divides ? money + d : money - d)));
                QCOMPARE(n2, divides ? n / d : n);
                QCOMPARE(m2, divides ? m / d : m);
            } else if (deals.size() == 1) {
                // The new fraction is random, so only the money can be foretold here.
                QCOMPARE(money2, money);
            } else if (hints.size() == 1) {
                QCOMPARE(money2, qint64(Wrap(money - HintFee)));
            } else if (actions == 1) {
                // Either nothing was paid or at least 40 was: from 100, both 100 and 60 pass, but
                // 70 fails.
                QVERIFY2(money2 == money || money - money2 >= 40, qPrintable(done));
            } else {
                // The level isn't compared, so an event that only changes the level passes here.
                QVERIFY2(n2 == n && m2 == m && money2 == money, qPrintable(done));
            }
            // Taken before the check below, so a deal is measured against itself and later events
            // against it. After 12/18 is dealt, a pick of 6 shows 2/3, and 2 * 18 == 3 * 12.
            // Products of two 32-bit numbers fit in 64 bits.
            if (deals.size() > 0) {
                dealtN = n2;
                dealtM = m2;
            }
            // Picks never change the value of the dealt fraction.
            QVERIFY2(n2 * dealtM == m2 * dealtN, qPrintable(done));
        }
        // The list holds bare pointers and doesn't delete the spies itself.
        qDeleteAll(purchases);
        qInfo("played %d events, answered %d boxes", Events, boxes);
    }

private:
    // One time in four the point is anywhere on the form; otherwise a name is drawn, and a
    // repeated name comes up more often. geometry() is relative to the parent, so a target must
    // sit directly on the form for the point to be in window coordinates.
    QPoint Anywhere(QRandomGenerator& random, TForm1& form) {
        // Mostly on the controls that act, sometimes anywhere.
        static const char* const targets[] = {"StringGrid1", "StringGrid1", "StringGrid1", "Button1", "Button2",
                                              "ComboBox1",   "Image1",      "Image5",      "Image6",  "Image7",
                                              "Edit3",       "Label8"};
        if (random.bounded(4) == 0) return {int(random.bounded(form.width())), int(random.bounded(form.height()))};
        QWidget* target = form.findChild<QWidget*>(targets[random.bounded(int(std::size(targets)))]);
        return target->geometry().topLeft() + QPoint(int(random.bounded(target->width())), int(random.bounded(target->height())));
    }

    // Plays one random event and returns its description for the failure message. All draws come
    // from the one seeded generator, so adding, removing or reordering a draw changes the game
    // that a seed replays. Modifiers and point are drawn even for events that don't use them.
    QString PlayOne(QRandomGenerator& random, TForm1& form, QWindow* window) {
        static const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,
                                       Qt::Key_Down, Qt::Key_Home,    Qt::Key_End,    Qt::Key_PageUp,
                                       Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape,
                                       Qt::Key_Backspace, Qt::Key_Delete};
        // Three of the six entries are empty, so half of the draws hold no modifier.
        static const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier,
                                                     Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        const Qt::KeyboardModifiers modifiers = held[random.bounded(int(std::size(held)))];
        const QPoint at = Anywhere(random, form);
        switch (random.bounded(7)) {
            case 0:
                QTest::mouseClick(window, Qt::LeftButton, modifiers, at);
                return QString("left click at %1,%2").arg(at.x()).arg(at.y());
            case 1:
                QTest::mouseClick(window, random.bounded(2) ? Qt::RightButton : Qt::MiddleButton, modifiers, at);
                return QString("right or middle click at %1,%2").arg(at.x()).arg(at.y());
            case 2:
                QTest::mouseDClick(window, Qt::LeftButton, modifiers, at);
                return QString("double click at %1,%2").arg(at.x()).arg(at.y());
            case 3: {
                // 120 is one notch of an ordinary wheel in Qt's units; the sign gives the
                // direction.
                const int units = random.bounded(2) ? 120 : -120;
                QWheelEvent wheel(at, form.mapToGlobal(at), QPoint(), QPoint(0, units), Qt::NoButton, modifiers,
                                  Qt::NoScrollPhase, false);
                QSpontaneKeyEvent::setSpontaneous(&wheel);
                // Sent to the window, not to a widget, so that Qt itself finds the widget under
                // the point.
                QApplication::sendEvent(window, &wheel);
                return QString("wheel %1 at %2,%3").arg(units).arg(at.x()).arg(at.y());
            }
            case 4:
            case 5: {
                const Qt::Key key = keys[random.bounded(int(std::size(keys)))];
                QTest::keyClick(window, key, modifiers);
                return QString("key %1 with %2").arg(key).arg(modifiers.toInt());
            }
            default: {
                static const QString typed = "0123456789$x -aяП";
                const QChar c = typed[random.bounded(typed.size())];
                // The character travels as the event's text, with no real key code. Without a
                // focused widget nothing is sent, and the step must then change nothing.
                if (QWidget* focus = QApplication::focusWidget())
                    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
                return QString("typed %1").arg(c);
            }
        }
    }
};

QTEST_MAIN(RandomGameTest)
#include "random_game_test.moc"
