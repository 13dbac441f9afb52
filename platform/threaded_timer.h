// The game's timers: a tick every Interval milliseconds, run on the main
// thread.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace talvar::platform {

// Worker priorities that the window design gives each timer. Ticks always run
// on the main thread, so the priority has no effect; it is kept so the
// settings read as designed.
enum class TimerPriority { Idle, Lowest, Lower, Normal, Higher, Highest, TimeCritical };

// A timer that waits Interval milliseconds after each tick has finished and
// then runs OnTimer on the main thread. A tick never starts while the
// previous tick of the same timer is still running, even when that handler
// lets pending events run. An interval of 0 never ticks. Starts disabled.
class ThreadedTimer : public QObject {
public:
    explicit ThreadedTimer(QObject* owner = nullptr, int intervalMs = 1000,
                           TimerPriority priority = TimerPriority::Normal);
    ~ThreadedTimer() override;

    void SetInterval(int ms);
    int Interval() const { return interval_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetPriority(TimerPriority priority) { priority_ = priority; }
    TimerPriority Priority() const { return priority_; }
    // True while OnTimer runs.
    bool InTick() const { return inTick_; }

    std::function<void()> OnTimer;

private:
    void Arm();
    void Tick();

    QTimer* timer_;
    int interval_;
    bool enabled_ = false;
    bool inTick_ = false;
    TimerPriority priority_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace talvar::platform
