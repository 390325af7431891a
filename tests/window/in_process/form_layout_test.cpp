// The window as the player first sees it: every control in its place, its
// fonts and the pictures.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include "divisor_board.h"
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

// The ink of a text drawn black on white in a font: its pixels' coverage,
// summed. The same text in a bolder weight of the same face takes more.
double Ink(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(metrics.height(), metrics.height() + metrics.ascent() / 2, text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ink += (255 - qGray(line[x])) / 255.0;
    }
    return ink;
}

#ifdef Q_OS_WIN
// Whether two fonts draw a text's glyphs with the same outlines: each
// letter's outline as wide and as high in both, to a hundredth of the size (a
// bold face's stems make its letters wider).
bool SameOutlines(const QFont& one, const QFont& other, const QString& text) {
    const QRawFont oneFace = QRawFont::fromFont(one);
    const QRawFont otherFace = QRawFont::fromFont(other);
    const QList<quint32> oneGlyphs = oneFace.glyphIndexesForString(text);
    const QList<quint32> otherGlyphs = otherFace.glyphIndexesForString(text);
    if (oneGlyphs.size() != otherGlyphs.size()) return false;
    const qreal tolerance = oneFace.pixelSize() / 100;
    for (qsizetype i = 0; i < oneGlyphs.size(); ++i) {
        const QRectF oneBounds = oneFace.pathForGlyph(oneGlyphs[i]).boundingRect();
        const QRectF otherBounds = otherFace.pathForGlyph(otherGlyphs[i]).boundingRect();
        if (qAbs(oneBounds.width() - otherBounds.width()) > tolerance ||
            qAbs(oneBounds.height() - otherBounds.height()) > tolerance)
            return false;
    }
    return true;
}
#endif

// A text in a bold font must be drawn with clearly more ink than in the same
// face's regular weight.
void VerifyDrawnBold(const QFont& font, const QString& text) {
    QVERIFY(font.bold());
    QFont regular = font;
    regular.setBold(false);
    QCOMPARE(QFontInfo(regular).family(), QFontInfo(font).family());
    const double bold = Ink(text, font);
    const double light = Ink(text, regular);
#ifdef Q_OS_WIN
    // Windows draws with the system's own faces. Wine's Tahoma Bold carries
    // the regular outlines (its bold is bitmaps for 9 to 16 pixels), and
    // Wine 10 draws it as it is, where Windows' Tahoma Bold is really bold:
    // no ink can tell the weight of such a face, so the face drawn must be the
    // bold one. On Linux the game registers the faces itself, and the ink
    // must show.
    if (bold < 1.2 * light && SameOutlines(font, regular, text)) {
        const QRawFont drawn = QRawFont::fromFont(font);
        QVERIFY2(drawn.weight() >= QFont::Bold && drawn.weight() > QRawFont::fromFont(regular).weight(),
                 qPrintable(QString("%1 drawn in weight %2").arg(font.family()).arg(drawn.weight())));
        qInfo("%s: the system's bold face has the regular outlines; its weight is checked, not its ink",
              qPrintable(font.family()));
        return;
    }
#endif
    QVERIFY2(bold >= 1.2 * light,
             qPrintable(QString("ink %1 bold against %2 regular in %3").arg(bold).arg(light).arg(font.family())));
}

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

    // Every control's text is drawn bold: with clearly more ink than the same
    // face drawn regular. A face that only calls itself bold is not enough:
    // Wine's Tahoma Bold carries the regular outlines, and the texts it drew
    // were as light as the regular ones.
    void drawnBold_data() {
        QTest::addColumn<QString>("control");
        for (const TStatedStyle& style : StatedStyles) QTest::newRow(style.control) << QString(style.control);
    }

    void drawnBold() {
        QFETCH(QString, control);
        const QWidget* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        VerifyDrawnBold(widget->font(), ShownTexts(widget).join(u' '));
    }

#ifndef Q_OS_WIN
    // Where Wine's Tahoma is missing, DejaVu Sans stands in, bold as well.
    void standInDrawnBold_data() {
        QTest::addColumn<int>("pixels");
        for (const int pixels : {PriceStyle.pixels, ButtonStyle.pixels, LevelStyle.pixels})
            QTest::addRow("%d pixels", pixels) << pixels;
    }

    void standInDrawnBold() {
        QFETCH(int, pixels);
        const QFont font = LayoutFont({"DejaVu Sans"}, "Tahoma", pixels, true);
        QCOMPARE(QFontInfo(font).family(), QString("DejaVu Sans"));
        VerifyDrawnBold(font, "Бугатти - 1000 подсказка уровень: мани:");
    }
#endif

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
};

QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
