// orrery-sweep: checks the tick frames of a long run of consecutive days without rasterizing them.

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "day_sweep.h"
#include "fpu/fpu.h"
#include "render_options.h"
#include "standard_output.h"

namespace {

// The default run starts at 2147483647 - 5000000 = 2142483647 and lasts 10000000 days, so it
// crosses the 32-bit wrap about halfway. Help() spells out both defaults as text, so change them
// together.
constexpr long long kDefaultFirst = 2147483647LL - 5000000;
constexpr long long kDefaultCount = 10000000;
constexpr int kRefused = 2;

// Zero means no signal yet. The type is one that a handler may write safely, and SweepDays gets
// its address so that it can see a stop while it runs.
volatile std::sig_atomic_t stopSignal = 0;

// Only records the number, since little else is allowed inside a signal handler; main does the
// reporting afterwards. A later signal overwrites an earlier one.
void OnStop(int signal) {
    stopSignal = signal;
}

// Stops the sweep on SIGINT, SIGTERM and SIGHUP, except one ignored when the program started
// (nohup, a background job).
void StopOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // The null second argument makes this call a pure query, so an ignored signal is left
        // exactly as it was found.
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnStop;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

std::string Help() {
    return "Usage: orrery-sweep [FIRST_DAY [COUNT]]\n"
           "Draws the tick frames of COUNT consecutive days from FIRST_DAY into a checking\n"
           "canvas (nothing is rasterized) and checks every shape of every frame, the day\n"
           "counter after it and the floating-point flags. Days wrap at the 32-bit limits.\n"
           "\n"
           "  FIRST_DAY  a whole number from -2147483648 to 2147483647\n"
           "             (default 2142483647: 5,000,000 days before the wrap)\n"
           "  COUNT      a whole number from 1 to 9223372036854775807 (default 10000000)\n"
           "  --help     this text\n"
           "  --version  the version\n"
           "\n"
           "Exit status: 0 every frame sound, 1 a fault (the report says where), 2 refused\n"
           "arguments or a report that could not be written, 128+N stopped by signal N\n"
           "(130 Ctrl+C).\n";
}

int Refuse(const std::string& problem) {
    std::fprintf(stderr, "orrery-sweep: %s (see --help)\n", problem.c_str());
    return kRefused;
}

// Makes sure the report reached standard output; a run that went well fails if it did not.
int Finish(int status) {
    if (const std::string error = CloseStandardOutput(); !error.empty()) {
        std::fprintf(stderr, "orrery-sweep: cannot write the report to standard output: %s\n",
                     error.c_str());
        // Only a 0 turns into 2: a fault (1) or a stop (such as 130) keeps its own status even if
        // the report is lost.
        return status == 0 ? kRefused : status;
    }
    return status;
}

// Reads the argument `what` as a whole decimal number from `min` to `max`; on failure sets
// `problem` to a line that says why.
bool ParseWhole(std::string_view text, const char* what, long long min, long long max,
                long long& value, std::string& problem) {
    // from_chars takes a leading '-' but no '+' or spaces, and ignores the locale. It stops at the
    // first character that doesn't fit, so "12x" leaves ptr short of the end and is refused below.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ptr != text.data() + text.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        problem = std::string(what) + " must be a whole decimal number, not " + Quoted(text);
        return false;
    }
    // A number too large for long long still has all its digits consumed, so it passes the check
    // above and is reported here as out of range, not as malformed.
    if (ec == std::errc::result_out_of_range || value < min || value > max) {
        problem = std::string(what) + " " + Quoted(text) +
                  " is out of range: " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    InitFpu();
    // Options are looked for in every argument before any number is parsed, so "abc --help" prints
    // the help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(Help().c_str(), stdout);
            return Finish(0);
        }
        if (arg == "--version") {
            std::fputs("orrery-sweep " ORRERY_VERSION "\n", stdout);
            return Finish(0);
        }
        // Only a double dash marks an option; a negative day such as -5 goes on to ParseWhole.
        if (arg.starts_with("--")) return Refuse("unknown option " + Quoted(arg));
    }
    if (argc > 3) return Refuse("too many arguments");
    long long first = kDefaultFirst;
    long long count = kDefaultCount;
    std::string problem;
    // Arguments left out keep their defaults. The limits given here are what make the narrowing
    // casts in the SweepDays call lossless.
    if ((argc > 1 && !ParseWhole(argv[1], "FIRST_DAY", INT32_MIN, INT32_MAX, first, problem)) ||
        (argc > 2 && !ParseWhole(argv[2], "COUNT", 1, INT64_MAX, count, problem))) {
        return Refuse(problem);
    }

    StopOnSignals();
    const auto start = std::chrono::steady_clock::now();
    const SweepReport report =
        SweepDays(static_cast<std::int32_t>(first), static_cast<std::uint64_t>(count), &stopSignal);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Printed before the status is chosen, so a faulty or interrupted sweep still gets its report.
    std::fputs(DescribeSweep(report, static_cast<std::int32_t>(first), seconds, stopSignal).c_str(),
               stdout);
    // A fault outranks a stop: the status is 1 even if a signal also arrived.
    if (!report.fault.empty()) return Finish(1);
    if (stopSignal != 0) return Finish(128 + stopSignal);
    return Finish(0);
}
