#include "unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QResource>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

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

static_assert(CarPictureFiles.size() == CarCatalogue.size(), "one photograph for each car of the shop");

// The photograph stays in the executable; the picture only reads its header.
std::shared_ptr<const TJpegPicture> BuiltInPicture(TCar car) {
    const QString path = QString::fromUtf8(CarPictureResourcePrefix) +
                         QString::fromUtf8(CarPictureFiles.at(static_cast<std::size_t>(car)).file);
    const QResource resource(path);
    if (!resource.isValid()) throw Exception("missing built-in picture " + path.toStdString());
    return std::make_shared<const TJpegPicture>(
        QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()));
}

// Makes the control of a row's kind and puts it into its field.
QWidget* MakeControl(TForm1& form, const TControlField& field) {
    return std::visit(
        [&form](auto member) -> QWidget* {
            using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
            return form.*member = new Control(&form);
        },
        field);
}

void Place(QWidget* control, const TControlLayout& layout) {
    control->setObjectName(QString::fromUtf8(layout.name));
    control->setGeometry(layout.left, layout.top, layout.width, layout.height);
    control->setAccessibleName(QString::fromUtf8(layout.accessibleName));
    control->setAccessibleDescription(QString::fromUtf8(layout.accessibleDescription));
}

void SetTextAndFont(QWidget* control, const TControlLayout& layout, const QStringList& installedFonts) {
    if (layout.fontPixels > 0) control->setFont(LayoutFont(installedFonts, layout.font, layout.fontPixels, true));
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, ColourOf(layout.colour, colours));
    colours.setColor(QPalette::Text, ColourOf(layout.colour, colours));
    control->setPalette(colours);
    const QString text = QString::fromUtf8(layout.text);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Labels take the size of their text, so a stand-in font never clips it.
        label->setText(text);
        label->adjustSize();
    }
    if (auto* display = qobject_cast<QLineEdit*>(control)) display->setText(text);
    if (auto* button = qobject_cast<TPushButton*>(control)) button->setText(text);
    if (auto* levels = qobject_cast<TLevelBox*>(control)) {
        QStringList items;
        for (const std::int32_t level : ListedLevels) items << QString::fromStdString(IntToText(level));
        levels->SetItems(items, LevelItemHeight);
        levels->setEditText(text);
    }
}

const TShopPicture& ShopOf(TCar car) {
    return *std::find_if(ShopPictures.begin(), ShopPictures.end(),
                         [car](const TShopPicture& shop) { return shop.car == car; });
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
    SetUpWindow(installedFonts);
    for (const TControlLayout& layout : WindowLayout) {
        QWidget* control = MakeControl(*this, layout.field);
        Place(control, layout);
        SetTextAndFont(control, layout, installedFonts);
    }
    SetTabOrder();
    for (const TBuddy& buddy : Buddies) (this->*buddy.label)->setBuddy(ControlAt(*this, buddy.control));
    for (const TShopPicture& shop : ShopPictures) (this->*shop.box)->SetPicture(BuiltInPicture(shop.car));
    // The wheel turns for the control that has the focus, wherever the mouse is.
    qApp->installEventFilter(this);
}

void TForm1::SetUpWindow(const QStringList& installedFonts) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(FormCaption));
    setAccessibleName(QString::fromUtf8(FormCaption));
    resize(FormClientWidth, FormClientHeight);
    setFont(LayoutFont(installedFonts, FormFont, FormFontPixels, false));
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
            announcer_.Forget();
            RunHandler([&] { (this->*handler)(args...); });
            announcer_.Tell();
        });
    };
    bind(StringGrid1, &TDivisorBoard::SelectCell, &TForm1::StringGrid1SelectCell);
    bind(Button1, &TPushButton::clicked, &TForm1::Button1Click);
    bind(Button2, &TPushButton::clicked, &TForm1::Button2Click);
    bind(Image1, &TPictureBox::DblClick, &TForm1::Image1DblClick);
    bind(Image2, &TPictureBox::DblClick, &TForm1::Image2DblClick);
    bind(Image3, &TPictureBox::DblClick, &TForm1::Image3DblClick);
    bind(Image4, &TPictureBox::DblClick, &TForm1::Image4DblClick);
    bind(Image5, &TPictureBox::DblClick, &TForm1::Image5DblClick);
    bind(Image6, &TPictureBox::DblClick, &TForm1::Image6DblClick);
}

void TForm1::setVisible(bool visible) {
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        // The shop's photographs decode on the cores the window's thread
        // leaves free while the window is polished, created and mapped; the
        // first frame then shows them all.
        for (const TShopPicture& shop : ShopPictures) (this->*shop.box)->DecodeAhead();
    }
    QWidget::setVisible(visible);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || forwardingWheel_) return QWidget::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* focus = focusWidget();
    if (!target || target->window() != this || !focus || focus == target || focus->isAncestorOf(target))
        return QWidget::eventFilter(watched, event);
    // Qt sends the wheel to the control under the mouse; here it belongs to
    // the focused one, so that it never picks on the board or changes the
    // level while another control has the focus.
    auto* wheel = static_cast<QWheelEvent*>(event);
    QWidget* receiver = focus == StringGrid1 ? StringGrid1->viewport() : focus;
    const QPointF at = receiver->mapFromGlobal(wheel->globalPosition());
    QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
    forwardingWheel_ = true;
    QCoreApplication::sendEvent(receiver, &forwarded);
    forwardingWheel_ = false;
    return true;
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

TPictureBox* TForm1::ShopPictureOf(TCar car) const { return this->*ShopOf(car).box; }

QLabel* TForm1::PriceLabelOf(TCar car) const { return this->*ShopOf(car).priceLabel; }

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
    box.exec();
}

void TForm1::ShowInGarage(TGarageSlot slot, TCar car) {
    TPictureBox* garage = slot == TGarageSlot::UpperSlot ? Image7 : Image8;
    TPictureBox* shop = ShopPictureOf(car);
    garage->SetPicture(shop->Picture());
    garage->setAccessibleDescription(shop->accessibleName());
    announcer_.Note(garage, shop->accessibleName());
}
