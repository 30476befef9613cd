/*
 * Turns the command line into checked RenderOptions, a text to print or a refusal, and then
 * answers what those options mean frame by frame. Parsing walks the arguments once, converting
 * each value through small range-checked helpers, and afterwards checks what depends on several
 * options together. FrameCount and DayOfFrame turn the parsed range into frame numbers and days,
 * and DrawRequestedFrame draws one such day on a canvas. They take the range as parsing leaves it:
 * first not above last, and a step of at least 1.
 */
#include "tools/render/render_options.h"

#include <cctype>
#include <optional>
#include <set>
#include <string_view>

#include "tools/common/integer_argument.h"
#include "tools/common/messages.h"
#include "tools/render/ppm_stream.h"

namespace {

constexpr int kMaxSide = RenderOptions::kMaxSide;

// A number of the arguments: any whole decimal number from `min` to `max`.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T min, T max) {
    // The range is checked before the cast, so a value that gets through fits T as long as the
    // caller's bounds do.
    const IntegerArgument number = ParseIntegerArgument(text, min, max);
    if (!number) return std::nullopt;
    return static_cast<T>(number.value);
}

std::optional<std::int32_t> ParseDay(std::string_view text) {
    return ParseNumber<std::int32_t>(text, INT32_MIN, INT32_MAX);
}

// Splits "AxB"-style text at the first `separator`.
std::optional<std::pair<std::string_view, std::string_view>> SplitAt(std::string_view text,
                                                                     char separator) {
    // Only the first separator counts: "1x2x3" becomes "1" and "2x3", and the second half is left
    // for the number check to judge. Both halves are views into the caller's text and must not
    // outlive it.
    const auto at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

// Splits "A:B:C"-style text at every `separator`.
std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // Empty parts are kept, so the number of parts is always one more than the number of
    // separators: "1:10:2" gives three, "1::2" gives three with an empty middle, and text without
    // a separator comes back as one part. The parts are views into the caller's text.
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

UsageError Refuse(const std::string& what) {
    return UsageError{what};
}

// The ending of the last name of `path`, in lower case: ".png" of "frames/a.PNG"; nothing for a
// name without a dot past its first character (".hidden", "..") and for a folder given with
// its trailing '/' ("x.gif/").
std::string EndingOf(std::string_view path) {
    if (path.ends_with('/')) return {};
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
    // name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const auto dot = name.rfind('.');
    // Dots at the start of a name do not begin an ending. In ".hidden" the last dot is at 0,
    // before the first other character at 1, so there is no ending; in "a.png" the dot at 1 comes
    // after the 'a' at 0. A name of dots alone finds no other character, and npos is greater than
    // any position.
    if (dot == std::string_view::npos || dot < name.find_first_not_of('.')) return {};
    std::string ending(name.substr(dot));
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending;
}

// What an output named with `ending` is written as, or nothing for an ending of no format that
// orrery-render writes.
std::optional<RenderOptions::Animation> FormatOf(const std::string& ending) {
    // EndingOf also gives an empty ending for a folder with its trailing '/' and for a hidden
    // name, so those outputs count as PNG too.
    if (ending.empty() || ending == ".png") return RenderOptions::Animation::None;
    if (ending == ".gif") return RenderOptions::Animation::Gif;
    if (ending == ".apng") return RenderOptions::Animation::Apng;
    return std::nullopt;
}

// The refusal of an output named with an ending that orrery-render does not write: what it
// writes, and for a video, how its stream makes one, at a scale that gives the even sides that
// players' yuv420p needs.
UsageError RefuseEnding(const RenderOptions& options, const std::string& ending) {
    static const std::set<std::string> kVideos = {".mp4", ".webm", ".mkv", ".mov", ".avi"};
    if (!kVideos.contains(ending)) {
        return Refuse(Quoted(options.output) +
                      " is of no format that orrery-render writes: PNG (.png or no ending), "
                      "GIF (.gif), APNG (.apng), or a PPM stream with -o -; a folder takes a "
                      "trailing '/'");
    }
    // The suggested command must work as printed, so the frame size in it is computed for the
    // scale it names. For 705x705 at scale 1 the sides are odd, scale 2 is proposed, and the size
    // is 17 header bytes plus 3 * 1410 * 1410, which is 5964317.
    const bool evenSides = options.PictureWidth() % 2 == 0 && options.PictureHeight() % 2 == 0;
    // Doubling makes both sides even whatever the paint box's size; a scale that already gives
    // even sides is kept.
    const int scale = evenSides ? options.scale : 2;
    return Refuse(
        Quoted(options.output) +
        " is a video, which orrery-render does not write; its PPM stream makes one" +
        (evenSides ? ": " : ", at --scale 2 for the even sides that yuv420p needs: --scale 2 ") +
        "-o - | ffmpeg -loglevel error -nostats -f image2pipe -frame_size " +
        std::to_string(PpmImageBytes(options.width * scale, options.height * scale)) +
        " -c:v ppm -framerate 30 -i - -pix_fmt yuv420p " + Quoted(options.output));
}

}  // namespace

