#pragma once

#include <csignal>
#include <cstdint>
#include <string>

/// What a sweep over consecutive days found.
struct SweepReport {
    std::uint64_t daysChecked = 0;
    std::int32_t lastDay = 0;  ///< the last day checked
    std::string fault;         ///< empty, or what was wrong with the first bad frame
};

/// Draws the tick frames of `count` consecutive days from `first` (wrapping at the 32-bit limit)
/// into a checking canvas: 1 rectangle and 379 ellipses, each a square of its row's disc size,
/// DayCount at the frame's day afterwards, and no invalid-operation, division-by-zero or overflow
/// flag raised. Stops at the first fault, or early when `*stop` becomes non-zero.
SweepReport SweepDays(std::int32_t first, std::uint64_t count,
                      const volatile std::sig_atomic_t* stop);

/// The report orrery-sweep prints of a sweep from `first` that took `seconds`: the days checked,
/// then on a line of its own the fault, the signal `stopSignal` that stopped it (0 if none), or
/// that every frame is sound.
std::string DescribeSweep(const SweepReport& report, std::int32_t first, double seconds,
                          int stopSignal);
