#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

#include "exception.h"

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TPictureBox::SetPicture(std::shared_ptr<const TJpegPicture> picture)
{
    picture_ = std::move(picture);
    decoded_ = QImage();
    failedAt_ = QSize();
    update();
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    if (!picture_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty()) {
        return;
    }
    if (decoded_.size() != pixels && failedAt_ != pixels) {
        // Exceptions must not cross Qt's event loop; a damaged built-in
        // photograph is caught by the tests of the pictures, here it only
        // leaves the box empty (the game logs nothing).
        try {
            decoded_ = picture_->Decode(pixels);
            decoded_.setDevicePixelRatio(ratio);
        } catch (const Exception&) {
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
