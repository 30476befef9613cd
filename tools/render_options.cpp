/*
 * Reads the command line of orrery-render into options, a text to print or a refusal that names
 * one problem. ParseRenderArguments checks single options as it meets them, using ParseNumber and
 * SplitAt for their values. Rules that concern the whole line, a missing frame or output and
 * --list with a range, wait until the loop is done. Argument text that goes into a refusal passes
 * through Quoted first, which keeps the message on one line.
 */
#include "render_options.h"

#include <charconv>
#include <optional>
#include <set>
#include <string_view>

namespace {

// Also written out in the help text and in the --size refusal, which must agree with it.
constexpr int kMaxSide = 16384;

// A whole decimal number in [min, max]: an optional '-', digits, nothing else.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T min, T max) {
    // The test for empty text comes first because front() needs a character; the B of "5:" ends
    // here.
    if (text.empty() || text.front() == '+') return std::nullopt;
    // Wider than the types asked for here, so the range check below sees the real number, not one
    // already cut to T.
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success: "12abc"
    // gives 12 with `end` at the 'a'. Comparing `end` refuses that; `ec` covers text without
    // digits, such as "-", and numbers too large for long long.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return static_cast<T>(value);
}

std::optional<std::int32_t> ParseDay(std::string_view text) {
    return ParseNumber<std::int32_t>(text, INT32_MIN, INT32_MAX);
}

// Splits "AxB"-style text at the first `separator`.
std::optional<std::pair<std::string_view, std::string_view>> SplitAt(std::string_view text,
                                                                     char separator) {
    // Only the first separator counts, so "1:2:3" gives "1" and "2:3", and ParseNumber then
    // refuses the second part.
    const auto at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

UsageError Refuse(const std::string& what) {
    return UsageError{what};
}

}  // namespace

// Puts the text between single quotes with control bytes as \xHH: a, newline, b becomes 'a\x0Ab'.
// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative, pass for a control byte
        // below 0x20 and index kHex out of bounds.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // High half first: 0x1B gives kHex[1] and kHex[11], written \x1B.
            quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string RenderHelp() {
    return "Usage: orrery-render FRAME (-o PATH | --list) [--size WxH]\n"
           "Draws frames of the Orrery scene without a display.\n"
           "\n"
           "Frames (exactly one):\n"
           "  --initial        the scene a repaint draws: day 0\n"
           "  --day N          the frame of the tick that brings the day to N\n"
           "                   (any signed 32-bit N; --day 0 is not --initial)\n"
           "  --days A:B       the tick frames of days A to B, A <= B\n"
           "Output (exactly one):\n"
           "  -o PATH          a PNG file; for --days an existing directory that gets\n"
           "                   PATH/day-N.png for every day. A file is written whole\n"
           "                   beside itself and then renamed into place (symbolic links\n"
           "                   followed, an existing file's mode kept); a device, FIFO or\n"
           "                   /dev/stdout is written in place\n"
           "  --list           print the shapes in drawing order instead, one a line:\n"
           "                   'rectangle|ellipse X1 Y1 X2 Y2 COLOUR' (not with --days)\n"
           "Other:\n"
           "  --size WxH       the paint box's size, 1 to 16384 each (default 705x705)\n"
           "  --help           this text\n"
           "  --version        the version\n"
           "\n"
           "Values are plain decimal numbers (a leading '-' for negative days, no '+'),\n"
           "given as the next argument or as --option=VALUE; every option at most once.\n"
           "\n"
           "Examples:\n"
           "  orrery-render --initial -o day0.png\n"
           "  orrery-render --day 365 --list\n"
           "  orrery-render --days 1:100 -o frames/\n"
           "  orrery-render --day 1 --size 1410x1410 -o big.png\n"
           "\n"
           "Exit status: 0 done; 2 refused arguments, a path that could not be written,\n"
           "not enough memory, or output that did not reach standard output; 128+N ended\n"
           "by signal N, with no partial file left: 129 SIGHUP, 130 SIGINT (Ctrl+C),\n"
           "141 a closed pipe (quietly), 143 SIGTERM.\n";
}

