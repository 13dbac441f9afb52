#include "platform/threaded_timer.h"

#include <QTimer>

namespace talvar::platform {

ThreadedTimer::ThreadedTimer(QObject* owner, int intervalMs, TimerPriority priority)
    : QObject(owner), timer_(new QTimer(this)), interval_(intervalMs), priority_(priority) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

ThreadedTimer::~ThreadedTimer() {
    *alive_ = false;
}

void ThreadedTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms < 0 ? 0 : ms;
    // A new interval starts a new wait.
    if (enabled_ && !inTick_) Arm();
}

void ThreadedTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled_)
        timer_->stop();
    else if (!inTick_)
        Arm();
}

void ThreadedTimer::Arm() {
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(interval_);
}

void ThreadedTimer::Tick() {
    if (!enabled_ || inTick_) return;
    inTick_ = true;
    const std::shared_ptr<bool> alive = alive_;
    if (OnTimer) OnTimer();
    if (!*alive) return;  // the handler freed the timer's owner
    inTick_ = false;
    // The next wait starts when this tick is over.
    Arm();
}

}  // namespace talvar::platform
