/*
 * Provides a window timer that either wraps a QTimer or, when made while a ClockScript is active,
 * registers with that script and ticks only when advance() fires it. Scripts nest: each remembers
 * the script active before it and restores it when destroyed.
 */
#include "platform/ui/Timer.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace ui {

namespace {
ClockScript* activeScript = nullptr;
}

Timer::Timer(int intervalMs, QObject* parent)
    : QObject(parent), interval_(intervalMs), script_(activeScript) {
    if (script_) {
        script_->timers_.push_back(this);
        return;
    }
    timer_ = new QTimer(this);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, &Timer::timeout);
}

Timer::~Timer() {
    if (script_)
        std::erase(script_->timers_, this);
}

bool Timer::isActive() const { return timer_ ? timer_->isActive() : active_; }

void Timer::start() {
    if (timer_) {
        timer_->start();
        return;
    }
    active_ = true;
    if (script_)
        due_ = script_->now_ + interval_;
}

void Timer::stop() {
    if (timer_)
        timer_->stop();
    active_ = false;
}

ClockScript::ClockScript() : previous_(activeScript) { activeScript = this; }

ClockScript::~ClockScript() {
    // Timers that outlive the script stay still.
    for (Timer* timer : timers_)
        timer->script_ = nullptr;
    activeScript = previous_;
}

Timer* ClockScript::nextDue(qint64 until) const {
    Timer* next = nullptr;
    for (Timer* timer : timers_)
        if (timer->active_ && timer->due_ <= until && (!next || timer->due_ < next->due_))
            next = timer;
    return next;
}

void ClockScript::advance(qint64 ms) {
    const qint64 until = now_ + ms;
    while (Timer* timer = nextDue(until)) {
        now_ = timer->due_;
        // Moves on by at least 1 ms, so a zero-interval timer is not found due again at the same
        // moment forever.
        timer->due_ += std::max(timer->interval_, 1);
        emit timer->timeout();
    }
    now_ = until;
}

}  // namespace ui
