// The wheel turns for the control that has the focus in the window under the
// mouse, wherever in that window the mouse is.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "focused_wheel.h"

namespace {

// A control that counts the turns it is given and notes where they landed.
class TWheelCounter : public QWidget {
public:
    TWheelCounter(QWidget* parent, bool takes) : QWidget(parent), takes_(takes) { setFocusPolicy(Qt::StrongFocus); }

    int turns = 0;
    QPointF at;

protected:
    void wheelEvent(QWheelEvent* event) override {
        ++turns;
        at = event->position();
        event->setAccepted(takes_);
    }

private:
    bool takes_;
};

// A scrolled control, like the board: it is turned through its viewport.
class TScrolledCounter : public QAbstractScrollArea {
public:
    explicit TScrolledCounter(QWidget* parent) : QAbstractScrollArea(parent) { setFocusPolicy(Qt::StrongFocus); }

    int turns = 0;

protected:
    void wheelEvent(QWheelEvent* event) override {
        ++turns;
        event->accept();
    }
};

// A window of the kinds of control the game's window has: ones that take the
// focus, a label that does not, and a scrolled one; the window itself counts
// what reaches it.
class THost : public TWheelCounter {
public:
    THost() : TWheelCounter(nullptr, true) {
        setFocusPolicy(Qt::NoFocus);
        resize(400, 300);
        taker.setGeometry(10, 10, 80, 60);
        refuser.setGeometry(110, 10, 80, 60);
        other.setGeometry(210, 10, 80, 60);
        label.setGeometry(10, 100, 80, 30);
        scrolled.setGeometry(250, 120, 120, 90);  // clear of the window's centre
    }

    TWheelCounter* Counter(const QString& name) {
        if (name == "taker") return &taker;
        if (name == "refuser") return &refuser;
        if (name == "other") return &other;
        if (name == "window") return this;
        return nullptr;
    }
    QWidget* Control(const QString& name) {
        if (name == "label") return &label;
        if (name == "scrolled") return &scrolled;
        if (name == "cell") return scrolled.viewport();
        if (name == "nothing") return nullptr;
        return Counter(name);
    }

    TWheelCounter taker{this, true};
    TWheelCounter refuser{this, false};  // ignores the wheel, as a button does
    TWheelCounter other{this, true};
    QLabel label{"label", this};
    TScrolledCounter scrolled{this};
};

// A turn towards the player, from the window system to the window under the
// mouse, at `at` of `under`.
void Turn(QWidget* under, QPoint at) {
    QWidget* window = under->window();
    const QPoint inWindow = under->mapTo(window, at);
    QWheelEvent wheel(inWindow, window->mapToGlobal(inWindow), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(window->windowHandle(), &wheel);
}

void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class FocusedWheelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TFocusedWheel::Install();
        // Installing again changes nothing: still one turn per turn.
        TFocusedWheel::Install();
    }

    void turnGoesToTheFocus_data() {
        // clang-format off
        QTest::addColumn<QString>("focus");   // "nothing": no control of the window has it
        QTest::addColumn<QString>("under");   // the control under the mouse
        QTest::addColumn<QString>("turned");  // the one counter that gets the turn; "scrolled": the scrolled control
        QTest::addColumn<QString>("centre");  // where `turned` is told the turn landed: the centre of this control

        QTest::newRow("focus elsewhere, mouse over another control") << "taker" << "other" << "taker" << "other";
        QTest::newRow("focus elsewhere, mouse over a label") << "taker" << "label" << "taker" << "label";
        QTest::newRow("focus elsewhere, mouse over the window") << "taker" << "window" << "taker" << "window";
        QTest::newRow("focus elsewhere, mouse over a scrolled control") << "taker" << "cell" << "taker" << "cell";
        QTest::newRow("mouse over the focus") << "taker" << "taker" << "taker" << "taker";
        QTest::newRow("scrolled focus turns on its viewport") << "scrolled" << "other" << "scrolled" << "";
        QTest::newRow("scrolled focus, mouse over it") << "scrolled" << "cell" << "scrolled" << "";
        QTest::newRow("a focus that refuses it, and nobody else") << "refuser" << "other" << "refuser" << "other";
        QTest::newRow("no focus: the control under the mouse") << "nothing" << "other" << "other" << "other";
        // clang-format on
    }

    void turnGoesToTheFocus() {
        QFETCH(QString, focus);
        QFETCH(QString, under);
        QFETCH(QString, turned);
        QFETCH(QString, centre);
        THost host;
        Show(host);
        if (QWidget* focused = host.Control(focus)) {
            focused->setFocus();
        } else {
            host.taker.setFocus();
            host.taker.clearFocus();
        }
        QCOMPARE(host.focusWidget(), host.Control(focus));
        QWidget* target = host.Control(under);
        Turn(target, target->rect().center());

        // Every turn reaches one control, once: not the one under the mouse
        // as well, and not the window after a control refused it.
        for (const char* name : {"taker", "refuser", "other", "window"}) {
            TWheelCounter* counter = host.Counter(name);
            QCOMPARE(std::pair(QString(name), counter->turns), std::pair(QString(name), name == turned ? 1 : 0));
        }
        QCOMPARE(host.scrolled.turns, turned == "scrolled" ? 1 : 0);
        if (TWheelCounter* counter = host.Counter(turned)) {
            QWidget* landed = host.Control(centre);
            QCOMPARE(counter->at, QPointF(counter->mapFromGlobal(landed->mapToGlobal(landed->rect().center()))));
        }
    }

    // Each window turns its own focus, never that of another window.
    void eachWindowItsOwnFocus() {
        THost first;
        THost second;
        Show(first);
        first.taker.setFocus();
        Show(second);
        second.other.setFocus();
        Turn(&second.label, second.label.rect().center());
        QCOMPARE(second.other.turns, 1);
        QCOMPARE(first.taker.turns, 0);
    }
};

QTEST_MAIN(FocusedWheelTest)
#include "focused_wheel_test.moc"
