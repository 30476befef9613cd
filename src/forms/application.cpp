#include "forms/application.h"

#include <unistd.h>

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <system_error>

#include "form_core/timer.h"
#include "forms/accessibility.h"
#include "forms/display_plan.h"
#include "forms/form_window.h"
#include "forms/program_end.h"
#include "forms/program_icon.h"
#include "forms/wayland_probe.h"
#include "forms/wayland_watch.h"
#include "fpu/fpu.h"

TApplication* Application = nullptr;

namespace {

// Qt reports a platform it cannot start (no display) as warnings and then a fatal message, after
// which it aborts. While the application object is made, its messages are held back: on success
// they go on to Qt's handler as they came; on the fatal one the program says in one line what it
// tried to open and why each failed, and exits 1, with no abort and no core file.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
QtMessageHandler qtHandler = nullptr;
bool holdingMessages = false;
std::vector<HeldMessage> heldMessages;
std::vector<DisplayAttempt> displayAttempts;
// The socket of the compositor that answered the probe.
std::string probedSocket;
// What giving the compositor up takes, for a start without Wayland when it fails Qt after all:
// set before its trial starts and never after, since Qt's threads and the watch's read it.
struct WaylandFallback {
    ProgramStart start;
    DisplayAttempt wayland;  // the attempt that the probe let through
};
WaylandFallback waylandFallback;
// From the probe until the compositor shows the main window, the compositor is on trial: it is
// watched, and a connection that breaks starts the program again without Wayland. Qt reports a
// broken connection from its own threads, which read this.
std::atomic<bool> waylandOnTrial = false;
std::optional<WaylandWatch> waylandWatch;

void EndWaylandTrial() {
    waylandOnTrial = false;
    waylandWatch.reset();
}

// Ends the trial once the compositor shows the window it filters the events of.
class ShownOnWayland : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* window, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(window)->isExposed()) {
            EndWaylandTrial();
            deleteLater();
        }
        return false;
    }
};

// Qt's Wayland plugin ends the program when the compositor fails it, and waits for ever on one
// that stops answering; the program starts again without Wayland instead, or says so where it
// cannot.
[[noreturn]] void GiveUpWayland(const WaylandFallback& fallback, const std::string& failure) {
    RestartWithoutWayland(fallback.start, failure);
    PrintDiagnostic(
        CannotOpenAny({{fallback.wayland.platform, fallback.wayland.display, failure}}));
    ::_exit(1);
}

// Whether Qt said that it has no platform plugin of that name.
bool QtLacksPlugin(const std::string& name) {
    const QString missing = QStringLiteral("Could not find the Qt platform plugin \"%1\"")
                                .arg(QString::fromStdString(name));
    return std::any_of(heldMessages.begin(), heldMessages.end(),
                       [&](const HeldMessage& m) { return m.text.startsWith(missing); });
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (!text.contains(QStringLiteral("platform plugin"))) {
            PrintDiagnostic("cannot start: " + text.section(QLatin1Char('\n'), 0, 0).toStdString());
            ::_exit(1);
        }
        MarkTried(displayAttempts, QtLacksPlugin, TooShortOfMemoryForAWindow());
        PrintDiagnostic(CannotOpenAny(displayAttempts));
        ::_exit(1);
    }
    heldMessages.push_back(
        {type, context.file, context.function, context.category, context.line, text});
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (waylandOnTrial) {
        static const QString broke = QStringLiteral("The Wayland connection broke.");
        static const QString fatal =
            QStringLiteral("The Wayland connection experienced a fatal error: ");
        if (text.startsWith(broke)) {
            GiveUpWayland(waylandFallback, "the compositor closed the connection");
        }
        if (text.startsWith(fatal)) {
            GiveUpWayland(waylandFallback,
                          "the connection failed: " + text.mid(fatal.size()).toStdString());
        }
    }
    // A thread that Qt cannot start takes with it the work that Qt gave it: the display's events,
    // or a share of a painting, which Qt then waits for without end.
    static const QString threadFailure = QStringLiteral("QThread::start: Thread creation error");
    if (text.startsWith(threadFailure)) {
        try {
            const std::string line = "cannot go on: Qt could not start a thread" +
                                     text.mid(threadFailure.size()).toStdString();
            EndProgram(line);
        } catch (const std::bad_alloc&) {
            EndProgram("cannot go on: Qt could not start a thread");
        }
    }
    // Qt paints a widget on the window's backing store; without one (its image could not be
    // had) every paint fails, with a dozen warnings each time, and the window stays blank.
    if (text.startsWith(QStringLiteral("QWidget::paintEngine: Should no longer be called"))) {
        EndProgram("not enough memory for the window's picture");
    }
    if (holdingMessages) {
        HoldMessage(type, context, text);
    } else {
        qtHandler(type, context, text);
    }
}

// Where the value of Qt's command-line option `-name` (or `--name`) stands in argv, or 0.
int QtOption(int argc, char** argv, const std::string& name) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-" + name || arg == "--" + name) return i + 1;
    }
    return 0;
}

std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Which platforms to try, read from this process: its environment, Qt's options, its files.
std::vector<DisplayAttempt> PlanThisProcess(int argc, char** argv) {
    const int platform = QtOption(argc, argv, "platform");
    const int display = QtOption(argc, argv, "display");
    const std::string failedBefore = WaylandFailureBefore();
    return PlanDisplays({Environment, platform ? argv[platform] : "", display ? argv[display] : "",
                         [&](const std::string& path) {
                             if (!failedBefore.empty()) return failedBefore;
                             std::string failure = WaylandSocketFailure(path);
                             if (failure.empty()) probedSocket = path;
                             return failure;
                         }});
}

}  // namespace

