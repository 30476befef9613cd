#include "forms/display_plan.h"

#include <algorithm>

namespace {

// `text` with control characters shown as '?', so that a message quoting it stays one line.
std::string Printable(std::string text) {
    for (char& c : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative; without the cast they
        // would count as below 0x20 and turn into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

// The plugin's name in a platform list entry "name:option=value".
std::string PluginName(const std::string& entry) {
    // Without a colon, find returns npos and substr keeps the whole entry: "xcb:option" and "xcb"
    // both give "xcb".
    return entry.substr(0, entry.find(':'));
}

// The prefix also takes in longer names such as "wayland-egl".
bool IsWayland(const std::string& name) {
    return name.starts_with("wayland");
}

std::string DefaultPlatforms(const DisplaySettings& settings) {
    const auto waylandDisplay = settings.environment("WAYLAND_DISPLAY");
    // An empty WAYLAND_DISPLAY counts as unset here, and an unset XDG_SESSION_TYPE compares
    // unequal to "wayland".
    const bool waylandSession = (waylandDisplay && !waylandDisplay->empty()) ||
                                settings.environment("XDG_SESSION_TYPE") == "wayland";
    return waylandSession ? "wayland;xcb" : "xcb";
}

// The Wayland client library connects to the socket passed in WAYLAND_SOCKET, else to
// WAYLAND_DISPLAY (wayland-0 if unset) inside XDG_RUNTIME_DIR, or to WAYLAND_DISPLAY itself
// when it is an absolute path. Without XDG_RUNTIME_DIR it writes its own complaint to stderr,
// so that attempt must not reach Qt; nor may a compositor that does not serve the socket, since
// Qt's Wayland plugin then ends the program instead of letting the next platform try.
DisplayAttempt Wayland(const DisplaySettings& settings, const std::string& entry) {
    if (const auto socket = settings.environment("WAYLAND_SOCKET"); socket && !socket->empty()) {
        return {entry, "the Wayland socket passed in WAYLAND_SOCKET", ""};
    }
    const std::string name = settings.environment("WAYLAND_DISPLAY").value_or("wayland-0");
    DisplayAttempt attempt{entry, "the Wayland display '" + Printable(name) + "'", ""};
    std::string path = name;
    if (!name.starts_with('/')) {
        const std::string runtime = settings.environment("XDG_RUNTIME_DIR").value_or("");
        if (runtime.empty()) {
            attempt.failure = "XDG_RUNTIME_DIR is not set";
            return attempt;
        }
        if (!runtime.starts_with('/')) {
            attempt.failure = "XDG_RUNTIME_DIR is not an absolute path";
            return attempt;
        }
        path = runtime + "/" + name;
    }
    attempt.failure = Printable(settings.socketFailure(path));
    return attempt;
}

// The -display option wins over DISPLAY, and an empty value counts as not given. Whether a server
// answers is not tested, so a named display stays open to try.
DisplayAttempt X11(const DisplaySettings& settings, const std::string& entry) {
    std::string display = settings.displayOption;
    if (display.empty()) display = settings.environment("DISPLAY").value_or("");
    if (display.empty()) return {entry, "an X display", "DISPLAY is not set"};
    return {entry, "the X display '" + Printable(display) + "'", ""};
}

}  // namespace

std::vector<DisplayAttempt> PlanDisplays(const DisplaySettings& settings) {
    std::string platforms = settings.platformOption;
    if (platforms.empty()) platforms = settings.environment("QT_QPA_PLATFORM").value_or("");
    if (platforms.empty()) platforms = DefaultPlatforms(settings);

    std::vector<DisplayAttempt> attempts;
    std::size_t start = 0;
    // For "wayland;xcb", `end` is 7 and then 11, and `start` moves from 0 to 8 to 12, which ends
    // the loop. Empty entries, as from a doubled or trailing ';', are skipped.
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string entry = platforms.substr(start, end - start);
        start = end + 1;
        const std::string name = PluginName(entry);
        if (name.empty()) continue;
        if (name == "xcb") {
            attempts.push_back(X11(settings, entry));
        } else if (IsWayland(name)) {
            attempts.push_back(Wayland(settings, entry));
        } else {
            attempts.push_back({entry, "Qt's platform '" + Printable(name) + "'", ""});
        }
    }
    return attempts;
}

// Keeps the order of the plan and the options of each entry; the result is empty when every
// attempt has failed in advance.
std::string PlatformsToTry(const std::vector<DisplayAttempt>& attempts) {
    std::string list;
    for (const DisplayAttempt& attempt : attempts) {
        if (!attempt.failure.empty()) continue;
        list += (list.empty() ? "" : ";") + attempt.platform;
    }
    return list;
}

void MarkTried(std::vector<DisplayAttempt>& attempts,
               const std::function<bool(const std::string& name)>& missingPlugin,
               bool shortOfMemory) {
    for (DisplayAttempt& attempt : attempts) {
        if (!attempt.failure.empty()) continue;
        const std::string name = PluginName(attempt.platform);
        const bool window = name == "xcb" || IsWayland(name);
        // Short of memory, Qt may not read the description of a plugin it has, and say that it
        // has none; the X plugin comes with Qt itself, the Wayland one in a package of its own.
        if (!missingPlugin(name) || (shortOfMemory && !IsWayland(name))) {
            if (shortOfMemory) {
                attempt.failure = "not enough memory";
            } else {
                attempt.failure = window ? "could not connect" : "could not start";
            }
        } else if (IsWayland(name)) {
            attempt.failure = "Qt's Wayland plugin is not installed: package qt6-wayland";
        } else {
            attempt.failure = "Qt has no plugin for it";
        }
    }
}

void MarkStartedWithoutScreen(std::vector<DisplayAttempt>& attempts,
                              const std::string& platformName) {
    const auto started = std::find_if(attempts.begin(), attempts.end(), [&](const auto& attempt) {
        return attempt.failure.empty() && PluginName(attempt.platform) == platformName;
    });
    if (started == attempts.end()) return;
    started->failure = "no screen";
    attempts.erase(started + 1, attempts.end());
}

std::string CannotOpenAny(const std::vector<DisplayAttempt>& attempts) {
    // The plan is empty when the list holds no plugin name, as with ";".
    if (attempts.empty()) return "cannot open a display: no Qt platform is named";
    std::string line = "cannot open ";
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        if (i > 0) line += " or ";
        line += attempts[i].display;
        if (!attempts[i].failure.empty()) line += " (" + attempts[i].failure + ")";
    }
    return line;
}
