#include "form_core/dispatch.h"

#include <exception>

#include "form_core/platform.h"
#include "fpu/fpu.h"

void RaiseEvent(FormPlatform& platform, const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    // Nothing may escape into the toolkit's event dispatch, which is not exception safe.
    try {
        ClearFpuFaults();
        handler(sender);
        CheckFpuFaults();
    } catch (const std::exception& error) {
        platform.ShowException(error.what());
    } catch (...) {
        platform.ShowException("Unknown exception");
    }
}
