#include "form_core/timer.h"

#include <algorithm>

#include "form_core/form.h"
#include "form_core/platform.h"

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TTimer::TTimer(TForm& owner) : owner_(owner) {
    Restart();
}

TTimer::~TTimer() {
    owner_.Platform().WakeAfter(*this, std::nullopt);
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
    if (!deadline_) return std::nullopt;
    const nanoseconds left = *deadline_ - owner_.Platform().Now();
    return std::max(milliseconds(0), std::chrono::ceil<milliseconds>(left));
}

void TTimer::Restart() {
    if (!enabled_ || interval_ == 0) {
        deadline_.reset();
        owner_.Platform().WakeAfter(*this, std::nullopt);
        return;
    }
    const nanoseconds now = owner_.Platform().Now();
    deadline_ = now + milliseconds(interval_);
    Arm(now);
}

void TTimer::Arm(nanoseconds now) {
    owner_.Platform().WakeAfter(*this, std::chrono::ceil<milliseconds>(*deadline_ - now));
}

void TTimer::Wake() {
    if (!deadline_) return;
    const nanoseconds now = owner_.Platform().Now();
    if (now < *deadline_) {
        Arm(now);  // the platform waited less than the whole of a long interval
        return;
    }
    // The next tick is the first one of the schedule still ahead: keeping to the schedule holds
    // the rate at one tick per interval, and skipping what fell due while the program was busy
    // gives no burst afterwards.
    const nanoseconds period = milliseconds(interval_);
    *deadline_ += period * ((now - *deadline_) / period + 1);
    Arm(now);
    RaiseEvent(owner_.Platform(), OnTimer, this);
}
