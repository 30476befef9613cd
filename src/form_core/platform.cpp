#include "form_core/platform.h"

void FormPlatform::ShowException(const std::string& message) {
    WriteErrorLine(message);
    if (reportOpen_) return;
    // Open before the call: a box that is modal runs the ticks in its own loop, and a tick that
    // fails meanwhile must not ask for a second one.
    reportOpen_ = true;
    reportOpen_ = OpenReport(message);
}
