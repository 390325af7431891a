// Thousands of random clicks, turns of the wheel, keys and typed awkward levels
// on the real window, every box answered. After each event the rule checker
// judges what the player saw: by the rule of the one action the event started,
// or by what holds after none or several. The seed is printed; set DROBI_RANDOM_GAME_SEED to play the
// same game again.
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "application.h"
#include "checked_play.h"
#include "divisor_board.h"
#include "exception.h"
#include "fraction_game.h"
#include "layout_table.h"
#include "level_box.h"
#include "number_text.h"
#include "picture_box.h"
#include "push_button.h"
#include "rule_checker.h"
#include "unit1.h"

namespace {

constexpr int Events = 5000;

// A box the test answered, with the money display behind it while it was open.
struct TAnsweredBox {
    QString objectName;
    ShownMessage message;
};

// A garage slot is handed the shop's own photograph of the car bought.
std::optional<TCar> CarIn(const TForm1& form, const TPictureBox* slot) {
    for (const TCarOffer& offer : CarCatalogue) {
        if (slot->Picture() && slot->Picture() == form.ShopPictureOf(offer.car)->Picture()) return offer.car;
    }
    return std::nullopt;
}

SeenGame Seen(const TForm1& form, const QList<TAnsweredBox>& boxes) {
    SeenGame seen;
    seen.numerator = form.Edit1->text().toStdString();
    seen.denominator = form.Edit2->text().toStdString();
    seen.money = form.Edit3->text().toStdString();
    seen.level = form.ComboBox1->lineEdit()->text().toStdString();
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row)
            seen.cells.At(col, row) = form.StringGrid1->CellText(col, row).toStdString();
    }
    seen.upper = CarIn(form, form.Image7);
    seen.lower = CarIn(form, form.Image8);
    // Error boxes are the window's; the rules show only message boxes.
    for (const TAnsweredBox& box : boxes) {
        if (box.objectName == "MessageBox") seen.messages.push_back(box.message);
    }
    return seen;
}

bool AnyErrorBox(const QList<TAnsweredBox>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [](const TAnsweredBox& box) { return box.objectName == "ErrorBox"; });
}

}  // namespace

class RandomGameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareLook(); }

    void randomGame() {
        quint32 seed = QRandomGenerator::global()->generate();
        if (qEnvironmentVariableIsSet("DROBI_RANDOM_GAME_SEED"))
            seed = qEnvironmentVariableIntValue("DROBI_RANDOM_GAME_SEED");
        qInfo("random game seed %u (replay with DROBI_RANDOM_GAME_SEED=%u)", seed, seed);
        QRandomGenerator random(seed);

        TForm1 form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // Every message or error box is answered as soon as it shows.
        QList<TAnsweredBox> boxes;
        int answered = 0;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                ++answered;
                boxes.append({box->objectName(), {box->text().toStdString(), form.Edit3->text().toStdString()}});
                QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            }
        });
        answer.start(2);

        QSignalSpy picks(form.StringGrid1, &TDivisorBoard::SelectCell);
        QSignalSpy deals(form.Button1, &QPushButton::clicked);
        QSignalSpy hints(form.Button2, &QPushButton::clicked);
        QList<QSignalSpy*> purchases;
        // In shop order, as the catalogue lists the cars.
        for (const TCarOffer& offer : CarCatalogue)
            purchases.append(new QSignalSpy(form.ShopPictureOf(offer.car), &TPictureBox::DblClick));

        RuleChecker checker;
        const std::string started = checker.Started(Seen(form, boxes));
        QVERIFY2(started.empty(), started.c_str());
        QWindow* window = form.windowHandle();
        for (int step = 0; step < Events; ++step) {
            boxes.clear();
            const SeenGame before = Seen(form, boxes);
            picks.clear();
            deals.clear();
            hints.clear();
            for (QSignalSpy* spy : purchases) spy->clear();

            const QString done = PlayOne(random, form, window);

            const SeenGame after = Seen(form, boxes);
            qsizetype actions = picks.size() + deals.size() + hints.size();
            qsizetype bought = -1;
            for (qsizetype i = 0; i < purchases.size(); ++i) {
                actions += purchases[i]->size();
                if (purchases[i]->size() > 0) bought = i;
            }
            std::string broken;
            // A double-click on a button presses it twice, and one on the open
            // level list may choose a level and press the button behind it:
            // the actions of such an event are not told apart, and only what
            // holds after any of them is checked.
            if (actions > 1 || (actions == 1 && after.level != before.level)) {
                broken = checker.SeveralActions(after, deals.size() > 0);
            } else if (picks.size() == 1) {
                broken = checker.Pick(before, after, picks[0][0].toInt(), picks[0][1].toInt());
            } else if (deals.size() == 1 && AnyErrorBox(boxes)) {
                broken = checker.RefusedDeal(before, after);
            } else if (deals.size() == 1) {
                try {
                    broken = checker.Deal(before, after, TextToInt(before.level));
                } catch (const EConvertError& error) {
                    broken = "dealt at a level that is no number: " + error.Message();
                }
            } else if (hints.size() == 1) {
                broken = checker.Hint(before, after);
            } else if (bought >= 0) {
                broken = checker.Purchase(before, after, CarCatalogue[std::size_t(bought)].car);
            } else {
                broken = checker.NoAction(before, after);
            }
            QVERIFY2(broken.empty(), qPrintable(done + ": " + QString::fromStdString(broken)));
        }
        qDeleteAll(purchases);
        qInfo("played %d events, answered %d boxes", Events, answered);
    }