std::string RenderHelp() {
    // The limits, defaults and frame sizes here are written out by hand, not built from the
    // constants, so a change to kMaxSide, kMaxScale or a range in ParseRenderArguments needs the
    // same change in this text and in the refusals. The size 1491090 is 15 header bytes plus 3 *
    // 705 * 705.
    return "Usage: orrery-render FRAME (-o PATH | -o - | --list) [--size WxH]\n"
           "                    [--scale K] [--delay MS] [--plays N]\n"
           "Draws frames of the Orrery scene without a display.\n"
           "\n"
           "Frames (exactly one):\n"
           "  --initial        the scene a repaint draws: day 0\n"
           "  --day N          the frame of the tick that brings the day to N\n"
           "                   (any signed 32-bit N; --day 0 is not --initial)\n"
           "  --days A:B       the tick frames of days A to B, A <= B\n"
           "  --days A:B:STEP  every STEP-th day from A up to B: A, A+STEP, ...\n"
           "                   (STEP from 1 to 4294967295; A:B is A:B:1)\n"
           "Output (exactly one):\n"
           "  -o PATH          a PNG file (PATH ending in .png or with no ending); for\n"
           "                   --days an existing directory that gets PATH/day-N.png\n"
           "                   for every day (one named like an animation takes a\n"
           "                   trailing '/'). Other endings are refused: a video comes\n"
           "                   from -o - through ffmpeg. A file is written whole\n"
           "                   beside itself and then renamed into place (symbolic links\n"
           "                   followed, an existing file's mode kept); a device, FIFO or\n"
           "                   /dev/stdout is written in place\n"
           "  -o NAME.gif      the frames as one animation, in the scene's own colours:\n"
           "  -o NAME.apng     a GIF, or an animated PNG (the ending in any case; a\n"
           "                   folder so named takes a trailing '/'). Each frame after\n"
           "                   the first holds only what changed. Written whole, as a\n"
           "                   PNG file is\n"
           "  -o -             the frames as binary PPM images (P6), one after another in\n"
           "                   day order, on standard output, which must not be a\n"
           "                   terminal: the stream a video encoder reads. Each image is\n"
           "                   9 bytes, the digits of W and H, and 3 bytes a pixel\n"
           "                   (1491090 at 705x705: ffmpeg's -frame_size)\n"
           "  --list           print the shapes in drawing order instead, one a line:\n"
           "                   'rectangle|ellipse X1 Y1 X2 Y2 COLOUR', COLOUR in hex,\n"
           "                   00BBGGRR or a system colour 800000NN; with --days each\n"
           "                   frame's shapes come after a line 'day N'\n"
           "Animation:\n"
           "  --delay MS       how long each frame shows, 10 to 65535 ms (default 100,\n"
           "                   the window's starting pace). A GIF counts hundredths of\n"
           "                   a second: it keeps other delays on average\n"
           "  --plays N        play N times (1 to 65535), then stay on the last frame;\n"
           "                   0, the default, plays for ever\n"
           "Other:\n"
           "  --size WxH       the paint box's size, 1 to 16384 each (default 705x705)\n"
           "  --scale K        every pixel as a K x K square, K from 1 to 8 (default 1):\n"
           "                   --scale 2 writes 1410x1410; the shapes listed are the\n"
           "                   paint box's. The picture's sides are at most 16384\n"
           "  --help           this text\n"
           "  --version        the version\n"
           "\n"
           "Values are plain decimal numbers (a leading '-' for negative days, no '+'),\n"
           "given as the next argument or as --option=VALUE; every option at most once.\n"
           "The frames of --days are drawn on every processor at once.\n"
           "\n"
           "Examples:\n"
           "  orrery-render --initial -o day0.png\n"
           "  orrery-render --day 365 --list\n"
           "  orrery-render --days 1:100 -o frames/\n"
           "  orrery-render --days 0:90000:100 -o pluto/     # Pluto's orbit, 901 frames\n"
           "  orrery-render --days 1:365 -o year.gif        # a year at 10 frames a second\n"
           "  orrery-render --days 0:90000:100 --delay 40 -o pluto.apng\n"
           "  orrery-render --days 1:3650 --scale 2 -o - |\n"
           "      ffmpeg -loglevel error -nostats -f image2pipe -frame_size 5964317 \\\n"
           "          -c:v ppm -framerate 30 -i - -pix_fmt yuv420p decade.mp4\n"
           "  orrery-render --day 1 --scale 2 -o big.png\n"
           "\n"
           "Exit status: 0 done; 2 refused arguments (-o - to a terminal among them), a\n"
           "path that could not be written, not enough memory, or output that did not\n"
           "reach standard output; 128+N ended by signal N, with no partial file left:\n"
           "129 SIGHUP, 130 SIGINT (Ctrl+C), 141 a closed pipe (quietly), 143 SIGTERM.\n";
}

