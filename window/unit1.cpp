#include "unit1.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QResource>
#include <algorithm>
#include <vector>
#ifdef Q_OS_WASM
#include <QApplication>
#include <QTimer>
#endif

#include "car_pictures.h"
#include "divisor_board.h"
#include "error_box.h"
#include "jpeg_picture.h"
#include "layout_table.h"
#include "level_box.h"
#include "number_text.h"
#include "picture_box.h"
#include "push_button.h"
#include "read_only_display.h"

namespace {

QColor ColourOf(TTextColour colour, const QPalette& palette) {
    switch (colour) {
        case TTextColour::Green: return QColor(0, 128, 0);
        case TTextColour::Red: return QColor(255, 0, 0);
        case TTextColour::Blue: return QColor(0, 0, 255);
        case TTextColour::WindowText: break;
    }
    return palette.color(QPalette::WindowText);
}

// The photograph stays in the executable; the picture only reads its header.
std::shared_ptr<const TJpegPicture> BuiltInPicture(TCar car) {
    const QString path = QString::fromUtf8(CarPictureResourcePrefix) + QString::fromUtf8(PictureFileOf(car).file);
    const QResource resource(path);
    if (!resource.isValid()) throw Exception("missing built-in picture " + path.toStdString());
    return std::make_shared<const TJpegPicture>(
        QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()));
}

// What each kind of control does with the text of its row.
void SetText(QLabel* label, const QString& text) {
    // Labels take the size of their text, so a stand-in font never clips it.
    label->setText(text);
    label->adjustSize();
}
void SetText(TReadOnlyDisplay* display, const QString& text) { display->setText(text); }
void SetText(TPushButton* button, const QString& text) { button->setText(text); }
void SetText(TLevelBox* levels, const QString& text) {
    QStringList items;
    for (const std::int32_t level : ListedLevels) items << QString::fromStdString(IntToText(level));
    levels->SetItems(items, LevelItemHeight);
    levels->setEditText(text);
}
// The pictures and the board show no text of their own.
void SetText(TPictureBox*, const QString&) {}
void SetText(TDivisorBoard*, const QString&) {}

void Tell(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}

void Place(QWidget* control, const TControlLayout& layout) {
    control->setObjectName(QString::fromUtf8(layout.name));
    const TPlace& place = layout.place;
    control->setGeometry(place.left, place.top, place.width, place.height);
    Tell(control, QString::fromUtf8(layout.spoken.name), QString::fromUtf8(layout.spoken.description));
}

void SetStyle(QWidget* control, const std::optional<TTextStyle>& style, const QStringList& installedFonts) {
    if (style) control->setFont(LayoutFont(installedFonts, style->family, style->pixels, true));
    const TTextColour colour = style ? style->colour : TTextColour::WindowText;
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, ColourOf(colour, colours));
    colours.setColor(QPalette::Text, ColourOf(colour, colours));
    control->setPalette(colours);
}

// Makes the control of the row's kind, puts it into its field and sets it up.
// The field's type is the kind, decided here once.
void BuildControl(TForm1& form, const TControlLayout& layout, const QStringList& installedFonts) {
    std::visit(
        [&](auto member) {
            using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
            auto* control = new Control(&form);
            form.*member = control;
            Place(control, layout);
            SetStyle(control, layout.style, installedFonts);
            SetText(control, QString::fromUtf8(layout.text));
        },
        layout.field);
}

// A car of the shop: its photograph, and its label and what a screen reader
// hears of it, formed from its names and the price the rules charge for it.
void ShowShopCar(const TForm1& form, const TShopCar& shop) {
    const QString price = QString::fromStdString(IntToText(OfferOf(shop.car).price));
    TPictureBox* box = form.*shop.box;
    Tell(box, QString::fromUtf8(shop.names.name), QString::fromUtf8(ShopPictureDescription).arg(price));
    box->SetPicture(BuiltInPicture(shop.car));
    QLabel* label = form.*shop.priceLabel;
    SetText(label, QString::fromUtf8(PriceLabelText).arg(QString::fromUtf8(shop.names.onLabel), price));
    Tell(label, QString::fromUtf8(PriceLabelName).arg(QString::fromUtf8(shop.names.genitive)), price);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), fractionGame_(*this) {
    BuildControls();
    BindEvents();
    fractionGame_.StartGame();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    const QStringList installedFonts = QFontDatabase::families();
    SetUpWindow();
    for (const TControlLayout& layout : WindowLayout) BuildControl(*this, layout, installedFonts);
    // The window's own font comes last: a display lays out its text as it is
    // made, before its own font is set, and under the window's it would load
    // a font engine that nothing draws with. Every control has a font of its
    // own, so setting the window's changes none of theirs.
    setFont(LayoutFont(installedFonts, FormStyle.family, FormStyle.pixels, false));
    SetTabOrder();
    for (const TBuddy& buddy : Buddies) (this->*buddy.label)->setBuddy(ControlAt(*this, buddy.control));
    for (const TShopCar& shop : ShopCars) ShowShopCar(*this, shop);
}

void TForm1::SetUpWindow() {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(FormCaption));
    setAccessibleName(QString::fromUtf8(FormCaption));
    resize(FormClientWidth, FormClientHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
}