private:
    QPoint Anywhere(QRandomGenerator& random, TForm1& form) {
        // Mostly on the controls that act, sometimes anywhere.
        static const char* const targets[] = {"StringGrid1", "StringGrid1", "StringGrid1", "Button1",
                                              "Button2",     "ComboBox1",   "Image1",      "Image5",
                                              "Image6",      "Image7",      "Edit3",       "Label8"};
        if (random.bounded(4) == 0) return {int(random.bounded(form.width())), int(random.bounded(form.height()))};
        QWidget* target = form.findChild<QWidget*>(targets[random.bounded(int(std::size(targets)))]);
        return target->geometry().topLeft() +
               QPoint(int(random.bounded(target->width())), int(random.bounded(target->height())));
    }

    // A whole awkward level typed over the level box's text, as a player does it: click into the box, select all,
    // type.
    QString TypeLevel(QRandomGenerator& random, TForm1& form, QWindow* window) {
        const std::string_view level = AwkwardLevels[random.bounded(int(std::size(AwkwardLevels)))];
        const QLineEdit* edit = form.ComboBox1->lineEdit();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, edit->mapTo(&form, edit->rect().center()));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        const QString text = QString::fromUtf8(level.data(), qsizetype(level.size()));
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        return QString("typed the level \"%1\"").arg(text);
    }

    QString PlayOne(QRandomGenerator& random, TForm1& form, QWindow* window) {
        static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Left,   Qt::Key_Right,
                                       Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Home,   Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Return, Qt::Key_Space,
                                       Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete};
        static const Qt::KeyboardModifiers held[] = {Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier,
                                                     Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        const Qt::KeyboardModifiers modifiers = held[random.bounded(int(std::size(held)))];
        const QPoint at = Anywhere(random, form);
        switch (random.bounded(8)) {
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
                const int units = random.bounded(2) ? 120 : -120;
                QWheelEvent wheel(at, form.mapToGlobal(at), QPoint(), QPoint(0, units), Qt::NoButton, modifiers,
                                  Qt::NoScrollPhase, false);
                QSpontaneKeyEvent::setSpontaneous(&wheel);
                QApplication::sendEvent(window, &wheel);
                return QString("wheel %1 at %2,%3").arg(units).arg(at.x()).arg(at.y());
            }
            case 4:
            case 5: {
                const Qt::Key key = keys[random.bounded(int(std::size(keys)))];
                QTest::keyClick(window, key, modifiers);
                return QString("key %1 with %2").arg(key).arg(modifiers.toInt());
            }
            case 6: return TypeLevel(random, form, window);
            default: {
                static const QString typed = "0123456789$x -aяП";
                const QChar c = typed[random.bounded(typed.size())];
                QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
                return QString("typed %1").arg(c);
            }
        }
    }
};

QTEST_MAIN(RandomGameTest)
#include "random_game_test.moc"
