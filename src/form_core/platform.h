#pragma once

#include <chrono>
#include <optional>
#include <string>

class TTimer;

/// What the form core asks of the toolkit beneath it: the time, a timer's wake-up, the standard
/// error report and the user's decimal separator. The desktop's Qt application and the page each
/// provide one; the tests a fake one that they drive.
class FormPlatform {
public:
    virtual ~FormPlatform() = default;

    /// A monotonic clock, from any fixed start.
    virtual std::chrono::nanoseconds Now() const = 0;
    /// Calls `timer.Wake()` once `wait` has passed, in place of the timer's earlier request;
    /// nothing: no call at all. A toolkit that cannot wait that long may call it earlier.
    virtual void WakeAfter(TTimer& timer, std::optional<std::chrono::milliseconds> wait) = 0;
    /// The standard error report of an error that a handler raised.
    virtual void ShowException(const std::string& message) = 0;
    /// The decimal separator of the user's locale, UTF-8.
    virtual std::string DecimalSeparator() const = 0;
};
