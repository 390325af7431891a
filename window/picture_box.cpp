#include "picture_box.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <future>
#include <utility>

namespace {

// The decoders that work ahead. One core stays with the thread that builds
// and shows the window: six decodes taking turns with it would hold up the
// very frame they are meant to be ready for.
class TDecodePool : public QThreadPool {
public:
    TDecodePool() { setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1)); }
};

QThreadPool& DecodePool() {
    static TDecodePool pool;  // its destructor waits for decodes still running
    return pool;
}

}  // namespace

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TPictureBox::SetPicture(std::shared_ptr<const TJpegPicture> picture) {
    picture_ = std::move(picture);
    decoded_ = QImage();
    ahead_ = {};
    failedAt_ = QSize();
    update();
}

QSize TPictureBox::DrawnPixels() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void TPictureBox::DecodeAhead() {
    const QSize pixels = DrawnPixels();
    if (!picture_ || !isVisibleTo(window()) || pixels.isEmpty() || decoded_.size() == pixels) return;
    aheadSize_ = pixels;
    // The task keeps the photograph alive; a result nobody waits for any more
    // (the box emptied or gone) is simply dropped.
    auto task = std::make_shared<std::packaged_task<QImage()>>(
        [picture = picture_, pixels] { return picture->Decode(pixels); });
    ahead_ = task->get_future().share();
    DecodePool().start([task] { (*task)(); });
}

bool TPictureBox::HasDblClick() const { return isSignalConnected(QMetaMethod::fromSignal(&TPictureBox::DblClick)); }

void TPictureBox::paintEvent(QPaintEvent*) {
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

void TPictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
