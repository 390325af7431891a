// What a screen reader is told of each action's results, which show away
// from the focus: once the action has ended, the window's names of the
// controls that changed with their new states. (Qt passes it on only while an
// assistive program listens; orca_speech hears it spoken.)
#include <QAccessible>
#include <QTest>
#include <QWindow>
#include <vector>

#include "announcer.h"
#include "box_answerer.h"
#include "divisor_board.h"
#include "fraction_game.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "shown_form.h"
#include "unit1.h"

namespace {

// What the accessibility bridge is sent of what is told while a
// TAnnouncementsSent lives: every event of a notification, as its kind, whether
// the notification shows then and its name then, and every announcement, with
// the window each stands in.
class TAnnouncementsSent {
public:
    TAnnouncementsSent() {
        recording_ = this;
        previous_ = QAccessible::installUpdateHandler(&Record);
    }
    ~TAnnouncementsSent() {
        QAccessible::installUpdateHandler(previous_);
        recording_ = nullptr;
    }
    TAnnouncementsSent(const TAnnouncementsSent&) = delete;
    TAnnouncementsSent& operator=(const TAnnouncementsSent&) = delete;

    // What one told text must be sent as.
    static QStringList Of(const QString& told) {
#if DROBI_QT_ANNOUNCES
        return {"announcement: " + told};
#else
        // The new name first: a screen reader that read the notification
        // before speaks the name it knows as it shows (Orca 48 does).
        return {"name changed: " + told, "shown: " + told};
#endif
    }

    QStringList sent;
    QList<QWindow*> windows;

private:
    static void Record(QAccessibleEvent* event) {
        QAccessibleInterface* raised = event->accessibleInterface();
        if (!recording_ || !raised) return;
        QString kind;
#if DROBI_QT_ANNOUNCES
        if (event->type() == QAccessible::Announcement) {
            recording_->sent << "announcement: " + static_cast<QAccessibleAnnouncementEvent*>(event)->message();
            recording_->windows << raised->window();
            return;
        }
#endif
        if (raised->role() != QAccessible::Notification) return;
        switch (event->type()) {
            case QAccessible::NameChanged: kind = "name changed"; break;
            case QAccessible::ObjectShow: kind = "shown"; break;
            default: kind = QString::number(event->type(), 16);
        }
        // A program may skip a notification that does not show.
        if (raised->state().invisible) kind += " while invisible";
        recording_->sent << kind + ": " + raised->text(QAccessible::Name);
        recording_->windows << raised->window();
    }

    static inline TAnnouncementsSent* recording_ = nullptr;
    QAccessible::UpdateHandler previous_;
};

}  // namespace

