/*
 * Scans the arguments in order, answers the first one it knows with a fixed text and turns the
 * outcome of the write into an exit status. An empty result tells the caller to carry on.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kHelp =
    "Usage: orrery [--help | --version]\n"
    "Shows an animated model of the solar system in one window: the Sun, the nine\n"
    "planets, 61 moons and an asteroid belt, moved on by a day at every tick. The\n"
    "buttons, captioned in Russian, start (\"Старт\") and pause (\"Пауза\") the\n"
    "animation, make it faster (\"Быстрее\") or slower (\"Медленнее\") and close the\n"
    "program (\"Выход\"). It needs a graphical session, Wayland or X11.\n"
    "\n"
    "  --help           this text\n"
    "  --version        the version\n"
    "\n"
    "Any other argument is ignored. orrery-render draws the same frames without a\n"
    "display. See orrery(1).\n";

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg != "--help" && arg != "--version") continue;
        std::fputs(arg == "--help" ? kHelp : "orrery " ORRERY_VERSION "\n", stdout);
        // fputs may only fill the buffer, so the flush forces the write, ferror picks up an
        // earlier failure and fclose one reported only at closing. After success stdout is closed,
        // so nothing may print to it later.
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || std::fclose(stdout) != 0) {
            std::fprintf(stderr, "orrery: cannot write to standard output: %s\n",
                         std::strerror(errno));
            return 1;
        }
        return 0;
    }
    return std::nullopt;
}
