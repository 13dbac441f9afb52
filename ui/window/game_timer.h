// The plain window timer of the small dialogs (the self-closing announcement
// counts its ticks with one). Tests replace the clock so that they can step
// time by hand.
#pragma once

#include <functional>
#include <memory>

namespace talvar::ui {

class PlainTimer {
public:
    virtual ~PlainTimer() = default;
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    std::function<void()> OnTimer;
};

// A window timer (1000 ms, disabled), or one of the installed clock's.
std::unique_ptr<PlainTimer> MakePlainTimer();

// A source of timers that a test can put in place of the window's own.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual std::unique_ptr<PlainTimer> Make() = 0;
};
// Installs a source (nullptr: the window's timers again); returns the old one.
TimerSource* SetTimerSource(TimerSource* source);

}  // namespace talvar::ui
