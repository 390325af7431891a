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
#include "read_only_display.h"
#include "shown_form.h"
#include "unit1.h"

namespace {
// Takes the expected price from the game's own catalogue, so the rows below check that a
// description carries the current price, whatever it is.
QString PriceOf(TCar car) { return QString::number(OfferOf(car).price); }
}  // namespace

// The tests put the displays into a state, or play the mouse on the window, and then ask Qt for
// the control's accessible interface, the object an assistive program is served from.
class AccessibilityTest : public TShownFormTest {
    Q_OBJECT

private slots:
    // Only direct children of the form are walked, so the inner parts of a compound control, such
    // as the line edit within the combo box, need no name of their own.
    void everyControlSaysWhatItIs() {
        for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
            // QVERIFY leaves the test when it fails, so the lines below never use a null
            // interface.
            QVERIFY(read);
            QVERIFY2(!read->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!read->text(QAccessible::Description).isEmpty(), qPrintable(control->objectName()));
        }
    }

    void names_data() {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // A fragment that must occur in the description, so the wording around it may change; the
        // name is compared whole.
        QTest::addColumn<QString>("descriptionHas");
        QTest::newRow("numerator") << "Edit1" << "числитель" << "дроби";
        QTest::newRow("denominator") << "Edit2" << "знаменатель" << "дроби";
        QTest::newRow("money") << "Edit3" << "деньги" << "маней";
        QTest::newRow("level") << "ComboBox1" << "уровень" << "множитель";
        QTest::newRow("board") << "StringGrid1" << "доска делителей" << "делит";
        QTest::newRow("new fraction") << "Button1" << "ещё дробей" << "дробь";
        QTest::newRow("hint") << "Button2" << "подсказка" << "3 мани";
        // The picture's name must be the bare car and its price must stand in the description, so
        // a change of price leaves the name alone.
        QTest::newRow("bugatti with its price") << "Image1" << "Бугатти" << PriceOf(TCar::Bugatti);
        QTest::newRow("zaporozhets with its price") << "Image6" << "Запорожец" << PriceOf(TCar::Zaporozhets);
        QTest::newRow("upper slot empty") << "Image7" << "верхнее место гаража" << "пусто";
        QTest::newRow("lower slot empty") << "Image8" << "нижнее место гаража" << "пусто";
        // clang-format on
    }

    // Compares the name twice: as the widget's own property, and as its interface reports it,
    // which may build its answer differently.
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
            // Taking the first element of an empty list is not allowed, so a missing label has to
            // fail here.
            QVERIFY(!labels.isEmpty());
            // A relation is a pair of the related interface and the kind of relation; first is the
            // label's interface.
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
        // The end offset is exclusive: "12" has 2 characters, so text(0, 2) is the whole number.
        QCOMPARE(read->textInterface()->text(0, read->textInterface()->characterCount()), QString("12"));
    }

    // What Qt's own line edit offered stays, but the editing: the text of a
    // display is the rules' alone.
    void displaysReadButNeverWrite_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("labelledBy");  // "": by no label
        QTest::newRow("numerator") << "Edit1"
                                   << "";
        QTest::newRow("denominator") << "Edit2"
                                     << "";
        QTest::newRow("money") << "Edit3"
                               << "Label4";
    }

    // Closes the accessible routes to the text one by one: no interface for editing or for setting
    // a value, a read-only state, no action besides taking the focus, and setText without effect.
    void displaysReadButNeverWrite() {
        QFETCH(QString, control);
        QFETCH(QString, labelledBy);
        auto* display = form->findChild<TReadOnlyDisplay*>(control);
        // The widget's own setText stays open, as the program itself writes the display this way;
        // the refusal concerns the accessible interface.
        display->setText("103");
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(display);
        QCOMPARE(read->role(), QAccessible::EditableText);
        // A null pointer here is how an interface says that it does not offer editing.
        QVERIFY(read->editableTextInterface() == nullptr);
        QVERIFY(read->valueInterface() == nullptr);
        QCOMPARE(read->text(QAccessible::Value), QString("103"));
        QCOMPARE(read->text(QAccessible::Name), display->accessibleName());
        QCOMPARE(read->text(QAccessible::Description), display->accessibleDescription());
        const QAccessible::State state = read->state();
        QVERIFY(state.readOnly);
        QVERIFY(!state.editable);
        QVERIFY(state.focusable);
        QVERIFY(state.selectableText);
        // The list is compared whole, so an action added by a new base class or a Qt upgrade fails
        // here.
        QCOMPARE(read->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::setFocusAction()});
        QStringList labels;
        for (const auto& [label, relation] : read->relations(QAccessible::Label))
            labels << label->object()->objectName();
        // No label has to become an empty list: a list holding "" would have one element and never
        // equal the empty list collected above.
        QCOMPARE(labels, labelledBy.isEmpty() ? QStringList{} : QStringList{labelledBy});

        // Tries the three kinds of text with a value unlike the present one, so a write that slips
        // through shows in the comparisons below.
        for (const QAccessible::Text type : {QAccessible::Value, QAccessible::Name, QAccessible::Description})
            read->setText(type, "100000");
        QCOMPARE(display->text(), QString("103"));
        QCOMPARE(read->textInterface()->text(0, 3), QString("103"));
    }

    // One run of attributes over the whole text: a screen reader reads up to
    // the run's end, and a run of length 0 cost the field its last character.
    void displayAttributeRuns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("103 at its first digit") << "103" << 0 << 0 << 3;
        QTest::newRow("103 at its last digit") << "103" << 2 << 0 << 3;
        // The offset just behind the last character still belongs to the run: for "103", offset 3
        // gives 0 to 3, while offset 4 gives -1 and -1.
        QTest::newRow("103 at its end") << "103" << 3 << 0 << 3;
        QTest::newRow("0 at its digit") << "0" << 0 << 0 << 1;
        QTest::newRow("0 at its end") << "0" << 1 << 0 << 1;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        QTest::newRow("before the text") << "103" << -1 << -1 << -1;
        QTest::newRow("past the end") << "103" << 4 << -1 << -1;
    }

    void displayAttributeRuns() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, start);
        QFETCH(int, end);
        form->Edit1->setText(text);
        // Starts at -2, which no row expects, so a call that leaves the two results untouched
        // fails, even in the rows that expect -1.
        int runStart = -2, runEnd = -2;
        QAccessible::queryAccessibleInterface(form->Edit1)->textInterface()->attributes(offset, &runStart, &runEnd);
        QCOMPARE(std::pair(runStart, runEnd), std::pair(start, end));
    }

    // As a press in the display and the keys would: the display takes the
    // focus, then the caret or the selection moves; the text stays.
    void displayCaretAndSelection() {
        // Puts the focus elsewhere first; otherwise the focus check below would pass without
        // setSelection having moved it.
        form->StringGrid1->setFocus();
        form->Edit2->setText("102");
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(form->Edit2)->textInterface();
        // Selection number 0 runs from offset 1 up to, but not including, 3, which is "02" of
        // "102".
        text->setSelection(0, 1, 3);
        QCOMPARE(QApplication::focusWidget(), form->Edit2);
        QCOMPARE(form->Edit2->selectedText(), QString("02"));
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        QCOMPARE(text->selectionCount(), 1);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        text->setCursorPosition(2);
        QCOMPARE(text->cursorPosition(), 2);
        QCOMPARE(form->Edit2->cursorPosition(), 2);
        QCOMPARE(text->characterCount(), 3);
        QCOMPARE(form->Edit2->text(), QString("102"));
        // Each digit lies right of the one before it, within the display's width.
        const QRect inside(form->Edit2->mapToGlobal(QPoint(0, 0)), form->Edit2->size());
        for (int i = 0; i < 3; ++i) {
            const QRect glyph = text->characterRect(i);
            QVERIFY2(glyph.left() >= inside.left() && glyph.right() <= inside.right() && inside.intersects(glyph),
                     qPrintable(QString::number(i)));
            // QRect::right() is the last pixel inside the rectangle, so neighbouring digits may
            // share one pixel column and no more.
            if (i > 0) QVERIFY(glyph.left() >= text->characterRect(i - 1).right());
            // Asks one pixel in from the digit's left edge and at half its height, clear of the
            // border where the neighbour could be the answer.
            QCOMPARE(text->offsetAtPoint(glyph.topLeft() + QPoint(1, glyph.height() / 2)), i);
        }
        // Offset 3 is behind the last digit of "102", where there is no character to frame.
        QVERIFY(text->characterRect(3).isNull());
    }

    void boardCellsReadAsTheirNumbers() {
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(form->StringGrid1)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->columnCount(), 5);
        // cellAt takes the row first, then the column, the other way round from the board's own
        // SetCellText.
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString("2"));
        QCOMPARE(table->cellAt(2, 3)->text(QAccessible::Name), QString("57"));
        QCOMPARE(table->cellAt(4, 4)->text(QAccessible::Name), QString("10"));
    }

    void garageSlotSaysWhatItShows() {
        // Puts in exactly the price, the least money that pays for the car.
        form->Edit3->setText(PriceOf(TCar::Zaporozhets));
        // The double-click goes to the window, not to the picture, so it takes the way of real
        // input. The picture's geometry serves as window coordinates because the picture lies
        // directly on the form.
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, form->Image6->geometry().center());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Image8)->text(QAccessible::Description),
                 QString("Запорожец"));
        // The first car goes to the lower slot, so the upper one must still read as empty.
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Image7)->text(QAccessible::Description), QString("пусто"));
    }

    // A screen reader announces an alert and reads its text.
    void messageBoxIsAnAlert() {
        TBoxAnswerer answerer;
        QAccessible::Role role = QAccessible::NoRole;
        QString read;
        // Armed before the click, because the box can be examined only while it is open. Role and
        // text are carried out in the locals; had the callback not run, the role would still be
        // NoRole and fail below.
        answerer.Arm([&] {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
            role = box->role();
            // Each name is closed by a bar, so "|2|" finds a child named exactly 2 that follows
            // another child, and not the 2 within a longer text such as "12".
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
