/*
 * Checks how the displays to open are planned and how the one-line failure message is worded,
 * without a real display or Qt started. PlanDisplays turns an environment, two options and a
 * socket check into an ordered list of attempts, and PlatformsToTry reduces that list to the
 * string for Qt. MarkTried or MarkStartedWithoutScreen then write outcomes into the same list,
 * which CannotOpenAny joins into the message. The parameterised cases run that whole path, while
 * the DisplayFailure tests start from hand-written attempts to reach outcomes the plan alone does
 * not give.
 */
#include "forms/display_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// One session to plan for, with both results expected from it: the platforms before anything is
// tried, and the message after all of them failed.
struct PlanCase {
    const char* name;
    // A variable missing from this map counts as not set.
    std::map<std::string, std::string> environment;
    std::string platformOption;  // -platform
    std::string displayOption;   // -display
    // Joined by ';' in the order of trying, with a platform's arguments kept, as in
    // "offscreen;xcb:nomitshm".
    std::string platforms;       // what Qt is given to try
    // Also names displays that were left out of `platforms`, each with its own reason.
    std::string line;            // the line if nothing opens
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in PlanCase's namespace;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.name;
}

// Compositors serve these sockets; one closes every connection; nothing else is a socket.
const std::set<std::string> kSockets = {"/run/user/1000/wayland-0", "/run/user/1000/wayland-1",
                                        "/tmp/compositor"};
const std::string kClosing = "/run/user/1000/closing";

// Stands in for the real socket check, so the cases need no compositor. The text it returns ends
// up in the message's parentheses: WAYLAND_DISPLAY "gone" under /run/user/1000 gives "no socket at
// /run/user/1000/gone".
std::string SocketFailure(const std::string& path) {
    // kClosing is not in kSockets, so without this test it would be reported as a missing socket.
    if (path == kClosing) return "the compositor closed the connection";
    return kSockets.contains(path) ? "" : "no socket at " + path;
}

std::vector<DisplayAttempt> Plan(const PlanCase& c) {
    // Answers from the case's map rather than the process's environment; nullopt keeps an unset
    // variable distinct from one set to an empty value.
    return PlanDisplays({[&](const std::string& name) -> std::optional<std::string> {
                             const auto found = c.environment.find(name);
                             if (found == c.environment.end()) return std::nullopt;
                             return found->second;
                         },
                         c.platformOption, c.displayOption, SocketFailure});
}

class DisplayPlan : public ::testing::TestWithParam<PlanCase> {};

}  // namespace

TEST_P(DisplayPlan, TriesWhatQtWouldAndLeavesOutWhatCannotOpen) {
    const PlanCase& c = GetParam();
    std::vector<DisplayAttempt> attempts = Plan(c);
    // Asked before MarkTried changes the list, as Qt needs the platforms before any has been
    // tried.
    EXPECT_EQ(PlatformsToTry(attempts), c.platforms);
    // False means that no plugin is missing, so attempts still without a reason get "could not
    // connect", or "could not start" for a platform such as offscreen. Reasons found while
    // planning stay.
    MarkTried(attempts, [](const std::string&) { return false; });
    EXPECT_EQ(CannotOpenAny(attempts), c.line);
}

