#include "picture_box.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#if QT_CONFIG(thread)
#include <QThread>
#include <QThreadPool>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Which decodes go first, the higher the sooner. A progressive photograph
// comes before the others: it is decoded in passes over a buffer of the
// whole picture (megabytes, where the others need a few rows), so it takes
// longer than its size says, and the buffer is best held early, before the
// window has drawn anything. Then the larger photographs: begun last, the
// longest decode would be the last to end.
int DecodeOrder(const TJpegPicture& picture) {
    const int most = std::numeric_limits<int>::max();
    if (picture.Progressive()) return most;
    return static_cast<int>(std::min<long long>(static_cast<long long>(picture.Width()) * picture.Height(), most - 1));
}

}  // namespace

// A decode begun ahead of the drawing. The pool's decoders and the window's
// thread may both reach for it; the first to claim it runs it, once.
class TAheadDecode {
public:
    TAheadDecode(std::shared_ptr<const TJpegPicture> picture, QSize pixels)
        : pixels_(pixels),
          order_(DecodeOrder(*picture)),
          task_([picture = std::move(picture), pixels] { return picture->Decode(pixels); }),
          result_(task_.get_future().share()) {}

    QSize Pixels() const { return pixels_; }
    int Order() const { return order_; }
    bool Claimed() const { return claimed_.load(); }
    bool Ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

    // Runs the decode unless another thread has claimed it; says whether it ran here.
    bool RunIfUnclaimed() {
        if (claimed_.exchange(true)) return false;
        task_();
        return true;
    }

    // Waits for whoever claimed it; a decode that threw throws here.
    QImage Result() const { return result_.get(); }

private:
    const QSize pixels_;
    const int order_;
    std::atomic<bool> claimed_{false};
    std::packaged_task<QImage()> task_;
    std::shared_future<QImage> result_;
};

namespace {

#if QT_CONFIG(thread)
// One decoder per core but one, and at least one: the window's thread keeps
// a core to show the window and draw the rest, and once it draws the
// pictures it decodes too (see DecodeForDrawing). With a decoder on every
// core, the decoders took the window's thread's core while it showed the
// window, and the first frame came later.
class TDecodePool : public QThreadPool {
public:
    TDecodePool() { setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1)); }
};

QThreadPool& DecodePool() {
    static TDecodePool pool;  // its destructor waits for decodes still running
    return pool;
}
#endif

// The decodes begun ahead that no thread may have claimed yet. Only the
// window's thread reads or changes the list; a decoder only claims.
std::vector<std::weak_ptr<TAheadDecode>>& Unclaimed() {
    static std::vector<std::weak_ptr<TAheadDecode>> decodes;
    return decodes;
}

void ForgetClaimed() {
    std::erase_if(Unclaimed(), [](const auto& weak) {
        const auto decode = weak.lock();
        return !decode || decode->Claimed();
    });
}

// Runs the first in order of the decodes nobody has claimed yet, on the
// calling thread; says whether there was one.
bool RunFirstUnclaimed() {
    for (;;) {
        ForgetClaimed();
        std::shared_ptr<TAheadDecode> first;
        for (const auto& weak : Unclaimed()) {
            auto decode = weak.lock();
            if (decode && (!first || decode->Order() > first->Order())) first = std::move(decode);
        }
        if (!first) return false;
        if (first->RunIfUnclaimed()) return true;
    }
}

}  // namespace

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TPictureBox::SetPicture(std::shared_ptr<const TJpegPicture> picture) {
    picture_ = std::move(picture);
    decoded_ = QImage();
    ahead_ = {};
    decodesBegun_ = 0;
    failedAt_ = QSize();
    update();
}

QSize TPictureBox::DrawnPixels() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void TPictureBox::DecodeAhead() {
    const QSize pixels = DrawnPixels();
    if (!picture_ || !isVisibleTo(window()) || pixels.isEmpty() || decoded_.size() == pixels) return;
    ++decodesBegun_;
    // The decode keeps the photograph alive; one nobody waits for any more
    // (the box emptied or gone) is simply dropped.
    ahead_ = std::make_shared<TAheadDecode>(picture_, pixels);
    ForgetClaimed();
    Unclaimed().push_back(ahead_);
    // A Qt without threads (the web's) has no decoders: the drawing runs
    // every decode itself, in the same order.
#if QT_CONFIG(thread)
    DecodePool().start([decode = ahead_] { decode->RunIfUnclaimed(); }, ahead_->Order());
#endif
}

QImage TPictureBox::DecodeForDrawing(QSize pixels) {
    const std::shared_ptr<TAheadDecode> ahead = std::exchange(ahead_, {});
    if (!ahead || ahead->Pixels() != pixels) {
        ++decodesBegun_;
        return picture_->Decode(pixels);
    }
    // The window's thread does not sit waiting: it runs this decode if no
    // decoder has begun it, or else the decodes still waiting for one.
    bool helping = true;
    while (helping && !ahead->RunIfUnclaimed() && !ahead->Ready()) helping = RunFirstUnclaimed();
    return ahead->Result();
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
            decoded_ = DecodeForDrawing(pixels);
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
