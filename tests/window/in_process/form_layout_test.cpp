// The window as the player first sees it: every control in its place, the
// level box's typing, the pictures and the error box.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <tuple>

#include "box_answerer.h"
#include "divisor_board.h"
#include "error_box.h"
#include "fraction_game.h"
#include "layout_table.h"
#include "level_box.h"
#include "picture_box.h"
#include "push_button.h"
#include "shown_form.h"
#include "stated_figures.h"
#include "unit1.h"

namespace {
// A price as the player reads it: the one the rules charge.
QString PriceOf(TCar car) { return QString::number(OfferOf(car).price); }

QString StatedLabelOf(TCar car) {
    for (const TStatedCar& stated : StatedCars)
        if (stated.car == car) return QString::fromUtf8(stated.label);
    return {};
}

// Each key that closes the open list, as the list's window gets it (Tab and
// Alt+Up leave Qt's list open).
struct TListCloser {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers held;
};
// What the next key starts from: the text, the selection and the caret.
using TFieldState = std::tuple<QString, int, int, int>;
TFieldState FieldState(const QLineEdit* edit) {
    return {edit->text(), edit->selectionStart(), edit->selectionLength(), edit->cursorPosition()};
}

constexpr TListCloser ListClosers[] = {
    {"Esc", Qt::Key_Escape, Qt::NoModifier},
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier},
    {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
    {"F4", Qt::Key_F4, Qt::NoModifier},
};

// The width a font's digits are really drawn with, in percent of the same
// face unstretched.
int DrawnStretch(const QFont& font) {
    QFont own = font;
    own.setStretch(QFont::Unstretched);
    return qRound(QFontMetricsF(font).horizontalAdvance("0123456789") /
                  QFontMetricsF(own).horizontalAdvance("0123456789") * 100);
}

// Whether a font is drawn at the stretch asked for. Windows widens a face in
// whole pixels of its average width, so a wide stretch lands up to a few
// percent short (175 for 180 at 35 pixels); unstretched and stretched stay
// far apart.
bool DrawnAtStretch(const QFont& font, int stretch) { return qAbs(DrawnStretch(font) - stretch) <= 5; }

// Every text a control shows in its own font: a label's, a display's or a
// button's, the level field's and its list's, the board's numbers.
QStringList ShownTexts(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return {label->text()};
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return {edit->text()};
    if (auto* button = qobject_cast<const QPushButton*>(control)) return {button->text()};
    QStringList texts;
    if (auto* combo = qobject_cast<const QComboBox*>(control)) {
        texts << combo->currentText();
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    if (auto* view = qobject_cast<const QAbstractItemView*>(control)) {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString();
    }
    return texts;
}
}  // namespace

class FormLayoutTest : public TShownFormTest {
    Q_OBJECT

private slots:
    void window() {
        QCOMPARE(form->objectName(), QString("Form1"));
        QCOMPARE(form->windowTitle(), QString("Сокращение дробей"));
        QCOMPARE(form->size(), QSize(1184, 513));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
        // The frame is sizeable and the controls keep their places.
        form->resize(1400, 700);
        QTest::qWait(50);
        QCOMPARE(form->StringGrid1->geometry(), QRect(281, 64, 158, 158));
        QCOMPARE(form->Image8->geometry(), QRect(800, 288, 353, 201));
    }

