#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "form_core/dispatch.h"

class TForm;

/// Raises OnTimer every Interval milliseconds while Enabled and Interval is not 0. Every change
/// of either starts a full interval; ticks that fell due while the program was busy are dropped,
/// not made up. The platform wakes it; the schedule is its own.
class TTimer : public TObject {
public:
    explicit TTimer(TForm& owner);
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    std::uint32_t Interval() const { return interval_; }
    /// Any 32-bit number of milliseconds; 0 stops the ticks.
    void SetInterval(std::uint32_t milliseconds);

    /// How long until the next tick, or nothing when no tick is due (disabled or interval 0).
    std::optional<std::chrono::milliseconds> TimeToNextTick() const;

    /// The platform's wake-up: the tick when one is due, else the rest of a long wait.
    void Wake();

    TNotifyEvent OnTimer;

private:
    void Restart();
    void Arm(std::chrono::nanoseconds now);

    TForm& owner_;
    std::optional<std::chrono::nanoseconds> deadline_;  // set while ticks are due
    bool enabled_ = true;
    std::uint32_t interval_ = 1000;
};
