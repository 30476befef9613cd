// Measures the real main window on the X server of DISPLAY: how long from launch to the first
// frame on the screen, and, paused, at the stored 100 ms and at 10 ms, ticks and screen updates
// per second, CPU as a share of one core and the cost of one tick. It drives the window through
// its buttons, as a user would.
// Usage: window_bench [SECONDS_PER_RUNNING_PHASE [SECONDS_PAUSED]]

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "form1/form1.h"
#include "forms/application.h"
#include "forms/form_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds since the kernel started this process (field 22 of /proc/self/stat, in clock ticks).
double SecondsSinceLaunch() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));  // field 3 onwards
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;
    double startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - startTicks / sysconf(_SC_CLK_TCK);
}

// Counts ticks and paints of the paint box, and times each tick from the timer to the moment the
// event loop goes idle after the paint that shows it: by then the backing store has handed the
// frame's pixels to the X server.
class Probe : public QObject {
public:
    Probe(TForm1& form, FormWindow& window) {
        form.Timer1->OnTimer = [this, &form](TObject* sender) {
            ++ticks;
            tickStarted_ = Clock::now();
            tickPending_ = true;
            form.Timer1Timer(sender);
        };
        window.ViewOf(form.P1)->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { LoopIdle(); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++updates;
            painted_ = true;
        }
        return false;
    }

    void Reset() {
        ticks = 0;
        updates = 0;
        tickCosts.clear();
    }

    int ticks = 0;
    int updates = 0;
    std::vector<double> tickCosts;  // milliseconds
    double firstFrameAfterLaunch = -1;

private:
    void LoopIdle() {
        if (!painted_) return;
        painted_ = false;
        if (firstFrameAfterLaunch < 0) firstFrameAfterLaunch = SecondsSinceLaunch();
        if (tickPending_) {
            tickCosts.push_back(Milliseconds(Clock::now() - tickStarted_).count());
            tickPending_ = false;
        }
    }

    Clock::time_point tickStarted_;
    bool tickPending_ = false;
    bool painted_ = false;
};

void RunLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

void Measure(const char* phase, Probe& probe, const TForm1& form, double seconds) {
    probe.Reset();
    const double cpuBefore = CpuSeconds();
    const Clock::time_point before = Clock::now();
    RunLoopFor(seconds);
    const double elapsed = std::chrono::duration<double>(Clock::now() - before).count();
    const double cpu = CpuSeconds() - cpuBefore;
    std::printf("%-16s %6.0f s %9.1f %11.1f %8.2f %% %9.1f ms %12.3f %12.3f   %s\n", phase, elapsed,
                probe.ticks / elapsed, probe.updates / elapsed, 100 * cpu / elapsed, cpu * 1000,
                Percentile(probe.tickCosts, 0.5), Percentile(probe.tickCosts, 0.95),
                form.Timer1->TimeToNextTick() ? "yes" : "no");
}

}  // namespace

int main(int argc, char* argv[]) {
    const double running = argc > 1 ? std::stod(argv[1]) : 10;
    const double paused = argc > 2 ? std::stod(argv[2]) : 60;

    TApplication application(argc, argv);
    Application->Initialize();
    TForm1 form(application, ScreenPixelsPerInch());
    FormWindow window(form);
    const auto click = [&](const TControl* button) {
        static_cast<QPushButton*>(window.ViewOf(button))->click();
    };
    Probe probe(form, window);
    window.show();
    while (probe.firstFrameAfterLaunch < 0) RunLoopFor(0.01);
    std::printf("launch to first frame on the screen: %.0f ms (10 ms resolution)\n\n",
                probe.firstFrameAfterLaunch * 1000);
    RunLoopFor(1);  // let the window manager settle

    std::printf("%-16s %8s %9s %11s %10s %12s %12s %12s   %s\n", "phase", "length", "ticks/s",
                "updates/s", "CPU", "CPU time", "tick p50 ms", "tick p95 ms", "timer armed");
    Measure("paused", probe, form, paused);
    click(form.BitBtn2);  // "Старт"
    Measure("running 100 ms", probe, form, running);
    for (int i = 0; i < 9; ++i) click(form.Button1);  // "Быстрее": 100 -> 10 ms
    Measure("running 10 ms", probe, form, running);
    click(form.BitBtn1);  // "Пауза"
    return 0;
}