// The tab order of the table; the player starts on its first control, with
// that control's text selected.
void TForm1::SetTabOrder() {
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const TControlLayout& layout : WindowLayout) {
        QWidget* control = ControlAt(*this, layout.field);
        if (layout.tabOrder >= 0)
            tabOrder.emplace_back(layout.tabOrder, control);
        else
            control->setFocusPolicy(Qt::NoFocus);
    }
    std::sort(tabOrder.begin(), tabOrder.end());
    for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    QWidget* first = tabOrder.front().second;
    first->setFocus(Qt::OtherFocusReason);
    if (auto* display = qobject_cast<QLineEdit*>(first)) display->selectAll();
}

void TForm1::BindEvents() {
    // Every handler runs through the one guard that stops the game's errors,
    // and its results are told to a screen reader once it has ended.
    auto bind = [this]<class Sender, class Signal, class... Args>(Sender* sender, Signal signal,
                                                                  void (TForm1::*handler)(Args...)) {
        connect(sender, signal, this, [this, handler](Args... args) {
            auto run = [this, handler, args...] {
                announcer_.Forget();
                RunHandler([&] { (this->*handler)(args...); });
                announcer_.Tell();
            };
#ifdef Q_OS_WASM
            // In a page a message box's loop suspends the handler, and with it
            // the browser's input event that led there: that event then keeps
            // its default action, which takes the keyboard focus from the box.
            // So the handler runs once the event is over; one that comes to
            // run while a box is open starts nothing, as a click there would.
            QTimer::singleShot(0, this, [run] {
                if (!QApplication::activeModalWidget()) run();
            });
#else
            run();
#endif
        });
    };
    bind(StringGrid1, &TDivisorBoard::SelectCell, &TForm1::StringGrid1SelectCell);
    bind(Button1, &TPushButton::clicked, &TForm1::Button1Click);
    bind(Button2, &TPushButton::clicked, &TForm1::Button2Click);
    for (const TShopCar& shop : ShopCars) bind(this->*shop.box, &TPictureBox::DblClick, shop.dblClick);
}

void TForm1::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        // The window is polished and has its native window, and is about to
        // be mapped: the shop's photographs decode on every core while the
        // display answers and the first paint is prepared, and the window's
        // thread joins in as it draws them; the first frame shows them all.
        for (const TShopCar& shop : ShopCars) (this->*shop.box)->DecodeAhead();
    }
    QWidget::showEvent(event);
}

void TForm1::StringGrid1SelectCell(int col, int row) { fractionGame_.PickDivisor(col, row); }
void TForm1::Button1Click() { fractionGame_.NewFraction(); }
void TForm1::Button2Click() { fractionGame_.GiveHint(); }
void TForm1::Image1DblClick() { fractionGame_.BuyCar(TCar::Bugatti); }
void TForm1::Image2DblClick() { fractionGame_.BuyCar(TCar::Bentley); }
void TForm1::Image3DblClick() { fractionGame_.BuyCar(TCar::Mercedes); }
void TForm1::Image4DblClick() { fractionGame_.BuyCar(TCar::Bmw); }
void TForm1::Image5DblClick() { fractionGame_.BuyCar(TCar::Zhiguli); }
void TForm1::Image6DblClick() { fractionGame_.BuyCar(TCar::Zaporozhets); }

QLineEdit* TForm1::DisplayOf(TDisplayField field) const {
    switch (field) {
        case TDisplayField::Numerator: return Edit1;
        case TDisplayField::Denominator: return Edit2;
        case TDisplayField::Money: return Edit3;
        case TDisplayField::Level: return ComboBox1->lineEdit();
    }
    return Edit1;
}

TPictureBox* TForm1::ShopPictureOf(TCar car) const { return this->*ShopCarOf(car).box; }

QLabel* TForm1::PriceLabelOf(TCar car) const { return this->*ShopCarOf(car).priceLabel; }

std::string TForm1::ReadText(TDisplayField field) const { return DisplayOf(field)->text().toStdString(); }

void TForm1::WriteText(TDisplayField field, const std::string& text) {
    QLineEdit* display = DisplayOf(field);
    display->setText(QString::fromStdString(text));
    announcer_.Note(display, display->text());
}

std::string TForm1::CellText(int col, int row) const { return StringGrid1->CellText(col, row).toStdString(); }

void TForm1::SetCellText(int col, int row, const std::string& text) {
    StringGrid1->SetCellText(col, row, QString::fromStdString(text));
}

void TForm1::ShowMessageBox(const std::string& text) {
    // No parent: the box is centred on the screen, and application-modal so
    // that no other click or key starts an action while it is open.
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName("MessageBox");
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // A screen reader speaks the text when the box's window turns active,
    // then the OK button as it takes the focus. Orca skips the activation
    // when one of its own keys opened the box, or when it takes the box for
    // the window already active (an earlier box of the same name and size,
    // with no window activated in between), and cuts the text short when the
    // focus comes over a second later, as on a busy machine. The button
    // carries the text too, so what is said of the focus always holds it.
    box.button(QMessageBox::Ok)->setAccessibleDescription(box.text());
    box.exec();
}

void TForm1::ShowInGarage(TGarageSlot slot, TCar car) {
    TPictureBox* garage = slot == TGarageSlot::UpperSlot ? Image7 : Image8;
    TPictureBox* shop = ShopPictureOf(car);
    garage->SetPicture(shop->Picture());
    garage->setAccessibleDescription(shop->accessibleName());
    announcer_.Note(garage, shop->accessibleName());
}
