// What a screen reader hears of the window.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "box_answerer.h"
#include "divisor_board.h"
#include "fraction_game.h"
#include "layout_table.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "read_only_display.h"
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

    // Wherever the focus can land, with the level list open too, a screen
    // reader has a name to say: the level's field answers as its box, the
    // open list as the list of levels.
    void everythingFocusableHasAName() {
        form->ComboBox1->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(form->ComboBox1->view()->isVisible());
        QStringList nameless;
        int focusable = 0;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* read) {
            if (read->state().focusable) {
                ++focusable;
                if (read->text(QAccessible::Name).isEmpty())
                    nameless << QString("%1 (%2)")
                                    .arg(read->object() ? read->object()->metaObject()->className() : "item")
                                    .arg(read->role());
            }
            for (int i = 0; i < read->childCount(); ++i) walk(read->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(form.get()));
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
        QVERIFY(focusable > BoardSize * BoardSize);

        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form->ComboBox1);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form->ComboBox1->lineEdit());
        QCOMPARE(field->text(QAccessible::Name), box->text(QAccessible::Name));
        QCOMPARE(field->text(QAccessible::Description), box->text(QAccessible::Description));
        QCOMPARE(field->text(QAccessible::Value), form->ComboBox1->currentText());
        QCOMPARE(box->child(0)->text(QAccessible::Name), QString::fromUtf8(LevelListName));
        QTest::keyClick(form->ComboBox1->view()->window()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!form->ComboBox1->view()->isVisible());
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

    void displaysReadButNeverWrite() {
        QFETCH(QString, control);
        QFETCH(QString, labelledBy);
        auto* display = form->findChild<TReadOnlyDisplay*>(control);
        display->setText("103");
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(display);
        QCOMPARE(read->role(), QAccessible::EditableText);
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
        QCOMPARE(read->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::setFocusAction()});
        QStringList labels;
        for (const auto& [label, relation] : read->relations(QAccessible::Label))
            labels << label->object()->objectName();
        QCOMPARE(labels, labelledBy.isEmpty() ? QStringList{} : QStringList{labelledBy});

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
        int runStart = -2, runEnd = -2;
        QAccessible::queryAccessibleInterface(form->Edit1)->textInterface()->attributes(offset, &runStart, &runEnd);
        QCOMPARE(std::pair(runStart, runEnd), std::pair(start, end));
    }

    // As a press in the display and the keys would: the display takes the
    // focus, then the caret or the selection moves; the text stays.
    void displayCaretAndSelection() {
        form->StringGrid1->setFocus();
        form->Edit2->setText("102");
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(form->Edit2)->textInterface();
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
            if (i > 0) QVERIFY(glyph.left() >= text->characterRect(i - 1).right());
            QCOMPARE(text->offsetAtPoint(glyph.topLeft() + QPoint(1, glyph.height() / 2)), i);
        }
        QVERIFY(text->characterRect(3).isNull());
    }

    // The board is a list of its numbers, each read alone, not a table whose
    // rows a screen reader reads out whole; its rows and columns stay.
    void boardCellsReadAsTheirNumbers() {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(form->StringGrid1);
        QCOMPARE(read->role(), QAccessible::List);
        QAccessibleTableInterface* table = read->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString("2"));
        QCOMPARE(table->cellAt(2, 3)->text(QAccessible::Name), QString("57"));
        QCOMPARE(table->cellAt(4, 4)->text(QAccessible::Name), QString("10"));
        for (int i = 0; i < read->childCount(); ++i) QCOMPARE(read->child(i)->role(), QAccessible::ListItem);
    }

    // A cell has the focus only while the board holds it: a screen reader
    // would otherwise speak a cell while the player is elsewhere.
    void boardCellFocusedOnlyWithTheBoard_data() {
        QTest::addColumn<QString>("focus");  // the control that holds the focus
        QTest::addColumn<int>("focused");    // the cell with the focus, row * 5 + column; -1: none
        QTest::newRow("the board") << "StringGrid1" << 7;
        QTest::newRow("the money display") << "Edit3" << -1;
        QTest::newRow("the hint button") << "Button2" << -1;
    }

    void boardCellFocusedOnlyWithTheBoard() {
        QFETCH(QString, focus);
        QFETCH(int, focused);
        TDivisorBoard* board = form->StringGrid1;
        board->setFocus();
        board->setCurrentIndex(board->model()->index(1, 2));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(board);
        auto focusedCells = [read] {
            QList<int> cells;
            for (int i = 0; i < read->childCount(); ++i)
                if (read->child(i)->state().focused) cells << i;
            return cells;
        };
        const QList<int> expected = focused < 0 ? QList<int>{} : QList<int>{focused};
        QAccessibleInterface* expectedChild = focused < 0 ? nullptr : read->child(focused);
        form->findChild<QWidget*>(focus)->setFocus();
        QCOMPARE(focusedCells(), expected);
        QCOMPARE(read->focusChild(), expectedChild);
    }

    // A range marked with Shift, by a click or a key, is selected for an
    // assistive program as the board shows it: every cell of it and no other,
    // in the table's selection and in each cell's own state.
    void boardRangeSelectedCellByCell_data() {
        QTest::addColumn<QStringList>("steps");  // "click C R", "shift-click C R", "shift-key Down" ...
        QTest::addColumn<QRect>("range");        // the selected cells, columns by rows
        // clang-format off
        QTest::newRow("at the start") << QStringList{} << QRect(0, 0, 1, 1);
        QTest::newRow("shift-click down and right") << QStringList{"click 1 1", "shift-click 3 2"}
                                                    << QRect(QPoint(1, 1), QPoint(3, 2));
        QTest::newRow("shift-click up and left") << QStringList{"click 4 4", "shift-click 0 2"}
                                                 << QRect(QPoint(0, 2), QPoint(4, 4));
        QTest::newRow("shift-click over the whole board") << QStringList{"click 0 0", "shift-click 4 4"}
                                                          << QRect(0, 0, 5, 5);
        QTest::newRow("shift-click widened again")
            << QStringList{"click 2 2", "shift-click 4 4", "shift-click 0 2"} << QRect(QPoint(0, 2), QPoint(2, 2));
        QTest::newRow("shift with a key") << QStringList{"click 2 2", "shift-key Down", "shift-key Right"}
                                          << QRect(QPoint(2, 2), QPoint(3, 3));
        QTest::newRow("a click without shift ends the range")
            << QStringList{"click 0 0", "shift-click 4 4", "click 2 1"} << QRect(2, 1, 1, 1);
        // clang-format on
    }

    void boardRangeSelectedCellByCell() {
        QFETCH(QStringList, steps);
        QFETCH(QRect, range);
        TDivisorBoard* board = form->StringGrid1;
        board->setFocus();
        for (const QString& step : steps) {
            const QStringList words = step.split(' ');
            const Qt::KeyboardModifiers held = words[0].startsWith("shift-") ? Qt::ShiftModifier : Qt::NoModifier;
            if (words[0].endsWith("click")) {
                const QPoint at = board->visualRect(board->model()->index(words[2].toInt(), words[1].toInt())).center();
                QTest::mouseClick(board->viewport(), Qt::LeftButton, held, at);
            } else {
                QTest::keyClick(form->windowHandle(), words[1] == "Down" ? Qt::Key_Down : Qt::Key_Right, held);
            }
        }
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(board);
        QAccessibleTableInterface* table = read->tableInterface();
        QList<QPoint> expected, listed, byState, byCell;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column) {
                if (range.contains(column, row)) expected << QPoint(column, row);
                QAccessibleInterface* cell = table->cellAt(row, column);
                if (cell->state().selected) byState << QPoint(column, row);
                if (cell->tableCellInterface()->isSelected()) byCell << QPoint(column, row);
            }
        for (QAccessibleInterface* cell : table->selectedCells())
            listed << QPoint(cell->tableCellInterface()->columnIndex(), cell->tableCellInterface()->rowIndex());
        std::sort(listed.begin(), listed.end(),
                  [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
        QCOMPARE(table->selectedCellCount(), int(expected.size()));
        QCOMPARE(listed, expected);
        QCOMPARE(byState, expected);
        QCOMPARE(byCell, expected);
        // A whole row or column is selected only when the range spans the board.
        QList<int> rows, columns;
        for (int row = range.top(); range.width() == 5 && row <= range.bottom(); ++row) rows << row;
        for (int column = range.left(); range.height() == 5 && column <= range.right(); ++column) columns << column;
        QCOMPARE(table->selectedRows(), rows);
        QCOMPARE(table->selectedColumns(), columns);
        QCOMPARE(table->selectedRowCount(), int(rows.size()));
        QCOMPARE(table->selectedColumnCount(), int(columns.size()));
        // The range is the one the board shows.
        QCOMPARE(board->selectionModel()->selectedIndexes().size(), expected.size());
    }

    // A cell of the board and a level of the open list name the window that
    // shows them, whichever window has the focus, and stand where it shows
    // them: UI Automation takes a part's screen and scale from its window.
    // The list shows in a popup window of its own, and its levels say so
    // (Qt's own levels name none, and their parents name the form's).
    void partsStandInTheirWindows_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("listOpen");
        QTest::newRow("board") << "StringGrid1" << false;
        QTest::newRow("board while the list has the focus") << "StringGrid1" << true;
        QTest::newRow("level list") << "ComboBox1" << true;
    }

    void partsStandInTheirWindows() {
        QFETCH(QString, view);
        QFETCH(bool, listOpen);
        QAbstractItemView* list = form->ComboBox1->view();
        if (listOpen) {
            form->ComboBox1->setFocus();
            QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(list->isVisible());
            // The open list takes the keys; X gives its popup the focus window
            // too, Windows leaves that with the form.
            QTRY_COMPARE(QApplication::activePopupWidget(), list->window());
        }
        QAbstractItemView* shown = view == "StringGrid1" ? form->StringGrid1 : list;
        QAccessibleInterface* table = view == "StringGrid1"
                                          ? QAccessible::queryAccessibleInterface(shown)
                                          : QAccessible::queryAccessibleInterface(form->ComboBox1)->child(0);
        QWindow* window = shown->window()->windowHandle();
        QVERIFY(window);
        QCOMPARE(window == form->windowHandle(), view == "StringGrid1");
        QCOMPARE(table->window(), window);
        QVERIFY(table->childCount() > 0);
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* part = table->child(i);
            const QString name = part->text(QAccessible::Name);
            QCOMPARE(part->window(), window);
            // Where the part shows, counted from its window's corner.
            const QAccessibleTableCellInterface* cell = part->tableCellInterface();
            const QRect item = shown->visualRect(shown->model()->index(cell->rowIndex(), cell->columnIndex()));
            const QRect inWindow = part->rect().translated(-window->geometry().topLeft());
            QCOMPARE(inWindow, QRect(shown->viewport()->mapTo(shown->window(), item.topLeft()), item.size()));
            QVERIFY2(QRect(QPoint(0, 0), window->size()).contains(inWindow), qPrintable(name));
        }
        if (listOpen) {
            QTest::keyClick(list->window()->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(!list->isVisible());
        }
    }

    void garageSlotSaysWhatItShows() {
        form->Edit3->setText(PriceOf(TCar::Zaporozhets));
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, form->Image6->geometry().center());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Image8)->text(QAccessible::Description),
                 QString("Запорожец"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Image7)->text(QAccessible::Description), QString("пусто"));
    }

    // The open list is the box's first child, as in Qt's own box, with the
    // six levels; its current item has the focus.
    void levelListIsTheBoxsChild() {
        TLevelBox* box = form->ComboBox1;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(read->childCount(), 2);
        QAccessibleInterface* list = read->child(0);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->parent(), read);
        QCOMPARE(read->indexOfChild(list), 0);
        QVERIFY(list->state().invisible);
        QCOMPARE(read->child(1)->object(), box->lineEdit());
        QCOMPARE(read->indexOfChild(read->child(1)), 1);

        box->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->view()->isVisible());
        QVERIFY(!list->state().invisible);
        QStringList levels;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), i);
            QVERIFY(box->view()->window()->geometry().contains(item->rect()));
            levels << item->text(QAccessible::Name);
        }
        QCOMPARE(levels, (QStringList{"10", "20", "30", "40", "50", "65"}));
        QTRY_VERIFY(list->focusChild());
        QCOMPARE(list->focusChild()->text(QAccessible::Name), QString("10"));
        QVERIFY(list->focusChild()->state().focused);
        QCOMPARE(read->focusChild(), list->focusChild());
        QTest::keyClick(box->view()->window()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!box->view()->isVisible());
    }

    // Through the bus a level is chosen only from the open list, and then as
    // a click on it chooses: the text becomes the level, standing selected so
    // that the next key starts a new one, and the list closes. The box tells
    // its level as its value, as Qt's own box does.
    void levelChosenAsAClickChooses_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("field");  // before the list opens, nothing selected
        QTest::addColumn<int>("row");
        struct TWay {
            const char* name;
            const char* way;
        };
        const TWay ways[] = {{"click", "click"}, {"the item's action", "action"}, {"the list's row selection", "row"}};
        for (const TWay& w : ways) {
            QTest::addRow("%s: 40 over 10", w.name) << w.way << "10" << 3;
            QTest::addRow("%s: 10 over its own text", w.name) << w.way << "10" << 0;
            // The row the field begins is current as the list opens; chosen, it is picked all the same.
            QTest::addRow("%s: 10 over 1", w.name) << w.way << "1" << 0;
        }
    }

    void levelChosenAsAClickChooses() {
        QFETCH(QString, way);
        QFETCH(QString, field);
        QFETCH(int, row);
        TLevelBox* box = form->ComboBox1;
        QLineEdit* edit = box->lineEdit();
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        QAccessibleInterface* list = read->child(0);
        QVERIFY(list && list->childCount() == 6);
        box->setFocus();
        edit->setText(field);
        QCOMPARE(read->text(QAccessible::Value), field);
        Choose(way, list, row);
        QCOMPARE(edit->text(), field);
        QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->view()->isVisible());
        Choose(way, list, row);
        QTRY_VERIFY(!box->view()->isVisible());
        const QString chosen = box->itemText(row);
        QCOMPARE(edit->text(), chosen);
        QCOMPARE(edit->selectedText(), chosen);
        QCOMPARE(read->text(QAccessible::Value), chosen);
        QCOMPARE(box->count(), 6);
        QTest::keyClick(form->windowHandle(), '2');
        QCOMPARE(edit->text(), QString("20"));
        QCOMPARE(edit->selectedText(), QString("0"));
        QCOMPARE(read->text(QAccessible::Value), QString("20"));
    }

    // The field's text changes through the bus only as typing changes it:
    // the given text replaces the given characters as if typed over them.
    void levelFieldEditsAsTyping_data() {
        QTest::addColumn<QString>("edit");  // replace, insert, delete or value
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::newRow("4 over all completes to 40") << "replace" << 0 << 2 << "4"
                                                    << "40"
                                                    << "0";
        QTest::newRow("value 4 completes to 40") << "value" << 0 << 0 << "4"
                                                 << "40"
                                                 << "0";
        QTest::newRow("value 65 as typed") << "value" << 0 << 0 << "65"
                                           << "65"
                                           << "";
        QTest::newRow("value 100000 as typed") << "value" << 0 << 0 << "100000"
                                               << "100000"
                                               << "";
        QTest::newRow("letters as typed") << "replace" << 0 << 2 << "abc"
                                          << "abc"
                                          << "";
        QTest::newRow("insert looks up the whole text") << "insert" << 1 << 1 << "5"
                                                        << "150"
                                                        << "";
        QTest::newRow("insert after 1 of 10 with no item") << "insert" << 2 << 2 << "0"
                                                           << "100"
                                                           << "";
        QTest::newRow("delete the 0") << "delete" << 1 << 2 << ""
                                      << "1"
                                      << "";
        QTest::newRow("replace the 0 with 5: 1 and 5 make no item") << "replace" << 1 << 2 << "5"
                                                                    << "15"
                                                                    << "";
        QTest::newRow("replace the 1 with 2 completes to 20") << "replace" << 0 << 1 << "2"
                                                              << "20"
                                                              << "0";
    }

    void levelFieldEditsAsTyping() {
        QFETCH(QString, edit);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, given);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QLineEdit* field = form->ComboBox1->lineEdit();
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QVERIFY(read->state().editable);
        QAccessibleEditableTextInterface* editable = read->editableTextInterface();
        QVERIFY(editable);
        if (edit == "replace") editable->replaceText(start, end, given);
        if (edit == "insert") editable->insertText(start, given);
        if (edit == "delete") editable->deleteText(start, end);
        if (edit == "value") read->setText(QAccessible::Value, given);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->selectedText(), selected);
        QCOMPARE(field->selectionStart(), selected.isEmpty() ? -1 : int(text.size() - selected.size()));
        QCOMPARE(QAccessible::queryAccessibleInterface(form->ComboBox1)->text(QAccessible::Value), text);
        QCOMPARE(QApplication::focusWidget(), form->ComboBox1);
        QCOMPARE(form->ComboBox1->count(), 6);
    }

    // While a box is open every request of an assistive program to every
    // control is refused, judged when it is made: one that waited for the
    // box to close would act behind the player's back.
    void nothingIsTakenWhileABoxIsOpen() {
        Deal("12", "18", "0");
        form->Edit2->setSelection(1, 1);
        // Every box, from a request that slipped through now or later, is
        // answered and counted, so that the test fails rather than waits.
        TBoxAnswerer answerer;
        QStringList before, during;
        int tried = 0;
        answerer.ArmForEvery([&] {
            before = State();
            tried = TryEverything(QAccessible::queryAccessibleInterface(form.get()));
            during = State();
        });
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Button2->geometry().center());
        QTRY_VERIFY(!answerer.seen.isEmpty());
        QCOMPARE(answerer.seen[0].text, QString("2"));
        QVERIFY2(tried > 100, qPrintable(QString::number(tried)));
        QCOMPARE(during, before);
        // Whatever was queued would run now.
        QTest::qWait(100);
        QCOMPARE(answerer.seen.size(), 1);
        // The hint's fee aside, as the rules write it.
        QCOMPARE(Money(), QString("-3"));
        form->Edit3->setText("0");
        QCOMPARE(State(), before);
    }

    // A request made while no box is open is judged again when it runs: one
    // queued behind the hint runs while the hint's box is open, and is refused.
    void requestQueuedBehindTheHintIsJudgedAgain_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("cell");  // the board's cell, row * 5 + column; -1: the control's own action
        QTest::newRow("pick") << "StringGrid1" << 0;
        QTest::newRow("purchase") << "Image6" << -1;
        QTest::newRow("deal") << "Button1" << -1;
        QTest::newRow("hint again") << "Button2" << -1;
        QTest::newRow("level list") << "ComboBox1" << -1;
    }

    void requestQueuedBehindTheHintIsJudgedAgain() {
        QFETCH(QString, control);
        QFETCH(int, cell);
        const QString money = QString::number(OfferOf(TCar::Zaporozhets).price + HintFee);
        Deal("12", "18", money);
        QAccessibleInterface* queued = QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(control));
        if (cell >= 0) queued = queued->child(cell);
        QAccessibleActionInterface* hint = QAccessible::queryAccessibleInterface(form->Button2)->actionInterface();
        TBoxAnswerer answerer;
        answerer.ArmForEvery();
        hint->doAction(hint->actionNames().first());
        queued->actionInterface()->doAction(queued->actionInterface()->actionNames().first());
        QTRY_COMPARE(Money(), QString::number(OfferOf(TCar::Zaporozhets).price));
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(Fraction(), QString("12/18"));
        QVERIFY(form->Image8->Picture() == nullptr);
        QVERIFY(!form->ComboBox1->view()->isVisible());
    }

    // A screen reader announces an alert and reads its text, and hears the
    // text again with the OK button, which takes the focus: what Orca says of
    // the box itself it may skip or cut short. Nothing else in the box says it.
    void messageBoxIsAnAlert_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("text");
        QTest::newRow("hint") << "Button2" << false << "2";
        QTest::newRow("refused purchase") << "Image1" << true << "Недостаточно маней.";
    }

    void messageBoxIsAnAlert() {
        QFETCH(QString, control);
        QFETCH(bool, doubleClick);
        QFETCH(QString, text);
        Deal("12", "18", "0");
        TBoxAnswerer answerer;
        QAccessible::Role role = QAccessible::NoRole;
        QString read, described;
        answerer.Arm([&] {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
            role = box->role();
            for (int i = 0; i < box->childCount(); ++i) read += box->child(i)->text(QAccessible::Name) + "|";
            // Every description in the box, with its holder's role and name.
            const std::function<void(QAccessibleInterface*)> describe = [&](QAccessibleInterface* object) {
                if (!object->text(QAccessible::Description).isEmpty())
                    described += QString("%1 %2: %3|")
                                     .arg(object->role())
                                     .arg(object->text(QAccessible::Name), object->text(QAccessible::Description));
                for (int i = 0; i < object->childCount(); ++i) describe(object->child(i));
            };
            describe(box);
        });
        const QPoint at = form->findChild<QWidget*>(control)->geometry().center();
        if (doubleClick)
            QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, text);
        QCOMPARE(role, QAccessible::AlertMessage);
        QVERIFY2(read.contains("|" + text + "|"), qPrintable(read));
        QCOMPARE(described, QString("%1 OK: %2|").arg(QAccessible::PushButton).arg(text));
    }