class AnnouncementTest : public TShownFormTest {
    Q_OBJECT

private slots:
    // Qt raises accessibility events only while an assistive program listens
    // on the accessibility bus, which with_bus.py starts.
    void anAssistiveProgramListens() { QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 60000); }

    // The displays at the start, what the player does, and what is told: the
    // window's names of the controls that changed, with their new states. %1
    // and %2 stand for the numerator and the denominator shown afterwards.
    void oneSentencePerAction_data() {
        QTest::addColumn<QStringList>("displays");  // and the level, where it is not 10
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("told");  // "": nothing
        const QStringList start{"0", "0", "0"};
        // Five more than the Zaporozhets costs: five are left.
        const QString priceAndFive = QString::number(OfferOf(TCar::Zaporozhets).price + 5);
        // clang-format off
        QTest::newRow("pick that divides") << QStringList{"12", "18", "0"} << "click 0 0"
                                           << "числитель 6, знаменатель 9, деньги 2";
        QTest::newRow("pick that costs") << QStringList{"7", "9", "5"} << "click 0 0" << "деньги 3";
        QTest::newRow("pick by key") << QStringList{"12", "18", "0"} << "key Down"
                                     << "числитель 4, знаменатель 6, деньги 3";
        QTest::newRow("deal") << start << "press Button1" << "числитель %1, знаменатель %2";
        QTest::newRow("hint, after its box") << QStringList{"6", "9", "10"} << "press Button2" << "деньги 7";
        QTest::newRow("purchase") << QStringList{"0", "0", priceAndFive} << "buy Image6"
                                  << "деньги 5, нижнее место гаража Запорожец";
        QTest::newRow("purchase short of money") << start << "buy Image6" << "";
        QTest::newRow("deal refused for a level that is no number") << QStringList{"0", "0", "0", "1 0"}
                                                                     << "press Button1" << "";
        // Nothing changes, so nothing is told.
        QTest::newRow("button that does nothing") << start << "press Button3" << "";
        QTest::newRow("double-click on a garage slot") << start << "buy Image7" << "";
        QTest::newRow("shift-click widens only") << start << "shift-click 2 2" << "";
        QTest::newRow("ctrl-up scrolls only") << start << "ctrl-key Up" << "";
        QTest::newRow("key off the board") << start << "key Left" << "";
        QTest::newRow("tab moves the focus") << start << "key Tab" << "";
        // clang-format on
    }

    void oneSentencePerAction() {
        QFETCH(QStringList, displays);
        QFETCH(QString, action);
        QFETCH(QString, told);
        Deal(displays[0], displays[1], displays[2]);
        if (displays.size() > 3) form->ComboBox1->lineEdit()->setText(displays[3]);
        form->StringGrid1->setFocus();
        TBoxAnswerer answerer;
        QString toldWhileBoxOpen = "none yet";
        answerer.Arm([&] { toldWhileBoxOpen = form->Announcer().Told(); });
        TAnnouncementsSent bridge;
        Play(action);
        if (told.contains("%1")) told = told.arg(form->Edit1->text(), form->Edit2->text());
        QCOMPARE(form->Announcer().Told(), told);
        // What is told is sent once for an action that changes something, and
        // nothing at all for one that changes nothing (an empty notification
        // is spoken as its role), in the window it tells of.
        QCOMPARE(bridge.sent, told.isEmpty() ? QStringList{} : TAnnouncementsSent::Of(told));
        QCOMPARE(bridge.windows, QList<QWindow*>(bridge.sent.size(), form->windowHandle()));
        // The hint's fee is told once its box is closed, not while it is open.
        if (!answerer.seen.isEmpty()) QCOMPARE(toldWhileBoxOpen, QString());
    }

    // The window tells nothing while it is built, nor when it is first shown.
    void nothingToldAtTheStart() { QCOMPARE(form->Announcer().Told(), QString()); }

    // Each action is told on its own: what the one before changed is not told again.
    // A later action's words reach the bridge as they are now, never as the
    // earlier action left them.
    void eachActionToldAlone() {
        Deal("12", "18", "0");
        TAnnouncementsSent bridge;
        const QString first = "числитель 6, знаменатель 9, деньги 2";
        Play("click 0 0");
        QCOMPARE(form->Announcer().Told(), first);
        Play("click 4 4");
        QCOMPARE(form->Announcer().Told(), QString("деньги -8"));
        Play("press Button3");
        QCOMPARE(form->Announcer().Told(), QString("деньги -8"));
        QCOMPARE(bridge.sent, TAnnouncementsSent::Of(first) + TAnnouncementsSent::Of("деньги -8"));
    }

private:
    QPoint InWindow(QWidget* widget, QPoint at) const { return widget->mapTo(form.get(), at); }

    QPoint CellCentre(int col, int row) const {
        TDivisorBoard* board = form->StringGrid1;
        return InWindow(board->viewport(), board->visualRect(board->model()->index(row, col)).center());
    }

    // The player's input, delivered to the window as the window system does.
    void Play(const QString& action) {
        const QStringList words = action.split(' ');
        QWindow* window = form->windowHandle();
        const Qt::KeyboardModifiers held = words[0].startsWith("shift-")  ? Qt::ShiftModifier
                                           : words[0].startsWith("ctrl-") ? Qt::ControlModifier
                                                                          : Qt::NoModifier;
        if (words[0].endsWith("click")) {
            QTest::mouseClick(window, Qt::LeftButton, held, CellCentre(words[1].toInt(), words[2].toInt()));
        } else if (words[0].endsWith("key")) {
            static const QMap<QString, Qt::Key> keys = {{"Right", Qt::Key_Right}, {"Left", Qt::Key_Left},
                                                        {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
                                                        {"End", Qt::Key_End},     {"Tab", Qt::Key_Tab}};
            QTest::keyClick(window, keys.value(words[1]), held);
        } else if (words[0] == "press") {
            auto* button = form->findChild<TPushButton*>(words[1]);
            QTest::mouseClick(window, Qt::LeftButton, {}, InWindow(button, button->rect().center()));
        } else if (words[0] == "buy") {
            auto* picture = form->findChild<TPictureBox*>(words[1]);
            QTest::mouseDClick(window, Qt::LeftButton, {}, InWindow(picture, picture->rect().center()));
        } else {
            QFAIL(qPrintable("unknown action " + action));
        }
    }
};

QTEST_MAIN(AnnouncementTest)
#include "announcement_test.moc"
