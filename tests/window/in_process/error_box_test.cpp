// The error box: what a handler throws is shown in it, and the game goes on.
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "box_answerer.h"
#include "error_box.h"
#include "shown_form.h"
#include "unit1.h"

class ErrorBoxTest : public TShownFormTest {
    Q_OBJECT

private slots:
    // An error that leaves a handler is shown in the error box, and the loop goes on.
    void errorBox_data() {
        // clang-format off
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "abc" << "abc.";
        QTest::newRow("digit") << "7" << "7.";
        QTest::newRow("question mark") << "why?" << "why?.";
        QTest::newRow("square bracket") << "[x]" << "[x].";
        QTest::newRow("cyrillic letter") << "ошибка" << "ошибка.";
        QTest::newRow("blank") << "end " << "end ";
        QTest::newRow("apostrophe") << "''1 0''" << "''1 0''";
        QTest::newRow("parenthesis") << "(x)" << "(x)";
        QTest::newRow("exclamation mark") << "no!" << "no!";
        QTest::newRow("period") << "done." << "done.";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }

    void errorBox() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        TBoxAnswerer answerer;
        answerer.Arm();
        bool after = false;
        QTimer::singleShot(0, [&] { RunHandler([&] { throw EConvertError(message.toStdString()); }); });
        QTimer::singleShot(0, [&] { after = true; });
        QTRY_VERIFY(after);
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, shown);
        QCOMPARE(answerer.seen[0].title, ApplicationTitle());
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
        // Qt's Russian words leave the one button as it reads.
        QCOMPARE(answerer.seen[0].buttons, QStringList{"OK"});
        QVERIFY(form->isVisible());
        // The window still answers (Xvfb has no window manager to hand the
        // focus back once the box is gone).
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Edit1->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit2);
    }

    void anythingElseThrownShowsAnEmptyBox() {
        TBoxAnswerer answerer;
        answerer.Arm();
        QTimer::singleShot(0, [&] { RunHandler([] { throw 42; }); });
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, QString());
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
