// orrery-sweep: checks the tick frames of a long run of consecutive days without rasterizing them.

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "day_sweep.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnInterrupt(int) {
    stopRequested = 1;
}

bool ParseWhole(const char* text, long long& value) {
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && ptr != text;
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "orrery-sweep: %s\n"
                 "usage: orrery-sweep [FIRST_DAY [COUNT]]\n"
                 "  defaults: 2142483647 (5,000,000 days before the wrap) and 10000000 days\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long long first = 2147483647LL - 5000000;
    long long count = 10000000;
    if (argc > 3) return Usage("too many arguments");
    if ((argc > 1 && !ParseWhole(argv[1], first)) || (argc > 2 && !ParseWhole(argv[2], count))) {
        return Usage("arguments are whole decimal numbers");
    }
    if (first < INT32_MIN || first > INT32_MAX || count < 1) return Usage("value out of range");

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const auto start = std::chrono::steady_clock::now();
    const SweepReport report = SweepDays(static_cast<std::int32_t>(first),
                                         static_cast<std::uint64_t>(count), &stopRequested);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("checked %llu days from %lld to %d in %.1f s: %.0f days per second\n",
                static_cast<unsigned long long>(report.daysChecked), first, report.lastDay, seconds,
                report.daysChecked / (seconds > 0 ? seconds : 1));
    if (!report.fault.empty()) {
        std::printf("FAULT at %s\n", report.fault.c_str());
        return 1;
    }
    if (stopRequested) {
        std::printf("interrupted: stopped after day %d\n", report.lastDay);
        return 130;
    }
    std::printf("all frames sound\n");
    return 0;
}