// The case names hold spaces, which test names may not, so no name generator is given and the
// tests are numbered.
INSTANTIATE_TEST_SUITE_P(
    , DisplayPlan,
    ::testing::Values(
        PlanCase{"X11 session",
                 {{"DISPLAY", ":0"}},
                 "",
                 "",
                 "xcb",
                 "cannot open the X display ':0' (could not connect)"},
        PlanCase{
            "no display at all", {}, "", "", "", "cannot open an X display (DISPLAY is not set)"},
        PlanCase{"Wayland session: Wayland, then X11",
                 {{"WAYLAND_DISPLAY", "wayland-1"},
                  {"XDG_RUNTIME_DIR", "/run/user/1000"},
                  {"DISPLAY", ":0"}},
                 "",
                 "",
                 "wayland;xcb",
                 "cannot open the Wayland display 'wayland-1' (could not connect) or the X "
                 "display ':0' (could not connect)"},
        PlanCase{"session type alone: wayland-0",
                 {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                 "",
                 "",
                 "wayland",
                 "cannot open the Wayland display 'wayland-0' (could not connect) or an X "
                 "display (DISPLAY is not set)"},
        PlanCase{"no runtime folder: X11 only",
                 {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
                 "",
                 "",
                 "xcb",
                 "cannot open the Wayland display 'wayland-0' (XDG_RUNTIME_DIR is not set) or "
                 "the X display ':0' (could not connect)"},
        PlanCase{"relative runtime folder",
                 {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "run"}},
                 "",
                 "",
                 "",
                 "cannot open the Wayland display 'wayland-0' (XDG_RUNTIME_DIR is not an "
                 "absolute path) or an X display (DISPLAY is not set)"},
        PlanCase{"no socket",
                 {{"WAYLAND_DISPLAY", "gone"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                 "",
                 "",
                 "",
                 "cannot open the Wayland display 'gone' (no socket at /run/user/1000/gone) or "
                 "an X display (DISPLAY is not set)"},
        PlanCase{"a compositor that closes the connection: X11 in its place",
                 {{"WAYLAND_DISPLAY", "closing"},
                  {"XDG_RUNTIME_DIR", "/run/user/1000"},
                  {"DISPLAY", ":0"}},
                 "",
                 "",
                 "xcb",
                 "cannot open the Wayland display 'closing' (the compositor closed the "
                 "connection) or the X display ':0' (could not connect)"},
        PlanCase{"absolute socket path needs no runtime folder",
                 {{"WAYLAND_DISPLAY", "/tmp/compositor"}},
                 "",
                 "",
                 "wayland",
                 "cannot open the Wayland display '/tmp/compositor' (could not connect) or an X "
                 "display (DISPLAY is not set)"},
        PlanCase{"socket handed over",
                 {{"WAYLAND_SOCKET", "3"}, {"XDG_SESSION_TYPE", "wayland"}},
                 "",
                 "",
                 "wayland",
                 "cannot open the Wayland socket passed in WAYLAND_SOCKET (could not connect) or "
                 "an X display (DISPLAY is not set)"},
        PlanCase{"QT_QPA_PLATFORM overrides the session",
                 {{"QT_QPA_PLATFORM", "xcb"},
                  {"WAYLAND_DISPLAY", "wayland-0"},
                  {"XDG_RUNTIME_DIR", "/run/user/1000"},
                  {"DISPLAY", ":0"}},
                 "",
                 "",
                 "xcb",
                 "cannot open the X display ':0' (could not connect)"},
        PlanCase{"options override both variables",
                 {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}},
                 "offscreen;xcb:nomitshm",
                 ":5",
                 "offscreen;xcb:nomitshm",
                 "cannot open Qt's platform 'offscreen' (could not start) or the X display ':5' "
                 "(could not connect)"},
        PlanCase{"control characters stay on one line",
                 {{"DISPLAY", ":0\n1"}},
                 "",
                 "",
                 "xcb",
                 "cannot open the X display ':0?1' (could not connect)"}));

TEST(DisplayFailure, SaysWhichPluginQtLacks) {
    // Each attempt holds the platform, the words for it in the message, and the reason it failed,
    // still blank here for MarkTried to fill.
    std::vector<DisplayAttempt> attempts = {{"wayland", "the Wayland display 'w'", ""},
                                            {"xcb", "the X display ':0'", ""},
                                            {"vnc", "Qt's platform 'vnc'", ""}};
    // True means that Qt lacks the plugin: here wayland and vnc, but not xcb. Only the Wayland
    // message names a package to install.
    MarkTried(attempts, [](const std::string& name) { return name != "xcb"; });
    EXPECT_EQ(CannotOpenAny(attempts),
              "cannot open the Wayland display 'w' (Qt's Wayland plugin is not installed: "
              "package qt6-wayland) or the X display ':0' (could not connect) or Qt's platform "
              "'vnc' (Qt has no plugin for it)");
}

TEST(DisplayFailure, BlamesMemoryWhereThereWasNoneLeftForAWindow) {
    // The last attempt already has a reason, which must survive both the predicate and the memory
    // flag.
    std::vector<DisplayAttempt> attempts = {{"wayland", "the Wayland display 'w'", ""},
                                            {"xcb", "the X display ':0'", ""},
                                            {"xcb", "an X display", "DISPLAY is not set"}};
    // The final argument says that memory ran out. It replaces "could not connect" for xcb, whose
    // plugin is present, but not the missing plugin's reason for wayland.
    MarkTried(
        attempts, [](const std::string& name) { return name == "wayland"; }, true);
    EXPECT_EQ(CannotOpenAny(attempts),
              "cannot open the Wayland display 'w' (Qt's Wayland plugin is not installed: "
              "package qt6-wayland) or the X display ':0' (not enough memory) or an X display "
              "(DISPLAY is not set)");
}

// Short of memory, Qt may fail to read the description of a plugin it has and say that it found
// none: the X plugin comes with Qt itself, so memory is what failed it. The Wayland plugin is a
// package of its own, whose absence is still named.
TEST(DisplayFailure, BlamesMemoryForAnXPluginThatQtCouldNotReadShortOfIt) {
    std::vector<DisplayAttempt> attempts = {{"wayland", "the Wayland display 'w'", ""},
                                            {"xcb", "the X display ':0'", ""}};
    // Every plugin is reported missing, yet only wayland keeps that reason; xcb gets "not enough
    // memory".
    MarkTried(
        attempts, [](const std::string&) { return true; }, true);
    EXPECT_EQ(CannotOpenAny(attempts),
              "cannot open the Wayland display 'w' (Qt's Wayland plugin is not installed: "
              "package qt6-wayland) or the X display ':0' (not enough memory)");
}

TEST(DisplayFailure, APlatformWithoutAScreenEndsTheAttempts) {
    // The middle platform carries an argument, to show that the bare name "linuxfb" still finds
    // it.
    std::vector<DisplayAttempt> attempts = {{"wayland", "the Wayland display 'w'", ""},
                                            {"linuxfb:fb=/dev/fb7", "Qt's platform 'linuxfb'", ""},
                                            {"xcb", "the X display ':0'", ""}};
    // Qt stops at a platform that starts, so the xcb attempt after it was never made and must not
    // appear in the message.
    MarkStartedWithoutScreen(attempts, "linuxfb");
    // Fills in only the wayland attempt; linuxfb keeps "no screen".
    MarkTried(attempts, [](const std::string&) { return false; });
    EXPECT_EQ(CannotOpenAny(attempts),
              "cannot open the Wayland display 'w' (could not connect) or Qt's platform "
              "'linuxfb' (no screen)");
}