// Arguments are taken left to right and the first one refused ends the parse, so a mistake before
// --help is reported, while one after it is never reached. Checks that need more than one option
// wait until the loop is over, which lets the options come in any order.
ParseResult ParseRenderArguments(const std::vector<std::string>& args, IsFolder isFolder) {
    RenderOptions options;
    std::set<std::string> seen;
    bool haveFrame = false;
    bool haveOutput = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names with two dashes are split, so "-o=x" stays whole and is refused as unknown.
        // The split is at the first '=', and a value may contain more of them.
        if (name.starts_with("--")) {
            if (const auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const bool takesValue = name == "--day" || name == "--days" || name == "--size" ||
                                name == "-o" || name == "--delay" || name == "--plays" ||
                                name == "--scale";
        const bool isFlag =
            name == "--initial" || name == "--list" || name == "--help" || name == "--version";
        if (!takesValue && !isFlag) return Refuse("unknown option " + Quoted(args[i]));
        if (isFlag && inlineValue) return Refuse("option " + name + " takes no value");
        // The name is compared without its inline value, so "--day 1 --day=2" counts as given
        // twice.
        if (!seen.insert(name).second) return Refuse("option " + name + " given twice");
        if (name == "--help") return InfoRequest{RenderHelp()};
        if (name == "--version") return InfoRequest{"orrery-render " ORRERY_VERSION "\n"};

        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, which is what lets "--day -5"
                // work. It also means that "--day --list" reads "--list" as the day, and the
                // number check then refuses it.
                value = args[++i];
            } else {
                return Refuse("option " + name + " needs a value");
            }
            if (value.empty()) return Refuse("option " + name + " needs a value");
        }

        if (name == "--initial" || name == "--day" || name == "--days") {
            // The set of seen names catches one option repeated; this flag catches two different
            // ones that each choose the frame, such as --initial with --day.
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
            const auto parts = SplitAll(value, ':');
            // The number of parts is checked before any is indexed; with a wrong number both days
            // stay empty and share the refusal below.
            const bool shaped = parts.size() == 2 || parts.size() == 3;
            const auto a = shaped ? ParseDay(parts[0]) : std::nullopt;
            const auto b = shaped ? ParseDay(parts[1]) : std::nullopt;
            if (!a || !b)
                return Refuse("--days needs A:B or A:B:STEP, A and B whole 32-bit numbers, not " +
                              Quoted(value));
            // Days run upward from A: a range across the wrap would make a mistyped one
            // billions of frames long.
            if (*a > *b)
                return Refuse("--days " + Quoted(value) +
                              ": A is greater than B, and days run from A up to B");
            // Without a third part the step is 1 and cannot fail, so the refusal below reads
            // parts[2] only when it exists.
            const auto step = parts.size() == 3
                                  ? ParseNumber<std::uint32_t>(parts[2], 1, UINT32_MAX)
                                  : std::optional<std::uint32_t>(1);
            if (!step)
                return Refuse("--days " + Quoted(value) +
                              ": STEP needs a whole number from 1 to 4294967295, not " +
                              Quoted(parts[2]));
            options.frame = RenderOptions::Frame::Days;
            options.first = *a;
            options.last = *b;
            options.step = *step;
        } else if (name == "--size") {
            const auto parts = SplitAt(value, 'x');
            const auto w = parts ? ParseNumber<int>(parts->first, 1, kMaxSide) : std::nullopt;
            const auto h = parts ? ParseNumber<int>(parts->second, 1, kMaxSide) : std::nullopt;
            if (!w || !h)
                return Refuse("--size needs WxH, each from 1 to 16384, not " + Quoted(value));
            options.width = *w;
            options.height = *h;
        } else if (name == "--scale") {
            const auto scale = ParseNumber<int>(value, 1, RenderOptions::kMaxScale);
            if (!scale)
                return Refuse("--scale needs a whole number from 1 to 8, not " + Quoted(value));
            options.scale = *scale;
        } else if (name == "--delay") {
            const auto delay = ParseNumber<unsigned>(value, 10, 65535);
            if (!delay)
                return Refuse(
                    "--delay needs a whole number of milliseconds from 10 to 65535, not " +
                    Quoted(value));
            options.delay = *delay;
        } else if (name == "--plays") {
            const auto plays = ParseNumber<unsigned>(value, 0, 65535);
            if (!plays)
                return Refuse("--plays needs a whole number from 0 (for ever) to 65535, not " +
                              Quoted(value));
            options.plays = *plays;
        } else if (name == "-o") {
            // The path is only stored here. Judging its ending waits for the end of the loop,
            // because the refusal of a video needs the final size and scale.
            options.output = value;
        } else if (name == "--list") {
            options.list = true;
        }
    }

    if (!haveFrame) return Refuse("say which frame: --initial, --day N or --days A:B[:STEP]");
    if (!haveOutput) return Refuse("say where to: -o PATH, -o - or --list");
    // Each side and the scale can be in range while their product is not: --size 3000x3000 with
    // --scale 8 would make sides of 24000.
    if (options.PictureWidth() > kMaxSide || options.PictureHeight() > kMaxSide) {
        return Refuse("--scale " + std::to_string(options.scale) + " makes the picture " +
                      std::to_string(options.PictureWidth()) + "x" +
                      std::to_string(options.PictureHeight()) +
                      ", and its sides may be at most 16384");
    }
    // Neither a list nor the stream has a file name whose ending could choose a format.
    if (!options.list && options.output != kStreamOutput) {
        const std::string ending = EndingOf(options.output);
        const auto format = FormatOf(ending);
        if (format) {
            options.animation = *format;
        } else if (isFolder == nullptr || !isFolder(options.output)) {
            return RefuseEnding(options, ending);
        }
    }
    // The seen names are consulted, not the values, because an explicit --delay 100 equals the
    // default and could not be told from an absent one. Lists and streams are refused here as
    // well, since the format is chosen only for a named output.
    if (options.animation == RenderOptions::Animation::None &&
        (seen.contains("--delay") || seen.contains("--plays"))) {
        return Refuse("--delay and --plays are for an animation: -o NAME.gif or -o NAME.apng");
    }
    // The count depends on --days and the format on -o, so this can be tested only once both are
    // known.
    if (options.animation == RenderOptions::Animation::Apng &&
        FrameCount(options) > kMaxApngFrames) {
        return Refuse("an APNG holds at most " + std::to_string(kMaxApngFrames) + " frames, not " +
                      std::to_string(FrameCount(options)));
    }
    return options;
}

