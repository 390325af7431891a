// The game's own application object, as the program builds it: the look it
// gives the window, and its last resort for an exception that escapes from
// an event none of the window's handlers runs.
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <utility>

#include "application.h"
#include "box_answerer.h"
#include "divisor_board.h"
#include "error_box.h"
#include "exception.h"
#include "push_button.h"
#include "shown_form.h"
#include "unit1.h"

namespace {

// An object that is no part of the window and throws from its own events,
// once each time it is asked to: from a timer, a posted event of its own
// type, or a call queued to it.
class TThrower : public QObject {
public:
    // The next throw: the game's error with the message, or, if `foreign`,
    // what is no error of the game.
    void Arm(const QString& source, const QString& message, bool foreign) {
        foreign_ = foreign;
        message_ = message;
        if (source == "timer") {
            timer_ = startTimer(0);
        } else if (source == "posted event") {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        } else if (source == "queued call") {
            QMetaObject::invokeMethod(this, [this] { Throw(); }, Qt::QueuedConnection);
        } else {
            QFAIL(qPrintable("unknown source " + source));
        }
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != timer_) return;
        killTimer(std::exchange(timer_, 0));
        Throw();
    }
    void customEvent(QEvent*) override { Throw(); }

private:
    void Throw() const {
        if (foreign_) throw std::runtime_error(message_.toStdString());
        throw Exception(message_.toStdString());
    }

    bool foreign_ = false;
    QString message_;
    int timer_ = 0;
};

bool IsFusion(const QStyle* style) {
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
           QLatin1String(style->metaObject()->className()) == QLatin1String("QFusionStyle");
}

}  // namespace

class ApplicationTest : public TShownFormTest {
    Q_OBJECT

private slots:
    // The application object gave the look already, as in the game: given
    // again here, it would hide a look the application got wrong.
    void initTestCase() {}

    // Every control is drawn by Fusion, the same on every machine, and so is
    // every box the window opens.
    void drawnInFusion() {
        QVERIFY2(IsFusion(QApplication::style()), qPrintable(QApplication::style()->name()));
        const QList<QWidget*> controls = form->findChildren<QWidget*>();
        QVERIFY(controls.size() > 20);
        for (const QWidget* control : controls) QVERIFY2(IsFusion(control->style()), qPrintable(control->objectName()));
        QVERIFY(IsFusion(form->style()));
        TBoxAnswerer answerer;
        bool boxInFusion = false;
        answerer.Arm([&] { boxInFusion = IsFusion(QApplication::activeModalWidget()->style()); });
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Button2->geometry().center());
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(boxInFusion);
    }

    // Whatever escapes into the event loop, from wherever, is shown in the
    // error box like an error of a handler, and the game goes on.
    void exceptionFromAnyEventShowsTheErrorBox_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("foreign");  // no error of the game: shown as an empty box
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("timer") << "timer" << false << "сбой таймера" << "сбой таймера.";
        QTest::newRow("posted event") << "posted event" << false << "сбой события" << "сбой события.";
        QTest::newRow("queued call") << "queued call" << false << "сбой вызова!" << "сбой вызова!";
        QTest::newRow("anything else from a timer") << "timer" << true << "чужая ошибка" << "";
        QTest::newRow("anything else from a posted event") << "posted event" << true << "чужая ошибка" << "";
        // clang-format on
    }

    void exceptionFromAnyEventShowsTheErrorBox() {
        QFETCH(QString, source);
        QFETCH(bool, foreign);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Deal("12", "18", "0");
        TThrower thrower;
        TBoxAnswerer answerer;
        answerer.ArmForEvery();
        thrower.Arm(source, message, foreign);
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].objectName, QString("ErrorBox"));
        QCOMPARE(answerer.seen[0].text, shown);
        QCOMPARE(answerer.seen[0].title, ApplicationTitle());
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);

        // The loop goes on, and the window plays on.
        bool after = false;
        QTimer::singleShot(0, &thrower, [&] { after = true; });
        QTRY_VERIFY(after);
        QVERIFY(form->isVisible());
        // Xvfb has no window manager to hand the focus back once the box is gone.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        TDivisorBoard* board = form->StringGrid1;
        QTest::mouseClick(board->viewport(), Qt::LeftButton, {},
                          board->visualRect(board->model()->index(0, 0)).center());
        QCOMPARE(form->Edit1->text() + "/" + form->Edit2->text(), QString("6/9"));
        QCOMPARE(form->Edit3->text(), QString("2"));
        QCOMPARE(answerer.seen.size(), 1);
    }
};

// The test runs in the game's own application object, not in Qt Test's.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