private:
    // What the player sees of the window, and where the keyboard would go.
    QStringList State() const {
        QStringList state;
        for (QLineEdit* edit : {static_cast<QLineEdit*>(form->Edit1), static_cast<QLineEdit*>(form->Edit2),
                                static_cast<QLineEdit*>(form->Edit3), form->ComboBox1->lineEdit()})
            state << QString("%1: %2, %3 selected, caret %4")
                         .arg(edit->objectName(), edit->text(), edit->selectedText())
                         .arg(edit->cursorPosition());
        for (int i = 0; i < form->ComboBox1->count(); ++i) state << "level " + form->ComboBox1->itemText(i);
        state << "list open: " + QString::number(form->ComboBox1->view()->isVisible());
        state << "focus: " + (form->focusWidget() ? form->focusWidget()->objectName() : QString());
        state << QString("board: %1 %2, %3 selected")
                     .arg(form->StringGrid1->currentColumn())
                     .arg(form->StringGrid1->currentRow())
                     .arg(form->StringGrid1->selectionModel()->selectedIndexes().size());
        for (const TPictureBox* slot : {form->Image7, form->Image8})
            state << slot->objectName() + (slot->Picture() ? " holds a car" : " empty");
        return state;
    }

    // Every action and every setter of the control and all below it; the count of calls.
    static int TryEverything(QAccessibleInterface* control) {
        int tried = 0;
        if (QAccessibleActionInterface* actions = control->actionInterface())
            for (const QString& name : actions->actionNames()) actions->doAction(name), ++tried;
        if (QAccessibleTextInterface* text = control->textInterface()) {
            text->setSelection(0, 0, 1);
            text->addSelection(0, 1);
            text->removeSelection(0);
            text->setCursorPosition(1);
            text->scrollToSubstring(0, 1);
            tried += 5;
        }
        if (QAccessibleEditableTextInterface* editable = control->editableTextInterface()) {
            editable->insertText(0, "9");
            editable->deleteText(0, 1);
            editable->replaceText(0, 1, "100000");
            tried += 3;
        }
        if (QAccessibleTableInterface* table = control->tableInterface()) {
            for (int row = 0; row < table->rowCount(); ++row)
                table->selectRow(row), table->unselectRow(row), tried += 2;
            table->selectColumn(0);
            table->unselectColumn(0);
            tried += 2;
        }
        for (const QAccessible::Text type : {QAccessible::Value, QAccessible::Name, QAccessible::Description})
            control->setText(type, "100000"), ++tried;
        for (int i = 0; i < control->childCount(); ++i) tried += TryEverything(control->child(i));
        return tried;
    }

    void Choose(const QString& way, QAccessibleInterface* list, int row) {
        if (way == "action") {
            QAccessibleInterface* item = list->child(row);
            QCOMPARE(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else if (way == "row") {
            list->tableInterface()->selectRow(row);
        } else if (form->ComboBox1->view()->isVisible()) {
            QAbstractItemView* view = form->ComboBox1->view();
            const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
            QTest::mouseMove(view->viewport(), at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
