// What a screen reader hears of the window.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include "box_answerer.h"
#include "divisor_board.h"
#include "fraction_game.h"
#include "layout_table.h"
#include "picture_box.h"
#include "push_button.h"
#include "shown_form.h"
#include "unit1.h"

namespace {
QString PriceOf(TCar car) { return QString::number(OfferOf(car).price); }
}  // namespace

class AccessibilityTest : public TShownFormTest {
    Q_OBJECT

private slots:
    void everyControlSaysWhatItIs() {
        for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
            QVERIFY(read);
            QVERIFY2(!read->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!read->text(QAccessible::Description).isEmpty(), qPrintable(control->objectName()));
        }
    }

    void names_data() {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("descriptionHas");
        QTest::newRow("numerator") << "Edit1" << "числитель" << "дроби";
        QTest::newRow("denominator") << "Edit2" << "знаменатель" << "дроби";
        QTest::newRow("money") << "Edit3" << "деньги" << "маней";
        QTest::newRow("level") << "ComboBox1" << "уровень" << "множитель";
        QTest::newRow("board") << "StringGrid1" << "доска делителей" << "делит";
        QTest::newRow("new fraction") << "Button1" << "ещё дробей" << "дробь";
        QTest::newRow("hint") << "Button2" << "подсказка" << "3 мани";
        QTest::newRow("bugatti with its price") << "Image1" << "Бугатти" << PriceOf(TCar::Bugatti);
        QTest::newRow("zaporozhets with its price") << "Image6" << "Запорожец" << PriceOf(TCar::Zaporozhets);
        QTest::newRow("upper slot empty") << "Image7" << "верхнее место гаража" << "пусто";
        QTest::newRow("lower slot empty") << "Image8" << "нижнее место гаража" << "пусто";
        // clang-format on
    }

    void names() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, descriptionHas);
        QWidget* widget = form->findChild<QWidget*>(control);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(widget->accessibleName(), name);
        if (read->role() == QAccessible::ComboBox) {
            // Qt reads an editable box by its text and names it by its label.
            const auto labels = read->relations(QAccessible::Label);
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first().first->text(QAccessible::Name), name);
        } else {
            QCOMPARE(read->text(QAccessible::Name), name);
        }
        QVERIFY2(read->text(QAccessible::Description).contains(descriptionHas),
                 qPrintable(read->text(QAccessible::Description)));
    }

    void numeratorReadsItsNumber() {
        form->Edit1->setText("12");
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(form->Edit1);
        QCOMPARE(read->textInterface()->text(0, read->textInterface()->characterCount()), QString("12"));
    }

    void boardCellsReadAsTheirNumbers() {
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(form->StringGrid1)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString("2"));
        QCOMPARE(table->cellAt(2, 3)->text(QAccessible::Name), QString("57"));
        QCOMPARE(table->cellAt(4, 4)->text(QAccessible::Name), QString("10"));
    }

    void garageSlotSaysWhatItShows() {
        form->Edit3->setText(PriceOf(TCar::Zaporozhets));
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, form->Image6->geometry().center());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Image8)->text(QAccessible::Description),
                 QString("Запорожец"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Image7)->text(QAccessible::Description), QString("пусто"));
    }

    // A screen reader announces an alert and reads its text.
    void messageBoxIsAnAlert() {
        TBoxAnswerer answerer;
        QAccessible::Role role = QAccessible::NoRole;
        QString read;
        answerer.Arm([&] {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
            role = box->role();
            for (int i = 0; i < box->childCount(); ++i) read += box->child(i)->text(QAccessible::Name) + "|";
        });
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Button2->geometry().center());
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(role, QAccessible::AlertMessage);
        QVERIFY2(read.contains("|2|"), qPrintable(read));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
