#pragma once

#include <QWidget>
#include <array>

#include "announcer.h"
#include "fraction_game.h"
#include "game_view.h"
#include "read_only_display.h"

class QLabel;
class QShowEvent;
class QLineEdit;
class TDivisorBoard;
class TLevelBox;
class TPictureBox;
class TPushButton;

// The game's one window. It lays out its controls from the layout table,
// serves as the rules' view, and forwards each event to one rules operation.
class TForm1 : public QWidget, public TGameView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    std::string ReadText(TDisplayField field) const override;
    void WriteText(TDisplayField field, const std::string& text) override;
    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    void ShowMessageBox(const std::string& text) override;
    void ShowInGarage(TGarageSlot slot, TCar car) override;

    // The shop's box that shows the car, and the label under it with its price.
    TPictureBox* ShopPictureOf(TCar car) const;
    QLabel* PriceLabelOf(TCar car) const;

    // What a screen reader was last told of an action's results.
    const TAnnouncer& Announcer() const { return announcer_; }

    TReadOnlyDisplay* Edit1;
    TReadOnlyDisplay* Edit2;
    TReadOnlyDisplay* Edit3;
    TDivisorBoard* StringGrid1;
    QLabel* Label1;
    TPushButton* Button1;
    TLevelBox* ComboBox1;
    QLabel* Label2;
    TPushButton* Button2;
    QLabel* Label3;
    QLabel* Label4;
    TPictureBox* Image1;
    TPictureBox* Image2;
    TPictureBox* Image3;
    TPictureBox* Image4;
    TPictureBox* Image5;
    TPictureBox* Image6;
    TPushButton* Button3;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    TPictureBox* Image7;
    TPictureBox* Image8;
    QLabel* Label11;

    // The handlers, each bound to its control's event when the window is
    // built; the shop's are named in the window's table of cars (ShopCars).
    void StringGrid1SelectCell(int col, int row);
    void Button1Click();
    void Button2Click();
    void Image1DblClick();
    void Image2DblClick();
    void Image3DblClick();
    void Image4DblClick();
    void Image5DblClick();
    void Image6DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void SetUpWindow();
    void SetTabOrder();
    void BindEvents();
    QLineEdit* DisplayOf(TDisplayField field) const;

    TFractionGame fractionGame_;
    TAnnouncer announcer_{this};
    bool shownBefore_ = false;
};
