#include "ui/window/game_timer.h"

#include <QTimer>

namespace talvar::ui {

namespace {

class QtPlainTimer final : public PlainTimer {
public:
    explicit QtPlainTimer() : timer_(std::make_unique<QTimer>()) {
        timer_->setInterval(1000);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] {
            if (OnTimer) OnTimer();
        });
    }
    ~QtPlainTimer() override {
        timer_->stop();
        timer_->disconnect();
    }
    void SetInterval(int ms) override { timer_->setInterval(ms); }
    int Interval() const override { return timer_->interval(); }
    void SetEnabled(bool enabled) override {
        if (enabled) timer_->start();
        else timer_->stop();
    }
    bool Enabled() const override { return timer_->isActive(); }

private:
    std::unique_ptr<QTimer> timer_;
};

TimerSource* g_source = nullptr;

}  // namespace

std::unique_ptr<PlainTimer> MakePlainTimer() {
    if (g_source) return g_source->Make();
    return std::make_unique<QtPlainTimer>();
}

TimerSource* SetTimerSource(TimerSource* source) {
    TimerSource* old = g_source;
    g_source = source;
    return old;
}

}  // namespace talvar::ui
