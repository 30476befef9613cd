// orrery-sweep: checks the tick frames of a long run of consecutive days without rasterizing them.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "fpu/fpu.h"
#include "tools/common/ending_signals.h"
#include "tools/common/integer_argument.h"
#include "tools/common/messages.h"
#include "tools/common/standard_output.h"
#include "tools/sweep/day_sweep.h"

namespace {

// The default run crosses the wrap: 5,000,001 days from 2142483647 to 2147483647, then 4,999,999
// from -2147483648 on.
constexpr long long kDefaultFirst = 2147483647LL - 5000000;
constexpr long long kDefaultCount = 10000000;

// Written by the handler and polled by SweepDays, hence volatile and sig_atomic_t. One value does
// two jobs: non-zero ends the loop, and the number itself goes into the report and the exit
// status.
volatile std::sig_atomic_t stopSignal = 0;

// Only stores the number, because printing is not allowed in a signal handler; main writes the
// report once the loop has ended.
void OnStop(int signal) {
    stopSignal = signal;
}

// Stops the sweep, with its report, on the signals that end a run, except one ignored since the
// program started.
void StopOnSignals() {
    for (const int signal : kEndingSignals) {
        // Installing a handler would undo the ignoring, and a run started under nohup would then
        // end on a hangup.
        if (IgnoredFromStart(signal)) continue;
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
           "arguments, not enough memory or a report that could not be written, 128+N\n"
           "stopped by signal N (130 Ctrl+C).\n";
}

int Refuse(const std::string& problem) {
    return Fail(problem + " (see --help)");
}

// Reads the argument `what` as a whole decimal number from `min` to `max`; on failure sets
// `problem` to a line that says why.
bool ParseArgument(std::string_view text, const char* what, long long min, long long max,
                   long long& value, std::string& problem) {
    const IntegerArgument number = ParseIntegerArgument(text, min, max);
    switch (number.problem) {
        case IntegerArgument::Problem::None:
            value = number.value;
            return true;
        case IntegerArgument::Problem::NotANumber:
            problem = std::string(what) + " must be a whole decimal number, not " + Quoted(text);
            return false;
        case IntegerArgument::Problem::OutOfRange:
            problem = std::string(what) + " " + Quoted(text) +
                      " is out of range: " + std::to_string(min) + " to " + std::to_string(max);
            return false;
    }
    return false;
}

// Makes sure the report reached standard output; a run that went well fails if it did not.
int Finish(int status) {
    return FinishStandardOutput(status, "the report");
}

// The sweep from its arguments on: main has set up what needs no memory.
int Sweep(int argc, char** argv) {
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
        if (arg.starts_with("--")) return Refuse("unknown option " + Quoted(arg));
    }
    if (argc > 3) return Refuse("too many arguments");
    long long first = kDefaultFirst;
    long long count = kDefaultCount;
    std::string problem;
    if ((argc > 1 && !ParseArgument(argv[1], "FIRST_DAY", INT32_MIN, INT32_MAX, first, problem)) ||
        (argc > 2 && !ParseArgument(argv[2], "COUNT", 1, INT64_MAX, count, problem))) {
        return Refuse(problem);
    }

    StopOnSignals();
    const auto start = std::chrono::steady_clock::now();
    const SweepReport report =
        SweepDays(static_cast<std::int32_t>(first), static_cast<std::uint64_t>(count), &stopSignal);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::fputs(DescribeSweep(report, static_cast<std::int32_t>(first), seconds, stopSignal).c_str(),
               stdout);
    if (!report.fault.empty()) return Finish(1);
    if (stopSignal != 0) return Finish(128 + stopSignal);
    return Finish(0);
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramName("orrery-sweep");
    InitFpu();
    try {
        return Sweep(argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory");
    }
}