// Returns at the first refusal, so of several mistakes the leftmost one met is reported, and
// options that a whole-line rule would refuse are still read to the end.
ParseResult ParseRenderArguments(const std::vector<std::string>& args) {
    RenderOptions options;
    std::set<std::string> seen;
    bool haveFrame = false;
    bool haveOutput = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.starts_with("--")) {
            if (const auto eq = name.find('='); eq != std::string::npos) {
                // Taken from the first '=', so a further one stays in the value. It has to be
                // copied before the resize removes it from the name.
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const bool takesValue =
            name == "--day" || name == "--days" || name == "--size" || name == "-o";
        const bool isFlag =
            name == "--initial" || name == "--list" || name == "--help" || name == "--version";
        // Quotes the argument as typed, with any "=value" that was cut from the name.
        if (!takesValue && !isFlag) return Refuse("unknown option " + Quoted(args[i]));
        // Tests that a value is there, not what it holds, so "--list=" is refused too.
        if (isFlag && inlineValue) return Refuse("option " + name + " takes no value");
        if (!seen.insert(name).second) return Refuse("option " + name + " given twice");
        if (name == "--help") return InfoRequest{RenderHelp()};
        if (name == "--version") return InfoRequest{"orrery-render " ORRERY_VERSION "\n"};

        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Steps past the value so that the next turn starts at the following option. A
                // value may begin with '-', as negative days do.
                value = args[++i];
            } else {
                return Refuse("option " + name + " needs a value");
            }
            // Covers both "--day=" and an empty argument after the option.
            if (value.empty()) return Refuse("option " + name + " needs a value");
        }

        // Checked before the value is parsed: after "--initial", "--day x" is refused for the
        // second frame, not for the x.
        if (name == "--initial" || name == "--day" || name == "--days") {
            if (haveFrame) return Refuse("give only one of --initial, --day and --days");
            haveFrame = true;
        }
        if (name == "-o" || name == "--list") {
            if (haveOutput) return Refuse("give only one of -o and --list");
            haveOutput = true;
        }

        if (name == "--initial") {
            options.frame = RenderOptions::Frame::Initial;
        } else if (name == "--day") {
            const auto day = ParseDay(value);
            if (!day)
                return Refuse("--day needs a whole number from -2147483648 to 2147483647, not " +
                              Quoted(value));
            options.frame = RenderOptions::Frame::Day;
            options.first = *day;
        } else if (name == "--days") {
            const auto parts = SplitAt(value, ':');
            const auto a = parts ? ParseDay(parts->first) : std::nullopt;
            const auto b = parts ? ParseDay(parts->second) : std::nullopt;
            if (!a || !b)
                return Refuse("--days needs A:B, two whole 32-bit numbers, not " + Quoted(value));
            // Equal ends are allowed: 5:5 is a range of one day.
            if (*a > *b) return Refuse("--days " + Quoted(value) + ": A is greater than B");
            options.frame = RenderOptions::Frame::Days;
            options.first = *a;
            options.last = *b;
        } else if (name == "--size") {
            const auto parts = SplitAt(value, 'x');
            const auto w = parts ? ParseNumber<int>(parts->first, 1, kMaxSide) : std::nullopt;
            const auto h = parts ? ParseNumber<int>(parts->second, 1, kMaxSide) : std::nullopt;
            if (!w || !h)
                return Refuse("--size needs WxH, each from 1 to 16384, not " + Quoted(value));
            options.width = *w;
            options.height = *h;
        } else if (name == "-o") {
            options.output = value;
        } else if (name == "--list") {
            options.list = true;
        }
    }

    if (!haveFrame) return Refuse("say which frame: --initial, --day N or --days A:B");
    if (!haveOutput) return Refuse("say where to: -o PATH or --list");
    // Has to wait until here, since --list may stand before or after --days.
    if (options.list && options.frame == RenderOptions::Frame::Days) {
        return Refuse("--list draws one frame: use --initial or --day with it");
    }
    // One frame option and one output option have been seen by now. Without --list, `output` is
    // not empty, because an empty value was refused above.
    return options;
}
