#include "forms/timer.h"

#include <algorithm>
#include <limits>

using std::chrono::milliseconds;

TTimer::TTimer(QObject* owner) : QObject(owner) {
    chunk_.setSingleShot(true);
    chunk_.setTimerType(Qt::PreciseTimer);
    connect(&chunk_, &QTimer::timeout, this, [this] { Expired(); });
    Restart();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    Restart();
}

std::optional<milliseconds> TTimer::TimeToNextTick() const {
    if (!chunk_.isActive()) return std::nullopt;
    return std::max(milliseconds(0), std::chrono::ceil<milliseconds>(deadline_ - Clock::now()));
}

void TTimer::Restart() {
    chunk_.stop();
    if (!enabled_ || interval_ == 0) return;
    const Clock::time_point now = Clock::now();
    deadline_ = now + milliseconds(interval_);
    Arm(now);
}

void TTimer::Arm(Clock::time_point now) {
    const auto left = std::chrono::ceil<milliseconds>(deadline_ - now).count();
    chunk_.start(
        static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max())));
}

void TTimer::Expired() {
    const Clock::time_point now = Clock::now();
    if (now < deadline_) {
        Arm(now);  // one chunk of a long interval has run out
        return;
    }
    // The next tick is the first one of the schedule still ahead: keeping to the schedule holds
    // the rate at one tick per interval, and skipping what fell due while the loop was busy
    // gives no burst afterwards.
    const auto period = milliseconds(interval_);
    deadline_ += period * ((now - deadline_) / period + 1);
    Arm(now);
    RaiseEvent(OnTimer, this);
}
