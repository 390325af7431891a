#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

// Tells bench/run when the first frame the player would call complete is on
// screen, and when each step on the way there ended. Each program has one,
// made by Qt's application object as it starts up; it watches every event
// from then on. After a paint pass has been flushed (a queued call runs only
// once the repaint is over) it asks `complete` whether everything is drawn.
//
// The steps, in milliseconds since the program's own code began, go to
// stderr as "first-frame-step NAME MS" just before the line
// "first-complete-frame"; nothing is printed earlier, so that the printing
// does not slow what it measures. bench/run names them. On Linux each line
// also gives the CPU time the window's thread (where every step is marked)
// had used by then, from the exec on: "first-frame-step NAME MS CPU_MS",
// after a first line for the program's start, "first-frame-step start 0 CPU_MS".
class TFirstFrameMarker : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    // Made by the start-up function below, inside QApplication's constructor.
    static TFirstFrameMarker& Instance() { return *instance_; }

    // A step of the program's own (the application built, the window built).
    void Mark(const char* step) { MarkAt(step, false); }

    // What must be drawn for the frame to be complete; everything, unless said.
    void SetComplete(std::function<bool()> complete) { complete_ = std::move(complete); }

    // The shop's pictures: their drawing (the decodes they wait for or run)
    // is a step of its own, from the first one's paint to the next paint of
    // anything else once all of them have begun theirs.
    void SetPictures(std::vector<QObject*> pictures) { pictures_ = std::move(pictures); }

    static void Start() {
        instance_ = new TFirstFrameMarker(QCoreApplication::instance());
        instance_->Mark("qt-platform");
        QCoreApplication::instance()->installEventFilter(instance_);
        // Emitted for each font the program adds: the last one counts.
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, instance_,
                         [] { instance_->MarkAt("fonts", true); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::LanguageChange:
                if (watched == QCoreApplication::instance()) Mark("translation");
                break;
            case QEvent::Show:
                // The window's own comes after its children's, just before it is mapped.
                if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) Mark("shown");
                break;
            case QEvent::Expose:
                if (watched->isWindowType()) Mark("exposed");
                break;
            case QEvent::Paint: OnPaint(watched); break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit TFirstFrameMarker(QObject* parent) : QObject(parent) {}

    struct TStep {
        const char* name;
        double ms;
        double cpuMs;  // negative where the system does not tell
    };

    static double ThreadCpuMs() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        timespec used{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) == 0) return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
#endif
        return -1;
    }

    void MarkAt(const char* step, bool again) {
        if (done_) return;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - ProgramStart).count();
        const double cpuMs = ThreadCpuMs();
        for (TStep& seen : steps_) {
            if (std::strcmp(seen.name, step) != 0) continue;
            if (again) seen = {step, ms, cpuMs};
            return;
        }
        steps_.push_back({step, ms, cpuMs});
    }

    void OnPaint(QObject* watched) {
        Mark("painting");
        const bool picture = std::find(pictures_.begin(), pictures_.end(), watched) != pictures_.end();
        if (picture) {
            Mark("pictures");
            if (std::find(painted_.begin(), painted_.end(), watched) == painted_.end()) painted_.push_back(watched);
        } else if (!pictures_.empty() && painted_.size() == pictures_.size()) {
            Mark("pictures-drawn");
        }
        if (done_ || queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(this, [this] { Check(); }, Qt::QueuedConnection);
    }

    void Check() {
        queued_ = false;
        if (done_ || (complete_ && !complete_())) {
            return;
        }
        Mark("frame");
        done_ = true;
        if (ProgramStartCpuMs >= 0) std::fprintf(stderr, "first-frame-step start 0 %.3f\n", ProgramStartCpuMs);
        for (const TStep& step : steps_) {
            if (step.cpuMs < 0)
                std::fprintf(stderr, "first-frame-step %s %.3f\n", step.name, step.ms);
            else
                std::fprintf(stderr, "first-frame-step %s %.3f %.3f\n", step.name, step.ms, step.cpuMs);
        }
        std::fputs("first-complete-frame\n", stderr);
        std::fflush(stderr);
#ifdef DROBI_QUIT_AT_FIRST_FRAME
        // The instruction count stops at the frame, not after the teardown.
        std::fflush(stdout);
        std::_Exit(0);
#endif
    }

    // Taken as the program's own code begins (its static initialisation):
    // what comes before is the loading of the program and its libraries.
    static inline const Clock::time_point ProgramStart = Clock::now();
    static inline const double ProgramStartCpuMs = ThreadCpuMs();
    static inline TFirstFrameMarker* instance_ = nullptr;

    std::vector<TStep> steps_;
    std::function<bool()> complete_;
    std::vector<QObject*> pictures_;
    std::vector<QObject*> painted_;
    bool done_ = false;
    bool queued_ = false;
};

// At the end of QCoreApplication's own set-up, once the platform plugin has
// connected to the display and before the rest of QApplication's set-up.
inline void StartFirstFrameMarker() { TFirstFrameMarker::Start(); }
Q_COREAPP_STARTUP_FUNCTION(StartFirstFrameMarker)