    void controls_data() {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");

        auto row = [](const char* name, const char* kind, QRect place, QString text, bool readOnly = false) {
            QTest::newRow(name) << QString(name) << QString(kind) << place << text << readOnly;
        };
        row("Label1", "QLabel", {114, 12, 206, 35}, "З  А  Д  А  Н  И  Е");
        row("Label2", "QLabel", {285, 398, 88, 23}, "уровень:");
        row("Label3", "QLabel", {523, 12, 205, 35}, "М  А  Г  А  З  И  Н");
        row("Label4", "QLabel", {26, 453, 56, 23}, "мани:");
        row("Image1", "TPictureBox", {504, 64, 105, 81}, "");
        row("Image2", "TPictureBox", {640, 64, 105, 81}, "");
        row("Image3", "TPictureBox", {504, 194, 105, 79}, "");
        row("Image4", "TPictureBox", {640, 194, 105, 79}, "");
        row("Image5", "TPictureBox", {504, 323, 105, 78}, "");
        row("Image6", "TPictureBox", {640, 323, 105, 78}, "");
        row("Label5", "QLabel", {508, 151, 97, 16}, StatedLabelOf(TCar::Bugatti));
        row("Label6", "QLabel", {649, 151, 85, 16}, StatedLabelOf(TCar::Bentley));
        row("Label7", "QLabel", {516, 279, 85, 16}, StatedLabelOf(TCar::Mercedes));
        row("Label8", "QLabel", {639, 407, 108, 16}, StatedLabelOf(TCar::Zaporozhets));
        row("Label9", "QLabel", {511, 407, 88, 16}, StatedLabelOf(TCar::Zhiguli));
        row("Label10", "QLabel", {660, 279, 65, 16}, StatedLabelOf(TCar::Bmw));
        row("Image7", "TPictureBox", {800, 64, 353, 198}, "");
        row("Image8", "TPictureBox", {800, 288, 353, 201}, "");
        row("Label11", "QLabel", {890, 12, 144, 35}, "Г  А  Р  А  Ж");
        row("Edit1", "TReadOnlyDisplay", {16, 64, 246, 174}, "0", true);
        row("Edit2", "TReadOnlyDisplay", {16, 241, 246, 174}, "0", true);
        row("Edit3", "TReadOnlyDisplay", {101, 440, 152, 51}, "0", true);
        row("StringGrid1", "TDivisorBoard", {281, 64, 158, 158}, "");
        row("Button1", "TPushButton", {281, 234, 158, 148}, "ещё дробей");
        row("ComboBox1", "TLevelBox", {380, 395, 55, 33}, "10");
        row("Button2", "TPushButton", {281, 440, 158, 51}, "подсказка");
        row("Button3", "TPushButton", {504, 453, 241, 38}, "ещё всякого такого");
        // clang-format on
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(bool, readOnly);

        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), form.get());
        QCOMPARE(QString(control->metaObject()->className()), kind);
        QVERIFY(control->isVisible());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A label takes the size of its text in the font it gets: the
            // stand-in fonts come within a quarter of the table's sizes.
            QCOMPARE(label->pos(), place.topLeft());
            QCOMPARE(label->size(), label->sizeHint());
            QVERIFY2(std::abs(label->width() - place.width()) <= place.width() / 4,
                     qPrintable(QString::number(label->width())));
            QVERIFY2(std::abs(label->height() - place.height()) <= place.height() / 4,
                     qPrintable(QString::number(label->height())));
        } else {
            QCOMPARE(control->geometry(), place);
        }

        QString shown;
        if (auto* label = qobject_cast<QLabel*>(control)) shown = label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            shown = edit->text();
            QCOMPARE(edit->isReadOnly(), readOnly);
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) shown = button->text();
        if (auto* combo = qobject_cast<QComboBox*>(control)) shown = combo->currentText();
        QCOMPARE(shown, text);

        // The look of the text; a control with no text of its own has the window's colour.
        const auto style = std::find_if(StatedStyles.begin(), StatedStyles.end(), [&](const TStatedStyle& stated) {
            return name == QString::fromUtf8(stated.control);
        });
        QColor colour = form->palette().color(QPalette::WindowText);
        if (style != StatedStyles.end()) {
            // The face asked for, with its stand-in's stretch where it is missing:
            // the money's Tekton Pro Ext and the headings' Tekton Pro share a stand-in.
            const QFont asked = LayoutFont(QFontDatabase::families(), style->face, style->pixels, true);
            QCOMPARE(control->font().family(), asked.family());
            QCOMPARE(control->font().stretch(), asked.stretch());
            QCOMPARE(control->font().pixelSize(), style->pixels);
            QVERIFY(control->font().bold());
            if (style->colour) colour = QColor(style->colour->red, style->colour->green, style->colour->blue);
        }
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
        QCOMPARE(control->palette().color(role), colour);
    }

    // Every text of the window has its stated look, and nothing else has one.
    void everyStyledControlIsStated() {
        QStringList styled;
        for (const TControlLayout& layout : WindowLayout)
            if (layout.style) styled << QString::fromUtf8(layout.name);
        QStringList stated;
        for (const TStatedStyle& style : StatedStyles) stated << QString::fromUtf8(style.control);
        styled.sort();
        stated.sort();
        QCOMPARE(styled, stated);
    }

    // Each field of the window holds the control its row names.
    void fieldsHoldTheirControls() {
        for (const TControlLayout& layout : WindowLayout)
            QCOMPARE(ControlAt(*form, layout.field), form->findChild<QWidget*>(layout.name));
    }

    // What the player and a screen reader are told of each car: its names as
    // written here, the price the rules charge, and the hint's fee.
    void pricesAndFee_data() {
        QTest::addColumn<int>("car");  // -1: the hint's fee
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("onLabel");
        QTest::addColumn<QString>("labelName");

        auto car = [](TCar car, const char* box, const char* label, const char* name, const char* onLabel,
                      const char* labelName) {
            QTest::newRow(name) << int(car) << QString(box) << QString(label) << QString(name) << QString(onLabel)
                                << QString(labelName);
        };
        car(TCar::Bugatti, "Image1", "Label5", "Бугатти", "Бугатти", "цена Бугатти");
        car(TCar::Bentley, "Image2", "Label6", "Бентли", "Бентли", "цена Бентли");
        car(TCar::Mercedes, "Image3", "Label7", "Мерседес", "Мерс-с", "цена Мерседеса");
        car(TCar::Bmw, "Image4", "Label10", "БМВ", "БМВ", "цена БМВ");
        car(TCar::Zhiguli, "Image5", "Label9", "Жигули", "Жигули", "цена Жигулей");
        car(TCar::Zaporozhets, "Image6", "Label8", "Запорожец", "Запорожец", "цена Запорожца");
        QTest::newRow("hint fee") << -1 << QString() << QString() << QString() << QString() << QString();
    }

    void pricesAndFee() {
        QFETCH(int, car);
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QString, onLabel);
        QFETCH(QString, labelName);
        if (car < 0) {
            const QRegularExpressionMatch fee =
                QRegularExpression("за (\\d+) мани").match(form->Button2->accessibleDescription());
            QVERIFY(fee.hasMatch());
            QCOMPARE(fee.captured(1).toInt(), HintFee);
            return;
        }
        const QString price = PriceOf(TCar(car));
        auto* picture = form->findChild<TPictureBox*>(box);
        auto* priceLabel = form->findChild<QLabel*>(label);
        QCOMPARE(form->ShopPictureOf(TCar(car)), picture);
        QCOMPARE(form->PriceLabelOf(TCar(car)), priceLabel);
        QCOMPARE(priceLabel->text(), onLabel + " - " + price);
        QCOMPARE(priceLabel->accessibleName(), labelName);
        QCOMPARE(priceLabel->accessibleDescription(), price);
        QCOMPARE(picture->accessibleName(), name);
        QCOMPARE(picture->accessibleDescription(), "машина в магазине, цена " + price + "; двойной щелчок покупает её");
    }

    // Each box of the shop shows its own car's photograph, whatever the order
    // of the picture list.
    void shopPhotographs_data() {
        // clang-format off
        QTest::addColumn<QString>("box");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("Bugatti") << "Image1" << QSize(3261, 2086) << false;
        QTest::newRow("Bentley") << "Image2" << QSize(1024, 768) << false;
        QTest::newRow("Mercedes") << "Image3" << QSize(1000, 650) << false;
        QTest::newRow("BMW") << "Image4" << QSize(1680, 1050) << false;
        QTest::newRow("Zhiguli") << "Image5" << QSize(1024, 710) << true;
        QTest::newRow("Zaporozhets") << "Image6" << QSize(2208, 1479) << false;
        // clang-format on
    }

    void shopPhotographs() {
        QFETCH(QString, box);
        QFETCH(QSize, size);
        QFETCH(bool, progressive);
        const TPictureBox* picture = form->findChild<TPictureBox*>(box);
        QVERIFY(picture->Picture());
        QCOMPARE(picture->Picture()->Size(), size);
        QCOMPARE(picture->Picture()->Progressive(), progressive);
    }

    // Each face where it is installed, elsewhere the stand-in the set-up
    // scripts install (or the game carries), so the window looks the same
    // everywhere: on Windows Trebuchet MS, under Wine and on Debian PT Sans.
    // DROBI_STAND_INS_HIDDEN names the stand-ins (";" between) of a run on a
    // machine that has lost them, as the Windows game without its fonts
    // folder: each must then be missing, and its face drawn at its own width.
    void fonts_data() {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<int>("stretch");  // the stand-in's, percent of its own width, as drawn
        QTest::newRow("Tahoma") << "Label4" << "Tahoma" << "DejaVu Sans" << 100;
        QTest::newRow("Trebuchet MS") << "Edit1" << "Trebuchet MS" << "PT Sans" << 100;
        QTest::newRow("Tekton Pro") << "Label1" << "Tekton Pro" << "Yanone Kaffeesatz" << 160;
        QTest::newRow("Tekton Pro Ext") << "Edit3" << "Tekton Pro Ext" << "Yanone Kaffeesatz" << 180;
        // clang-format on
    }

    void fonts() {
        QFETCH(QString, control);
        QFETCH(QString, face);
        QFETCH(QString, standIn);
        QFETCH(int, stretch);
        const QStringList installed = QFontDatabase::families();
        const QFont font = form->findChild<QWidget*>(control)->font();
        const QFontInfo shown(font);
        if (installed.contains(face)) {
            standIn = face;
            stretch = 100;
        } else if (qEnvironmentVariable("DROBI_STAND_INS_HIDDEN").split(u';').contains(standIn)) {
            QVERIFY2(!installed.contains(standIn), qPrintable(standIn + " is not hidden"));
            QCOMPARE(font.family(), face);
            QVERIFY(shown.family() != standIn);
            QVERIFY2(DrawnAtStretch(font, 100), qPrintable(QString::number(DrawnStretch(font))));
            return;
        }
        QVERIFY2(installed.contains(standIn), qPrintable(face + " and " + standIn + " are both missing"));
        QCOMPARE(shown.family(), standIn);
        QVERIFY(shown.bold());
        QVERIFY2(DrawnAtStretch(font, stretch), qPrintable(QString::number(DrawnStretch(font))));
    }

    // A stand-in that is missing brings no stretch: its stretch fits its own
    // letters, not those of the face Qt falls back to. The font database is
    // the machine's, less the faces the row takes away (or with those it adds).
    void standInOnlyWherePresent_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("stretch");
        const QStringList tekton{"Tekton Pro", "Tekton Pro Ext"};
        const QStringList tahoma{"Tahoma", "DejaVu Sans"};
        // clang-format off
        QTest::newRow("Tekton Pro: Yanone Kaffeesatz missing")
            << "Tekton Pro" << (tekton + QStringList{"Yanone Kaffeesatz"}) << QStringList{} << "Tekton Pro" << 100;
        QTest::newRow("Tekton Pro Ext: Yanone Kaffeesatz missing")
            << "Tekton Pro Ext" << (tekton + QStringList{"Yanone Kaffeesatz"}) << QStringList{} << "Tekton Pro Ext" << 100;
        QTest::newRow("Trebuchet MS: PT Sans missing")
            << "Trebuchet MS" << QStringList{"Trebuchet MS", "PT Sans"} << QStringList{} << "Trebuchet MS" << 100;
        QTest::newRow("Tahoma: Wine's and DejaVu Sans missing")
            << "Tahoma" << tahoma << QStringList{} << "Tahoma" << 100;
        QTest::newRow("Tahoma: Wine's missing, DejaVu Sans there")
            << "Tahoma" << QStringList{"Tahoma"} << QStringList{"DejaVu Sans"} << "DejaVu Sans" << 100;
        QTest::newRow("Tekton Pro: the stand-in there")
            << "Tekton Pro" << tekton << QStringList{"Yanone Kaffeesatz"} << "Yanone Kaffeesatz" << 160;
        QTest::newRow("Tekton Pro Ext: the stand-in there")
            << "Tekton Pro Ext" << tekton << QStringList{"Yanone Kaffeesatz"} << "Yanone Kaffeesatz" << 180;
        QTest::newRow("Tekton Pro installed: itself, unstretched")
            << "Tekton Pro" << QStringList{} << QStringList{"Tekton Pro", "Yanone Kaffeesatz"} << "Tekton Pro" << 100;
        // clang-format on
    }

    void standInOnlyWherePresent() {
        QFETCH(QString, face);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, added);
        QFETCH(QString, family);
        QFETCH(int, stretch);
        QStringList installed = QFontDatabase::families();
        installed.removeIf([&missing](const QString& f) { return missing.contains(f, Qt::CaseInsensitive); });
        installed += added;
        const QFont font = LayoutFont(installed, face.toUtf8().constData(), 29, true);
        QCOMPARE(font.family(), family);
        QVERIFY2(DrawnAtStretch(font, stretch), qPrintable(QString::number(DrawnStretch(font))));
        QCOMPARE(font.pixelSize(), 29);
        QVERIFY(font.bold());
    }

    // Every character of each control's texts is drawn by the face the
    // control asks for (or its stand-in), bold, with no glyph from a face Qt
    // falls back to: such a glyph comes in another weight and a missing one
    // as a blank.
    void everyCharacterInItsFace_data() {
        QTest::addColumn<QString>("control");
        for (const TStatedStyle& style : StatedStyles) QTest::newRow(style.control) << QString(style.control);
    }

    void everyCharacterInItsFace() {
        QFETCH(QString, control);
        QWidget* widget = form->findChild<QWidget*>(control);
        const QStringList texts = ShownTexts(widget);
        QVERIFY(!texts.isEmpty());
        const QFont font = widget->font();
        const QString face = font.family();
        QCOMPARE(QFontInfo(font).family(), face);
        const QRawFont own = QRawFont::fromFont(font);
        QCOMPARE(own.familyName(), face);
        for (const QString& text : texts) {
            for (const char32_t c : text.toUcs4())
                QVERIFY2(
                    own.supportsCharacter(c),
                    qPrintable(QString("%1 lacks U+%2 of \"%3\"").arg(face).arg(int(c), 4, 16, QChar(u'0')).arg(text)));
            QTextLayout layout(text, font, widget);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            qsizetype glyphs = 0;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                QCOMPARE(run.rawFont().familyName(), face);
                QCOMPARE(run.rawFont().weight(), own.weight());
                QVERIFY2(!run.glyphIndexes().contains(0), qPrintable("a missing glyph in \"" + text + "\""));
                glyphs += run.glyphIndexes().size();
            }
            QCOMPARE(glyphs, text.size());
        }
    }

    // Qt's own menus speak Russian: a right click on a display or the level
    // field, delivered to the window as the platform does, opens its menu;
    // the test closes it and nothing has changed.
    void contextMenus_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("entries");
        const QStringList display{"Копировать", "Выделить всё"};
        QTest::newRow("Edit1") << "Edit1" << display;
        QTest::newRow("Edit2") << "Edit2" << display;
        QTest::newRow("Edit3") << "Edit3" << display;
        QTest::newRow("ComboBox1") << "ComboBox1" << QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                                                                 "Копировать",        "Вставить",           "Удалить",
                                                                 "Выделить всё"};
    }

    void contextMenus() {
        QFETCH(QString, control);
        QFETCH(QStringList, entries);
        QWidget* widget = form->findChild<QWidget*>(control);
        const QStringList before = ShownTexts(widget);
        const QPoint point = widget->geometry().center();
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier, point);
        QPointer<QMenu> menu;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QStringList shown;
        for (const QAction* action : menu->actions()) {
            // The entry's words, without their mnemonic and shortcut.
            if (!action->isSeparator() && action->isVisible())
                shown << action->text().section(u'\t', 0, 0).remove(u'&');
        }
        QCOMPARE(shown, entries);
        QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!menu || !menu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(ShownTexts(widget), before);
    }

    void tabOrderAndStartFocus() {
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QString("0"));
        const QList<QWidget*> order = {form->Edit2,     form->Edit3,   form->StringGrid1, form->Button1,
                                       form->ComboBox1, form->Button2, form->Button3,     form->Edit1};
        for (QWidget* next : order) {
            QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
        }
        QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->Button3);
        // Labels and pictures take no focus.
        for (auto* label : form->findChildren<QLabel*>()) QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        for (auto* picture : form->findChildren<TPictureBox*>()) QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    }

    void board() {
        TDivisorBoard* board = form->StringGrid1;
        QCOMPARE(board->columnCount(), 5);
        QCOMPARE(board->rowCount(), 5);
        // Qt keeps each grid line inside its column: 30 pixels of cell and one of line.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(board->visualRect(board->model()->index(i, i)).size(), QSize(30, 30));
            QCOMPARE(board->columnWidth(i), 31);
        }
        QVERIFY(board->showGrid());
        QVERIFY(!board->horizontalScrollBar()->isVisible());
        QVERIFY(!board->verticalScrollBar()->isVisible());
        QVERIFY(board->viewport()->rect().contains(board->visualRect(board->model()->index(4, 4))));
        QCOMPARE(board->currentRow(), 0);
        QCOMPARE(board->currentColumn(), 0);
        // Filled at start, read down the columns.
        QCOMPARE(board->CellText(0, 0), QString("2"));
        QCOMPARE(board->CellText(3, 2), QString("57"));
        QCOMPARE(board->CellText(4, 4), QString("10"));
    }

    void levelItems() {
        QStringList items;
        for (int i = 0; i < form->ComboBox1->count(); ++i) items << form->ComboBox1->itemText(i);
        QStringList listed;
        for (const std::int32_t level : ListedLevels) listed << QString::number(level);
        QCOMPARE(items, listed);
        QVERIFY(form->ComboBox1->isEditable());
    }

    // The list opens under the box with rows of the box's item height.
    void levelListRows() {
        TLevelBox* box = form->ComboBox1;
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          box->mapTo(form.get(), QPoint(box->width() - 6, box->height() / 2)));
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        for (int i = 0; i < box->count(); ++i) QCOMPARE(list->visualRect(box->model()->index(i, 0)).height(), 25);
        QTest::keyClick(list->window()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), QString("10"));
    }

    void levelCompletion_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selectFrom");  // -1: nothing selected, caret at the end
        QTest::addColumn<QString>("typed");   // "<" stands for Backspace
        QTest::addColumn<bool>("committed");  // by an input method instead of the keyboard
        QTest::addColumn<int>("closer");      // typed while the list is dropped down, then closed
                                              // by this row of ListClosers; -1: the list stays shut
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("listRow");

        struct TCase {
            const char* name;
            const char* start;
            int selectFrom;
            const char* typed;
            const char* text;
            const char* selected;
            int listRow;  // the open list's current row: the item the field names or
                          // begins, -1 for none
        };
        const TCase cases[] = {
            {"nothing typed: 10 stays selected", "10", 0, "", "10", "10", 0},
            {"1 over the whole text completes to 10", "10", 0, "1", "10", "0", 0},
            {"2 over the whole text completes to 20", "10", 0, "2", "20", "0", 1},
            {"3 over the whole text completes to 30", "10", 0, "3", "30", "0", 2},
            {"1 then 0 keeps 10", "10", 0, "10", "10", "", 0},
            {"1 then 5: no item for 15", "10", 0, "15", "15", "", -1},
            {"6 completes to 65", "10", 0, "6", "65", "5", 5},
            {"level 1 needs the rest deleted", "10", 0, "1<", "1", "", 0},
            {"no item: typed as it is", "10", 0, "7", "7", "", -1},
            {"after unselected text looks up the whole text", "6", -1, "5", "65", "", 5},
            {"after unselected text without item", "4", -1, "4", "44", "", -1},
            {"text in front of the selection", "25", 1, "0", "20", "", 1},
            {"junk is typed", "10", 0, "a", "a", "", -1},
            {"blank then nothing completes", "10", 0, " 1", " 1", "", -1},
            {"3 then 7: no item for 37", "10", 0, "37", "37", "", -1},
        };
        const int esc = 0;
        for (const int closer : {-1, esc}) {
            for (const bool committed : {false, true}) {
                for (const TCase& c : cases) {
                    QTest::addRow("%s%s: %s", committed ? "input method" : "keyboard", closer < 0 ? "" : ", list open",
                                  c.name)
                        << c.start << c.selectFrom << c.typed << committed << closer << c.text << c.selected
                        << c.listRow;
                }
            }
        }
        // Whatever closes the list keeps what the field shows: an item the
        // typing completed to, a text no item begins, a text shorter than
        // every item.
        const TCase kept[] = {cases[0], cases[3], cases[5], cases[7], cases[12]};
        for (int closer = esc + 1; closer < int(std::size(ListClosers)); ++closer) {
            for (const TCase& c : kept) {
                QTest::addRow("keyboard, list closed by %s: %s", ListClosers[closer].name, c.name)
                    << c.start << c.selectFrom << c.typed << false << closer << c.text << c.selected << c.listRow;
            }
        }
    }

    void levelCompletion() {
        QFETCH(QString, start);
        QFETCH(int, selectFrom);
        QFETCH(QString, typed);
        QFETCH(bool, committed);
        QFETCH(int, closer);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, listRow);

        TLevelBox* box = form->ComboBox1;
        QLineEdit* edit = box->lineEdit();
        const bool listOpen = closer >= 0;
        box->setFocus();
        edit->setText(start);
        if (selectFrom >= 0)
            edit->setSelection(selectFrom, start.size() - selectFrom);
        else
            edit->end(false);
        if (listOpen) {
            QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(box->view()->isVisible());
        }
        // The open list holds the keyboard: the platform delivers the keys to its window.
        QWindow* keys = listOpen ? box->view()->window()->windowHandle() : form->windowHandle();
        for (QChar c : typed) {
            if (c == u'<') {
                QTest::keyClick(keys, Qt::Key_Backspace);
            } else if (committed) {
                // The platform's input context commits to the focus object, as an input method does.
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
            } else {
                QTest::keyClick(keys, c.toLatin1());
            }
        }
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->selectedText(), selected);
        QCOMPARE(box->count(), 6);
        if (listOpen) {
            QVERIFY(box->view()->isVisible());
            QCOMPARE(box->view()->currentIndex().row(), listRow);
            // The player has not moved in the list: closing it picks nothing,
            // and the field keeps its text, its selection and its caret.
            const TFieldState typedState = FieldState(edit);
            QTest::keyClick(keys, ListClosers[closer].key, ListClosers[closer].held);
            QTRY_VERIFY(!box->view()->isVisible());
            QCOMPARE(FieldState(edit), typedState);
            QCOMPARE(box->count(), 6);
        }
    }

    // The arrows move the open list's row away from what the field shows;
    // Enter then picks that row's item, and the item stands selected, so the
    // next key starts a new level. Every other key that closes the list
    // picks nothing, wherever the player moved: the field stays as typed.
    void levelListClosedAfterTheArrows_data() {
        QTest::addColumn<QString>("typed");   // over the selected "10", the list open; "<" stands for Backspace
        QTest::addColumn<QString>("arrows");  // "v" Down, "^" Up
        QTest::addColumn<int>("closer");      // a row of ListClosers
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("thenTwo");  // the field after 2 is typed into it

        struct TCase {
            const char* name;
            const char* typed;
            const char* arrows;
            const char* picked;  // the row Enter picks
            const char* kept;    // the field as typed, what the other closers leave
            const char* keptSelected;
            const char* pickedThenTwo;
            const char* keptThenTwo;
        };
        const TCase cases[] = {
            {"3, down: 40", "3", "v", "40", "30", "0", "20", "32"},
            {"3, up: 20", "3", "^", "20", "30", "0", "20", "32"},
            {"6, up: 50", "6", "^", "50", "65", "5", "20", "62"},
            // The row the field begins, moved away from and back to, is the player's to pick.
            {"1 alone, down, up: 10", "1<", "v^", "10", "1", "", "20", "12"},
            {"7, no row, down: 10", "7", "v", "10", "7", "", "20", "72"},
        };
        for (int closer = 0; closer < int(std::size(ListClosers)); ++closer) {
            const bool picks = ListClosers[closer].key == Qt::Key_Return || ListClosers[closer].key == Qt::Key_Enter;
            for (const TCase& c : cases) {
                QTest::addRow("%s, %s", c.name, ListClosers[closer].name)
                    << c.typed << c.arrows << closer << (picks ? c.picked : c.kept)
                    << (picks ? c.picked : c.keptSelected) << (picks ? c.pickedThenTwo : c.keptThenTwo);
            }
        }
    }

    void levelListClosedAfterTheArrows() {
        QFETCH(QString, typed);
        QFETCH(QString, arrows);
        QFETCH(int, closer);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, thenTwo);
        TLevelBox* box = form->ComboBox1;
        QLineEdit* edit = box->lineEdit();
        box->setFocus();
        edit->selectAll();
        QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->view()->isVisible());
        QWindow* list = box->view()->window()->windowHandle();
        for (QChar c : typed) {
            if (c == u'<')
                QTest::keyClick(list, Qt::Key_Backspace);
            else
                QTest::keyClick(list, c.toLatin1());
        }
        for (QChar c : arrows) QTest::keyClick(list, c == u'v' ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, ListClosers[closer].key, ListClosers[closer].held);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->selectedText(), selected);
        QCOMPARE(edit->selectionStart(), selected.isEmpty() ? -1 : int(text.size() - selected.size()));
        QTest::keyClick(form->windowHandle(), '2');
        QCOMPARE(edit->text(), thenTwo);
        QCOMPARE(box->count(), 6);
    }

    // The road the keyboard takes: Tab selects the level's text, and the keys
    // go to the box, which hands them on to its line edit.
    void levelCompletionAfterTab() {
        for (int i = 0; i < 5; ++i) QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->ComboBox1);
        QLineEdit* edit = form->ComboBox1->lineEdit();
        QCOMPARE(edit->selectedText(), QString("10"));
        QTest::keyClick(form->windowHandle(), '1');
        QCOMPARE(edit->text(), QString("10"));
        QCOMPARE(edit->selectedText(), QString("0"));
        QTest::keyClick(form->windowHandle(), '5');
        QCOMPARE(edit->text(), QString("15"));
    }

    void enterAddsNoLevel() {
        QLineEdit* edit = form->ComboBox1->lineEdit();
        form->ComboBox1->setFocus();
        edit->setText("7");
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QCOMPARE(form->ComboBox1->count(), 6);
        QCOMPARE(form->ComboBox1->currentText(), QString("7"));
    }

    // Building the window reads only the photographs' headers; each is
    // decoded once the window is shown, once, at the size it is drawn at.
    void picturesDecodeWhenFirstShown() {
        TForm1 hidden;
        QList<TPictureBox*> shop;
        for (const TCarOffer& offer : CarCatalogue) shop << hidden.ShopPictureOf(offer.car);
        for (TPictureBox* box : shop) {
            QVERIFY(box->DecodedSize().isEmpty());
            QCOMPARE(box->DecodesBegun(), 0);
        }
        QVERIFY(hidden.Image7->Picture() == nullptr);
        QVERIFY(hidden.Image8->Picture() == nullptr);
        hidden.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hidden));
        const qreal ratio = hidden.devicePixelRatioF();
        for (TPictureBox* box : shop) {
            QTRY_COMPARE(box->DecodedSize(), (box->size() * ratio));
            QVERIFY(box->Picture()->Width() > box->width());
            QCOMPARE(box->DecodesBegun(), 1);
        }
    }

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

    void applicationTitle_data() {
        // clang-format off
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/Drobi" << "Drobi";
        QTest::newRow("upper case after the first") << "/opt/DROBI" << "Drobi";
        QTest::newRow("cut at the first dot") << "/x/Game.v2.exe" << "Game";
        QTest::newRow("lower first stays") << "drobi.bin" << "drobi";
        QTest::newRow("cyrillic") << "/x/ДРОБИ" << "Дроби";
        QTest::newRow("dot first") << "/x/.hidden" << "";
        // clang-format on
    }

    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }
};

QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