std::uint64_t FrameCount(const RenderOptions& options) {
    if (options.frame != RenderOptions::Frame::Days) return 1;
    // The subtraction is done in 64 bits because the span from the lowest to the highest day is
    // 4294967295, more than an int32_t holds. At step 1 that makes 4294967296 frames, which is why
    // the count is 64-bit too.
    const auto span = static_cast<std::uint64_t>(std::int64_t{options.last} - options.first);
    // The division rounds down and the 1 counts the first day itself: 0:90000:100 gives 901
    // frames, and 1:10:4 gives 9 / 4 + 1 = 3, the days 1, 5 and 9.
    return span / options.step + 1;
}

// Expects an index below FrameCount. Frame 2 of a range from -5 with step 3 has offset 6; -5 as
// unsigned is 4294967291, and adding 6 wraps to 1, the right day. Index 0 gives the first day,
// which is also the answer for a single --day.
std::int32_t DayOfFrame(const RenderOptions& options, std::uint64_t index) {
    // Never past B, so this stays in range; the sum is formed unsigned all the same.
    const auto offset = static_cast<std::uint32_t>(index * options.step);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(options.first) + offset);
}

// Draws at the paint box's size and does not apply the scale. For --initial the day is ignored;
// otherwise the caller passes the day of the frame it wants, and the same call serves --day and
// --days.
void DrawRequestedFrame(TCanvas& canvas, const RenderOptions& options, std::int32_t day) {
    if (options.frame == RenderOptions::Frame::Initial) {
        // The state lives only for this call, so nothing from it carries over to another frame.
        SceneState scene;
        DrawInitialScene(canvas, scene, options.width, options.height);
    } else {
        DrawTickFrameOfDay(canvas, options.width, options.height, day);
    }
}
