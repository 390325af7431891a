#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>


TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TPictureBox::SetPicture(std::shared_ptr<const TJpegPicture> picture)
{
    picture_ = std::move(picture);
    decoded_ = QImage();
    ahead_ = {};
    failedAt_ = QSize();
    update();
}

QSize TPictureBox::DrawnPixels() const {
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void TPictureBox::DecodeAhead()
{
    const QSize pixels = DrawnPixels();
    if (!picture_ || !isVisible() || pixels.isEmpty() || decoded_.size() == pixels) return;
    aheadSize_ = pixels;
    ahead_ = std::async(std::launch::async, [picture = picture_, pixels] { return picture->Decode(pixels); }).share();
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    if (!picture_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = DrawnPixels();
    if (pixels.isEmpty()) {
        return;
    }
    if (decoded_.size() != pixels && failedAt_ != pixels) {
        // Exceptions must not cross Qt's event loop; a damaged built-in
        // photograph is caught by the tests of the pictures, here it only
        // leaves the box empty (the game logs nothing).
        try {
            const bool decodedAhead = ahead_.valid() && aheadSize_ == pixels;
            decoded_ = decodedAhead ? ahead_.get() : picture_->Decode(pixels);
            ahead_ = {};
            decoded_.setDevicePixelRatio(ratio);
        } catch (...) {
            decoded_ = QImage();
            failedAt_ = pixels;
        }
    }
    if (decoded_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(rect(), decoded_);
}

void TPictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
