#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "jpeg_picture.h"

class QMouseEvent;
class QPaintEvent;
class TAheadDecode;  // a decode begun before the drawing (picture_box.cpp)

// A photograph stretched over the whole box, proportions not kept. The
// photograph is decoded only when first drawn, at the pixels it is drawn at,
// and kept until the box changes size or screen.
class TPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit TPictureBox(QWidget* parent = nullptr);

    // Null empties the box: it then shows the window behind it.
    void SetPicture(std::shared_ptr<const TJpegPicture> picture);
    std::shared_ptr<const TJpegPicture> Picture() const { return picture_; }

    // In device pixels; QSize() until the picture is first drawn.
    QSize DecodedSize() const { return decoded_.isNull() ? QSize() : decoded_.size(); }

    // The decodes of its present picture this box has begun, ahead or while
    // drawing: none before anything asks for it, one for each size it is
    // drawn at.
    int DecodesBegun() const { return decodesBegun_; }

    // Starts decoding at the box's present size on the decoders, one per
    // core, also while the window is still being shown; the first drawing
    // then takes that decode instead of making its own. A box hidden on its
    // own is left alone: it may never be drawn.
    void DecodeAhead();

    // Whether a double-click does anything here; only then is it offered to
    // assistive programs as an action.
    bool HasDblClick() const;

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QSize DrawnPixels() const;
    QImage DecodeForDrawing(QSize pixels);

    std::shared_ptr<const TJpegPicture> picture_;
    QImage decoded_;
    std::shared_ptr<TAheadDecode> ahead_;
    int decodesBegun_ = 0;
    QSize failedAt_;  // a decode that threw is not tried again at the same size
};
