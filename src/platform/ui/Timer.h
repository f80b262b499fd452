#pragma once

#include <QObject>
#include <vector>

class QTimer;

namespace ui {

class ClockScript;

// A repeating timer of a window (a poll, a blink): a QTimer, unless it was made while a
// ClockScript is active. Such a timer never ticks by itself; the script's clock fires it, so a
// test drives timed behaviour without waiting and without the real clock's timing.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs, QObject* parent = nullptr);
    ~Timer() override;

    int interval() const { return interval_; }
    bool isActive() const;
    // Starts the timer, or starts it again when it runs: the next tick is one interval away.
    void start();
    void stop();

signals:
    void timeout();

private:
    friend class ClockScript;
    int interval_;
    QTimer* timer_ = nullptr;        // the real timer; null under a script
    ClockScript* script_ = nullptr;  // the script whose clock drives this timer
    bool active_ = false;
    qint64 due_ = 0;                 // the script's time of the next tick
};

// Test scripting: timers made while a script is active run on its clock, which stands still
// until advance() moves it.
class ClockScript {
public:
    ClockScript();
    ~ClockScript();
    ClockScript(const ClockScript&) = delete;
    ClockScript& operator=(const ClockScript&) = delete;

    // Moves the clock on by ms, firing every tick that falls due on the way, earliest first
    // (timers due at one moment in the order they were made). A tick may start or stop timers;
    // a timer started during a tick first fires one interval later.
    void advance(qint64 ms);
    qint64 now() const { return now_; }

private:
    friend class Timer;
    Timer* nextDue(qint64 until) const;

    std::vector<Timer*> timers_;
    qint64 now_ = 0;
    ClockScript* previous_;
};

}  // namespace ui
