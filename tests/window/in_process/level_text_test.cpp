// Whatever the player types as the level, "ещё дробей" either deals by the
// rule or shows the conversion error and changes nothing.
#include <QLineEdit>
#include <QTest>

#include "box_answerer.h"
#include "layout_table.h"
#include "level_box.h"
#include "push_button.h"
#include "shown_form.h"
#include "unit1.h"

// Puts each text into the combo box's own line edit, presses Button1 with a mouse click sent to
// the window, and then checks one of two outcomes. A row whose lowestK is 0 expects one critical
// message box, caught by the answerer, and untouched Edit1 and Edit2. Any other row expects no
// box, and a numerator and denominator that some k from lowestK to highestK can explain. Edit3 and
// the level text must survive both outcomes.
class LevelTextTest : public TShownFormTest {
    Q_OBJECT

private slots:
    void typedLevel_data() {
        // clang-format off
        QTest::addColumn<QString>("level");
        QTest::addColumn<qint64>("lowestK");   // 0: the text is refused
        QTest::addColumn<qint64>("highestK");

        QTest::newRow("empty") << "" << 0ll << 0ll;
        QTest::newRow("blanks") << "   " << 0ll << 0ll;
        QTest::newRow("tab") << "\t10" << 0ll << 0ll;
        QTest::newRow("blank inside") << "1 0" << 0ll << 0ll;
        QTest::newRow("blank after") << "10 " << 0ll << 0ll;
        QTest::newRow("minus alone") << "-" << 0ll << 0ll;
        QTest::newRow("dollar alone") << "$" << 0ll << 0ll;
        QTest::newRow("0x alone") << "0x" << 0ll << 0ll;
        QTest::newRow("leading zeros") << "00065" << 2ll << 65ll;
        QTest::newRow("blanks before") << "  20" << 2ll << 20ll;
        QTest::newRow("hex") << "$1E" << 2ll << 30ll;
        QTest::newRow("highest") << "2147483647" << 2ll << 2147483647ll;
        QTest::newRow("one past highest") << "2147483648" << 0ll << 0ll;
        QTest::newRow("lowest") << "-2147483648" << 2ll << 2147483648ll;  // the bound wraps to the highest
        QTest::newRow("one past lowest") << "-2147483649" << 0ll << 0ll;
        QTest::newRow("nine hex digits") << "$123456789" << 0ll << 0ll;
        QTest::newRow("negative level") << "-3" << 2ll << 5ll;
        QTest::newRow("level 1") << "1" << 2ll << 2ll;
        QTest::newRow("cyrillic") << "десять" << 0ll << 0ll;
        QTest::newRow("full-width digits") << "\uFF11\uFF10" << 0ll << 0ll;
        QTest::newRow("arabic-indic digits") << "\u0661\u0660" << 0ll << 0ll;
        QTest::newRow("emoji") << "1\U0001F600" << 0ll << 0ll;
        QTest::newRow("ten thousand characters") << QString(10000, u'7') << 0ll << 0ll;
        // clang-format on
    }

    void typedLevel() {
        QFETCH(QString, level);
        QFETCH(qint64, lowestK);
        QFETCH(qint64, highestK);

        form->Edit1->setText("12");
        form->Edit2->setText("18");
        form->Edit3->setText("5");
        form->ComboBox1->lineEdit()->setText(level);
        TBoxAnswerer answerer;
        // Armed before the click, because the message box may already be up by the time mouseClick
        // returns.
        answerer.Arm();
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Button1->geometry().center());

        if (lowestK == 0) {
            QTRY_COMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen[0].text, "''" + level + "'' is not a valid integer value.");
            QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
            QCOMPARE(form->Edit1->text(), QString("12"));
            QCOMPARE(form->Edit2->text(), QString("18"));
        } else {
            // A refusal can be polled for, but the absence of a box cannot, so a late one gets 20
            // ms to turn up.
            QTest::qWait(20);
            QCOMPARE(answerer.seen.size(), 0);
            // Numerator a*k and denominator b*k (wrapped to 32 bits) with a, b in 1..10.
            bool okN = false, okM = false;
            const qint64 n = form->Edit1->text().toLongLong(&okN);
            const qint64 m = form->Edit2->text().toLongLong(&okM);
            QVERIFY(okN && okM);
            bool found = false;
            for (qint64 a = 1; a <= 10 && !found; ++a) {
                // Undoes the 32-bit wrap of a*k. With k = 2147483647 and a = 3 the field shows
                // 2147483645, and one turn of 4294967296 gives back 6442450941 = 3*k. Five turns
                // are enough, since 10 * 2^31 is 5 * 2^32.
                for (qint64 turns = -5; turns <= 5 && !found; ++turns) {
                    const qint64 product = n + turns * (qint64(1) << 32);
                    if (product % a != 0) continue;
                    const qint64 k = product / a;
                    if (k < lowestK || k > highestK) continue;
                    // The denominator is checked the other way round: b*k is cut to 32 bits as the
                    // field would be and compared with m, so both fields must come from the same
                    // k.
                    for (qint64 b = 1; b <= 10 && !found; ++b) found = qint32(quint32(quint64(b * k))) == m;
                }
            }
            QVERIFY2(found, qPrintable(form->Edit1->text() + "/" + form->Edit2->text()));
        }
        QCOMPARE(form->Edit3->text(), QString("5"));
        QCOMPARE(form->ComboBox1->currentText(), level);
    }
};

QTEST_MAIN(LevelTextTest)
#include "level_text_test.moc"
