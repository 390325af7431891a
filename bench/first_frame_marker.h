#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

// Tells bench/run when the first frame the player would call complete is on
// screen. It watches paint events of the given widgets and, after the paint
// pass that drew them has been flushed (a queued call runs only once the
// repaint is over), asks `complete` whether everything is drawn.
class TFirstFrameMarker : public QObject {
public:
    explicit TFirstFrameMarker(std::function<bool()> complete) : complete_(std::move(complete)) {}

    void Watch(QObject* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && !queued_) {
            queued_ = true;
            QMetaObject::invokeMethod(
                this, [this] { Check(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Check() {
        queued_ = false;
        if (done_ || !complete_()) {
            return;
        }
        done_ = true;
        std::fputs("first-complete-frame\n", stderr);
        std::fflush(stderr);
#ifdef DROBI_QUIT_AT_FIRST_FRAME
        // The instruction count stops at the frame, not after the teardown.
        std::fflush(stdout);
        std::_Exit(0);
#endif
    }

    std::function<bool()> complete_;
    bool done_ = false;
    bool queued_ = false;
};
