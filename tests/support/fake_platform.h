#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form_core/platform.h"
#include "form_core/timer.h"

/// A platform that the test drives: a clock that moves only when told, the timers' wake-ups
/// kept until their time comes, the error reports collected (each one's box closed at once
/// unless the test keeps them open), a separator of its choice, texts measured at a fixed width
/// per character and the end of the program counted.
class FakePlatform : public FormPlatform {
public:
    using Milliseconds = std::chrono::milliseconds;

    std::chrono::nanoseconds Now() const override { return now; }
    void WakeAfter(TTimer& timer, std::optional<Milliseconds> wait) override {
        if (!wait) {
            wakeAt.erase(&timer);
            return;
        }
        wakeAt[&timer] = now + std::min(*wait, longestWait);
    }
    std::string DecimalSeparator() const override { return separator; }
    TextSize MeasureText(const TFont&, const std::string& text) const override {
        const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a UTF-8 continuation
        });
        return {static_cast<int>(characters) * characterWidth, lineHeight};
    }

    /// Moves the clock on by `duration`, waking each timer whose time comes, in time order; a
    /// handler that takes time moves the clock on itself.
    void RunFor(std::chrono::nanoseconds duration) {
        const std::chrono::nanoseconds end = now + duration;
        for (;;) {
            TTimer* next = nullptr;
            std::chrono::nanoseconds at = end;
            for (const auto& [timer, time] : wakeAt) {
                if (time <= at) {
                    next = timer;
                    at = time;
                }
            }
            if (!next) break;
            now = std::max(now, at);
            wakeAt.erase(next);
            next->Wake();
        }
        now = std::max(now, end);
    }

    /// When `timer` is to be woken, or nothing.
    std::optional<std::chrono::nanoseconds> WakeTime(const TTimer& timer) const {
        const auto found = wakeAt.find(const_cast<TTimer*>(&timer));
        if (found == wakeAt.end()) return std::nullopt;
        return found->second;
    }

    std::chrono::nanoseconds now{std::chrono::hours(1)};
    /// The longest single wait the platform keeps, as a toolkit's int milliseconds.
    Milliseconds longestWait = Milliseconds::max();
    std::string separator = ".";
    int characterWidth = 7;
    int lineHeight = 13;
    /// Every error's line, and the boxes opened.
    std::vector<std::string> reports;
    std::vector<std::string> boxes;
    /// Whether a box stays open until the test calls ReportClosed.
    bool keepBoxesOpen = false;
    int terminated = 0;

protected:
    void WriteErrorLine(const std::string& message) override { reports.push_back(message); }
    bool OpenReport(const std::string& message) override {
        boxes.push_back(message);
        return keepBoxesOpen;
    }
    void Terminate() override { ++terminated; }

private:
    std::map<TTimer*, std::chrono::nanoseconds> wakeAt;
};