void PrintDiagnostic(const std::string& message) {
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cerr << "orrery: " << line << std::endl;
}

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {
    Application = this;
}

int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

TApplication::~TApplication() {
    EndWaylandTrial();
    forms_.clear();
    delete report_.data();
    qt_.reset();
    Application = nullptr;
}

void TApplication::Initialize() {
    InitFpu();
    waylandFallback.start = ThisProgramStart(argc_, argv_);
    // The layout is scaled by the form itself from the screen's resolution, in device pixels;
    // Qt's own scaling would multiply a second time.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Only the platforms that may open reach Qt, through the option or the variable that named
    // them; one that would fail for certain is left out, so that it prints nothing.
    displayAttempts = PlanThisProcess(argc_, argv_);
    platforms_ = PlatformsToTry(displayAttempts);
    if (platforms_.empty()) {
        PrintDiagnostic(CannotOpenAny(displayAttempts));
        std::exit(1);
    }
    if (const int option = QtOption(argc_, argv_, "platform")) {
        argv_[option] = platforms_.data();
    } else {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platforms_));
    }
    EndProgramOnEscapedBadAlloc();
    qtHandler = qInstallMessageHandler(OnQtMessage);
    holdingMessages = true;
    if (!probedSocket.empty() && platforms_.starts_with("wayland")) {
        waylandFallback.wayland = *std::find_if(
            displayAttempts.begin(), displayAttempts.end(), [](const DisplayAttempt& attempt) {
                return attempt.platform.starts_with("wayland") && attempt.failure.empty();
            });
        waylandOnTrial = true;
        try {
            waylandWatch.emplace(probedSocket,
                                 [fallback = waylandFallback](const std::string& why) {
                                     GiveUpWayland(fallback, why);
                                 });
        } catch (const std::system_error&) {
            // No thread for the watch: Qt, whose own threads then fail, says so.
        }
    }
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) EndWaylandTrial();
    // A platform with no screen (linuxfb without a framebuffer) starts, but no window can open.
    if (!QGuiApplication::primaryScreen()) {
        MarkStartedWithoutScreen(displayAttempts, QGuiApplication::platformName().toStdString());
        MarkTried(displayAttempts, QtLacksPlugin);
        PrintDiagnostic(CannotOpenAny(displayAttempts));
        ::_exit(1);
    }
    holdingMessages = false;
    for (const HeldMessage& m : heldMessages) {
        qtHandler(m.type,
                  QMessageLogContext(m.file.constData(), m.line, m.function.constData(),
                                     m.category.constData()),
                  m.text);
    }
    heldMessages.clear();
    // The window belongs to the desktop entry of the same name: Qt takes the Wayland app_id from
    // the desktop file name and the X11 window class from the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORRERY_APP_ID));
    QGuiApplication::setApplicationName(QStringLiteral(ORRERY_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());
    InstallAccessibility();
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    auto window = std::make_unique<FormWindow>(*form);
    forms_.push_back({std::move(form), std::move(window)});
}

int TApplication::Run() {
    if (!forms_.empty()) {
        FormWindow& window = *forms_.front().window;
        if (waylandOnTrial) {
            // Before show(), after which the first expose may come at any time; winId() makes the
            // window's handle.
            (void)window.winId();
            window.windowHandle()->installEventFilter(new ShownOnWayland(window.windowHandle()));
        }
        window.show();
    }
    return QApplication::exec();
}

std::chrono::nanoseconds TApplication::Now() const {
    return std::chrono::steady_clock::now().time_since_epoch();
}

void TApplication::WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) {
    const auto found = alarms_.find(&timer);
    if (!wait) {
        if (found == alarms_.end()) return;
        // Later: this may run inside the alarm's own timeout.
        found->second->stop();
        found->second->deleteLater();
        alarms_.erase(found);
        return;
    }
    QTimer* alarm = found != alarms_.end() ? found->second : nullptr;
    if (!alarm) {
        alarm = new QTimer(qt_.get());
        alarm->setSingleShot(true);
        alarm->setTimerType(Qt::PreciseTimer);
        QObject::connect(alarm, &QTimer::timeout, [&timer] { timer.Wake(); });
        alarms_.emplace(&timer, alarm);
    }
    alarm->start(static_cast<int>(std::clamp<std::int64_t>(wait->count(), 0, INT_MAX)));
}

std::string TApplication::DecimalSeparator() const {
    // The separator of the locale the user runs under (LC_NUMERIC, LC_ALL or LANG), whole: a
    // QString, of as many UTF-16 units as it takes.
    return QLocale().decimalPoint().toStdString();
}

TextSize TApplication::MeasureText(const TFont& font, const std::string& text) const {
    return measure_.Measure(font, text);
}

void TApplication::WriteErrorLine(const std::string& message) {
    PrintDiagnostic(message);
}

bool TApplication::OpenReport(const std::string& message) {
    report_ = new QMessageBox(QMessageBox::Critical, QStringLiteral("Orrery"),
                              QString::fromStdString(message), QMessageBox::Ok);
    report_->setWindowModality(Qt::ApplicationModal);
    report_->setAttribute(Qt::WA_DeleteOnClose);
    // Closed by the user (and then deleted) or deleted by anyone: either way it is gone.
    QObject::connect(report_, &QObject::destroyed, [this] { ReportClosed(); });
    report_->show();
    return true;
}

void TApplication::Terminate() {
    QCoreApplication::exit(0);
}
