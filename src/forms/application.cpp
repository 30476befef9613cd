#include "forms/application.h"

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "forms/form.h"
#include "fpu/fpu.h"

TApplication* Application = nullptr;

namespace {

// Qt reports a platform it cannot start (no display) as warnings and then a fatal message, after
// which it aborts. While the application object is made, its messages are held back: on success
// they go on to Qt's handler as they came; on the fatal one the program says in one line which
// display it could not open and exits 1, with no abort and no core file.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
std::vector<HeldMessage> heldMessages;
std::string cannotStart;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string line =
            text.contains(QStringLiteral("platform plugin"))
                ? cannotStart
                : "cannot start: " + text.section(QLatin1Char('\n'), 0, 0).toStdString();
        PrintDiagnostic(line);
        ::_exit(1);
    }
    heldMessages.push_back(
        {type, context.file, context.function, context.category, context.line, text});
}

// `text` with control characters shown as '?', so that the message stays one line.
std::string Printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of Qt's command-line option `-name` (or `--name`), or `fallback`.
std::string QtOption(int argc, char** argv, const std::string& name, const std::string& fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-" + name || arg == "--" + name) return argv[i + 1];
    }
    return fallback;
}

// What the platform plugins that Qt will try were to open: "the X display ':1'".
std::string DisplaysToOpen(int argc, char** argv) {
    std::string platforms = QtOption(argc, argv, "platform", Environment("QT_QPA_PLATFORM"));
    if (platforms.empty())
        platforms = Environment("XDG_SESSION_TYPE") == "wayland" ? "wayland" : "xcb";
    std::string described;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string entry = platforms.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));
        start = end + 1;
        if (name.empty()) continue;
        std::string display;
        if (name == "xcb") {
            const std::string x = QtOption(argc, argv, "display", Environment("DISPLAY"));
            display = x.empty() ? "an X display (DISPLAY is not set)" : "the X display '" + x + "'";
        } else if (name.starts_with("wayland")) {
            const std::string w = Environment("WAYLAND_DISPLAY");
            display = "the Wayland display '" + (w.empty() ? std::string("wayland-0") : w) + "'";
        } else {
            display = "Qt's platform '" + name + "'";
        }
        described += (described.empty() ? "" : " or ") + display;
    }
    return Printable(described);
}

}  // namespace

void RaiseEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    // Nothing may escape into Qt's event dispatch, which is not exception safe.
    try {
        ClearFpuFaults();
        handler(sender);
        CheckFpuFaults();
    } catch (const std::exception& error) {
        Application->ShowException(error.what());
    } catch (...) {
        Application->ShowException("Unknown exception");
    }
}

void PrintDiagnostic(const std::string& message) {
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cerr << "orrery: " << line << std::endl;
}

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    delete report_.data();
    qt_.reset();
    Application = nullptr;
}

void TApplication::Initialize() {
    InitFpu();
    // The layout is scaled by the form itself from the screen's resolution, in device pixels;
    // Qt's own scaling would multiply a second time.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    cannotStart = "cannot open " + DisplaysToOpen(argc_, argv_);
    const QtMessageHandler qtHandler = qInstallMessageHandler(HoldMessage);
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage& m : heldMessages) {
        qtHandler(m.type,
                  QMessageLogContext(m.file.constData(), m.line, m.function.constData(),
                                     m.category.constData()),
                  m.text);
    }
    heldMessages.clear();
}

void TApplication::Adopt(TForm* form) {
    forms_.emplace_back(form);
}

int TApplication::Run() {
    if (TForm* main = MainForm()) main->show();
    return QApplication::exec();
}

void TApplication::ShowException(const std::string& message) {
    PrintDiagnostic(message);
    if (report_) return;
    report_ = new QMessageBox(QMessageBox::Critical, QStringLiteral("Orrery"),
                              QString::fromStdString(message), QMessageBox::Ok);
    report_->setWindowModality(Qt::ApplicationModal);
    report_->setAttribute(Qt::WA_DeleteOnClose);
    // Shown without a nested loop: the handler that failed returns and the loop goes on.
    report_->show();
}
