#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// One of Qt's platforms that the program tries, in order, to open its window on.
struct DisplayAttempt {
    std::string platform;  ///< the entry of Qt's platform list: "wayland", "xcb", "xcb:option"
    std::string display;   ///< what it opens: "the Wayland display 'wayland-0'", "an X display"
    std::string failure;   ///< why it cannot open; set before trying when the reason is certain
};

/// What the choice depends on: the environment, Qt's -platform and -display options (empty when
/// not given) and the compositor's socket.
struct DisplaySettings {
    std::function<std::optional<std::string>(const std::string& name)> environment;
    std::string platformOption;
    std::string displayOption;
    /// Why no compositor serves a client at the socket `path` ("no socket at PATH", ...), or "".
    std::function<std::string(const std::string& path)> socketFailure;
};

/// The platforms to try: -platform, else QT_QPA_PLATFORM, else, as Qt chooses, Wayland then X11
/// in a Wayland session (WAYLAND_DISPLAY set or XDG_SESSION_TYPE=wayland) and X11 elsewhere.
/// An attempt is marked failed in advance where it would fail for certain: X11 without DISPLAY,
/// Wayland without XDG_RUNTIME_DIR or without a compositor that serves the socket, exactly where
/// the Wayland client library looks for it.
std::vector<DisplayAttempt> PlanDisplays(const DisplaySettings& settings);

/// Qt's platform list of the attempts not failed in advance: "wayland;xcb".
std::string PlatformsToTry(const std::vector<DisplayAttempt>& attempts);

/// Marks the attempts that Qt tried and could not start: `missingPlugin(name)` tells whether Qt
/// found no plugin of that name; `shortOfMemory`, that the process had no memory left for a
/// window, which then is why a plugin that Qt found could not open, and why Qt did not find any
/// but the Wayland one, which alone comes in a package apart from Qt's.
void MarkTried(std::vector<DisplayAttempt>& attempts,
               const std::function<bool(const std::string& name)>& missingPlugin,
               bool shortOfMemory = false);

/// Marks the attempt of Qt's platform `platformName`, which started but has no screen to show a
/// window on: Qt tried the attempts before it in vain, and none after it.
void MarkStartedWithoutScreen(std::vector<DisplayAttempt>& attempts,
                              const std::string& platformName);

/// The line for a program that could open no display: "cannot open A (why) or B (why)".
std::string CannotOpenAny(const std::vector<DisplayAttempt>& attempts);
