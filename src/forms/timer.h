#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>

#include "forms/application.h"

/// Raises OnTimer on the GUI thread every Interval milliseconds while Enabled and Interval is
/// not 0. Every change of either starts a full interval; ticks missed while the loop was busy
/// are dropped, not made up.
class TTimer : public QObject {
public:
    explicit TTimer(QObject* owner);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    std::uint32_t Interval() const { return interval_; }
    /// Any 32-bit number of milliseconds; 0 stops the ticks.
    void SetInterval(std::uint32_t milliseconds);

    /// How long until the next tick, or nothing when no tick is due (disabled or interval 0).
    std::optional<std::chrono::milliseconds> TimeToNextTick() const;

    TNotifyEvent OnTimer;

private:
    using Clock = std::chrono::steady_clock;

    void Restart();
    void Arm(Clock::time_point now);
    void Expired();

    // QTimer counts in int milliseconds, so a long interval runs as a chain of shorter
    // single shots toward a 64-bit deadline.
    QTimer chunk_;
    Clock::time_point deadline_;
    bool enabled_ = true;
    std::uint32_t interval_ = 1000;
};
