#include "forms/application.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <exception>
#include <iostream>

#include "forms/form.h"
#include "forms/fpu.h"

TApplication* Application = nullptr;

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
    qt_ = std::make_unique<QApplication>(argc_, argv_);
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
