#pragma once

#include <functional>

class FormPlatform;

/// A component of a form: the sender of its events.
class TObject {
public:
    virtual ~TObject() = default;
};

/// An event handler: called with the component that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// Calls `handler`, if one is set, under the standard error report: the FPU's fault flags are
/// cleared first and checked after; an exception or a fault goes to `platform`'s report, and the
/// program goes on in the state that the handler had reached.
void RaiseEvent(FormPlatform& platform, const TNotifyEvent& handler, TObject* sender);
