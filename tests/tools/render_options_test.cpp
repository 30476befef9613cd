/*
 * Checks how an argument list becomes a ParseResult: the options of a run, a request for
 * information, or a usage error with its message. Two tables feed parameterised tests, one of
 * accepted lists with the options they must give, one of refused lists with a piece of text the
 * message must hold. The remaining tests take parsed options on to FrameCount and DayOfFrame, pass
 * the parser a folder check of their own, and compare the messages for video names in full.
 * Nothing is rendered here; each test ends at the parsed value or at what is computed from it.
 */
#include "tools/render/render_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_name.h"
#include "tools/common/messages.h"

// Found by GoogleTest next to RenderOptions, to print a mismatch readably.
void PrintTo(const RenderOptions& o, std::ostream* out) {
    // Indexed by the number of the enum value, so the order here must follow the enumerators of
    // RenderOptions::Frame. An enumerator added without its entry would make a failing test read
    // past the end of the array while it prints.
    static const char* const kFrames[] = {"initial", "day", "days"};
    // Tied to the order of RenderOptions::Animation in the same way. The empty entry stands for no
    // animation; the others begin with a space because they are printed straight after the output
    // name.
    static const char* const kAnimations[] = {"", " as a GIF", " as an APNG"};
    *out << kFrames[static_cast<int>(o.frame)] << " " << o.first << ".." << o.last << " step "
         << o.step << " size " << o.width << "x" << o.height << (o.list ? " list" : " -o ")
         << o.output << kAnimations[static_cast<int>(o.animation)] << " delay " << o.delay
         << " plays " << o.plays << " scale " << o.scale;
}

namespace {

using Args = std::vector<std::string>;

using Frame = RenderOptions::Frame;
using Animation = RenderOptions::Animation;

// One row of the table of accepted arguments. The name also goes into the test's name, and
// GoogleTest wants those unique within a suite, so no two rows may share one.
struct Acceptance {
    const char* name;
    // The arguments as the parser takes them, without the program's name in front.
    Args args;
    // Filled by position: frame, first, last, step, width, height, list, output, animation, delay,
    // plays, scale. A row that stops early leaves the rest at the defaults of RenderOptions
    // itself, so only the rows that spell out 100 and 0 pin the default delay and plays. For a
    // single day, `last` stays 0 and `step` 1, as in {Frame::Day, 5, 0, 1, ...}.
    RenderOptions want;
};
// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// Acceptance. Without it a failing case would show the parameter as raw bytes.
void PrintTo(const Acceptance& c, std::ostream* out) {
    *out << c.name;
}

// Carries no state of its own; it ties the rows, through GetParam(), to the test below.
class AcceptedArguments : public testing::TestWithParam<Acceptance> {};

TEST_P(AcceptedArguments, GiveTheseOptions) {
    const ParseResult r = ParseRenderArguments(GetParam().args);
    // FAIL() returns from the test, so a refusal shows the parser's own message instead of only a
    // wrong alternative. What gets past it to the next check is either options or a request for
    // information.
    if (const auto* e = std::get_if<UsageError>(&r)) FAIL() << "refused: " << e->message;
    // An ASSERT, because std::get on the wrong alternative would throw.
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(r));
    // Compares the whole struct, so an option that disturbs a field it has no business with fails
    // too. The PrintTo at the top makes both sides readable.
    EXPECT_EQ(std::get<RenderOptions>(r), GetParam().want);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AcceptedArguments, testing::Values(
    Acceptance{"initial to a file at the default size", {"--initial", "-o", "a.png"},
               {Frame::Initial, 0, 0, 1, 705, 705, false, "a.png"}},
    Acceptance{"the most negative day listed", {"--day", "-2147483648", "--list"},
               {Frame::Day, INT32_MIN, 0, 1, 705, 705, true, ""}},
    Acceptance{"inline values and a size", {"--day=2147483647", "--size=1410x300", "-o", "x.png"},
               {Frame::Day, INT32_MAX, 0, 1, 1410, 300, false, "x.png"}},
    Acceptance{"a range with the output first", {"-o", "dir", "--days", "-3:3"},
               {Frame::Days, -3, 3, 1, 705, 705, false, "dir"}},
    Acceptance{"a range with a step", {"--days", "0:90000:100", "-o", "pluto"},
               {Frame::Days, 0, 90000, 100, 705, 705, false, "pluto"}},
    Acceptance{"a step of one is A to B", {"--days=5:9:1", "-o", "d"},
               {Frame::Days, 5, 9, 1, 705, 705, false, "d"}},
    Acceptance{"a step past the range, the largest", {"--days", "-1:1:4294967295", "-o", "d"},
               {Frame::Days, -1, 1, UINT32_MAX, 705, 705, false, "d"}},
    Acceptance{"the whole 32-bit range", {"--days", "-2147483648:2147483647", "-o", "d"},
               {Frame::Days, INT32_MIN, INT32_MAX, 1, 705, 705, false, "d"}},
    Acceptance{"a range of one day", {"--days", "7:7", "--list"},
               {Frame::Days, 7, 7, 1, 705, 705, true, ""}},
    Acceptance{"a range listed", {"--list", "--days", "1:30:7"},
               {Frame::Days, 1, 30, 7, 705, 705, true, ""}},
    Acceptance{"a stream of a range", {"--days", "1:3650", "-o", "-"},
               {Frame::Days, 1, 3650, 1, 705, 705, false, "-"}},
    Acceptance{"a stream of one frame", {"--initial", "-o", "-"},
               {Frame::Initial, 0, 0, 1, 705, 705, false, "-"}},
    Acceptance{"a GIF at the window's starting pace, for ever", {"--days", "1:365", "-o", "year.gif"},
               {Frame::Days, 1, 365, 1, 705, 705, false, "year.gif", Animation::Gif, 100, 0}},
    Acceptance{"an APNG named in capitals, its pace and plays", {"--days=0:900:10", "-o", "P.APNG",
               "--delay", "40", "--plays=3"},
               {Frame::Days, 0, 900, 10, 705, 705, false, "P.APNG", Animation::Apng, 40, 3}},
    Acceptance{"one frame as a GIF, the extremes of delay and plays", {"--day", "5", "-o", "d/a.Gif",
               "--delay", "65535", "--plays", "65535"},
               {Frame::Day, 5, 0, 1, 705, 705, false, "d/a.Gif", Animation::Gif, 65535, 65535}},
    Acceptance{"the shortest delay", {"--initial", "--delay=10", "-o", "a.apng"},
               {Frame::Initial, 0, 0, 1, 705, 705, false, "a.apng", Animation::Apng, 10, 0}},
    Acceptance{"a folder named like a GIF, by its slash", {"--days", "1:2", "-o", "x.gif/"},
               {Frame::Days, 1, 2, 1, 705, 705, false, "x.gif/"}},
    Acceptance{"a name that only ends in gif", {"--day", "1", "-o", "agif"},
               {Frame::Day, 1, 0, 1, 705, 705, false, "agif"}},
    Acceptance{"a PNG named in capitals", {"--initial", "-o", "d/DAY0.PNG"},
               {Frame::Initial, 0, 0, 1, 705, 705, false, "d/DAY0.PNG"}},
    Acceptance{"a hidden name, which has no ending", {"--initial", "-o", "d.v2/.day0"},
               {Frame::Initial, 0, 0, 1, 705, 705, false, "d.v2/.day0"}},
    Acceptance{"a folder with an ending, by its slash", {"--days", "1:2", "-o", "frames.v2/"},
               {Frame::Days, 1, 2, 1, 705, 705, false, "frames.v2/"}},
    Acceptance{"a stream scaled for a video", {"--days", "1:3650", "--scale", "2", "-o", "-"},
               {Frame::Days, 1, 3650, 1, 705, 705, false, "-", Animation::None, 100, 0, 2}},
    Acceptance{"the largest scale to the largest picture", {"--day=1", "--size=2048x3",
               "--scale=8", "-o", "a.gif"},
               {Frame::Day, 1, 0, 1, 2048, 3, false, "a.gif", Animation::Gif, 100, 0, 8}},
    Acceptance{"a list at a scale, which lists the paint box's shapes", {"--initial", "--list",
               "--scale", "3"},
               {Frame::Initial, 0, 0, 1, 705, 705, true, "", Animation::None, 100, 0, 3}}),
    NameField());
// clang-format on

// The days a run draws, from its parsed options: every STEP-th from A, never past B.
TEST(RenderArguments, FramesOfARangeRunUpwardByTheStep) {
    struct Range {
        const char* days;
        // 64 bits wide because the whole 32-bit range at step 1 has 4294967296 frames, one more
        // than a 32-bit count can hold.
        std::uint64_t count;
        // May be shorter than `count` but not longer, since each entry is compared with the frame
        // of the same index.
        std::vector<std::int32_t> firstDays;  // the first frames' days
        // The last day drawn, which is B only when the step lands on it: 1:12:3 ends on day 10.
        std::int32_t lastDay;
    };
    // The count is (B - A) / STEP, rounded down, plus 1. For -5:5:4 that is 10 / 4 = 2, plus 1 = 3
    // frames, on days -5, -1 and 3. The rows at the ends of the range need more than 32-bit signed
    // arithmetic: B - A reaches 4294967295, and in 2147483640:2147483647:5 the day after
    // 2147483645 would be 2147483650, which no int32 holds.
    const Range ranges[] = {
        {"1:1000", 1000, {1, 2, 3}, 1000},
        {"0:90000:100", 901, {0, 100, 200}, 90000},
        {"1:10:3", 4, {1, 4, 7, 10}, 10},
        {"1:12:3", 4, {1, 4, 7, 10}, 10},
        {"-5:5:4", 3, {-5, -1, 3}, 3},
        {"7:7", 1, {7}, 7},
        {"-1:1:4294967295", 1, {-1}, -1},
        {"-2147483648:2147483647", 4294967296, {INT32_MIN, INT32_MIN + 1}, INT32_MAX},
        {"-2147483648:2147483647:4294967295", 2, {INT32_MIN, INT32_MAX}, INT32_MAX},
        {"2147483640:2147483647:5", 2, {2147483640, 2147483645}, 2147483645},
    };
    for (const Range& range : ranges) {
        // --list stands in for an output, without which the arguments would be refused. The range
        // is an argument of its own, so rows such as -5:5:4 also show that a leading minus does
        // not turn a value into an option.
        const ParseResult r = ParseRenderArguments({"--days", range.days, "--list"});
        ASSERT_TRUE(std::holds_alternative<RenderOptions>(r)) << range.days;
        const auto& options = std::get<RenderOptions>(r);
        // Stops the test on a wrong count, because the checks below ask for frames by index up to
        // range.count - 1.
        ASSERT_EQ(FrameCount(options), range.count) << range.days;
        for (std::size_t i = 0; i < range.firstDays.size(); ++i) {
            EXPECT_EQ(DayOfFrame(options, i), range.firstDays[i]) << range.days << " frame " << i;
        }
        // Needs a count of at least 1, as 0 - 1 would wrap around. For the whole range the index
        // is 4294967295, and -2147483648 + 4294967295 gives 2147483647.
        EXPECT_EQ(DayOfFrame(options, range.count - 1), range.lastDay) << range.days;
    }
    // A single day leaves `last` at 0, so the sum used for ranges would count -9 to 0 as 10
    // frames. The answer 1 shows that the kind of frame decides, not the two days.
    const ParseResult one = ParseRenderArguments({"--day", "-9", "--list"});
    EXPECT_EQ(FrameCount(std::get<RenderOptions>(one)), 1u);
}

TEST(RenderArguments, HelpAndVersionAreInformation) {
    // The middle list has a frame but no output, which alone would be refused; --help takes
    // precedence over that.
    for (const Args& args : {Args{"--help"}, Args{"--day", "1", "--help"}, Args{"--version"}}) {
        const ParseResult r = ParseRenderArguments(args);
        ASSERT_TRUE(std::holds_alternative<InfoRequest>(r)) << args[0];
        EXPECT_FALSE(std::get<InfoRequest>(r).text.empty());
    }
}

// One row of the table of refused arguments, with the same rule for its name as Acceptance.
struct Refusal {
    const char* name;
    Args args;
    const char* mentions;  // a word the one-line message must contain
};
void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name << ":";
    // The arguments go through Quoted because some rows hold a leading space, a newline or an
    // escape character, which would be misread or act on the terminal if written raw. The row
    // without arguments prints just its name and the colon.
    for (const std::string& arg : c.args) *out << " " << Quoted(arg);
}

class RefusedArguments : public testing::TestWithParam<Refusal> {};

// Checks a telling piece of each message, not its full wording, so messages can be reworded
// without touching the table. Short values are looked for with their quotes: '9' in quotes cannot
// be met by a 9 inside some other number.
TEST_P(RefusedArguments, WithOneLineNamingTheProblem) {
    const ParseResult r = ParseRenderArguments(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(r));
    const std::string& message = std::get<UsageError>(r).message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    // Matters most for the row whose day holds a newline: the message must show it as the four
    // characters \x0A, so that it still fits on one line.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RefusedArguments, testing::Values(
    Refusal{"no frame", {}, "frame"},
    Refusal{"no output", {"--initial"}, "-o"},
    Refusal{"unknown option", {"--bogus", "-o", "a.png"}, "--bogus"},
    Refusal{"day without a value", {"--day"}, "--day"},
    Refusal{"day followed by an option", {"--day", "-o", "a.png"}, "--day"},
    Refusal{"day not a number", {"--day", "abc", "-o", "a.png"}, "abc"},
    Refusal{"day with trailing junk", {"--day", "12abc", "-o", "a.png"}, "12abc"},
    Refusal{"day with a plus sign", {"--day", "+5", "-o", "a.png"}, "+5"},
    Refusal{"day with a leading space", {"--day", " 5", "-o", "a.png"}, "--day"},
    Refusal{"day past the top", {"--day", "2147483648", "-o", "a.png"}, "2147483648"},
    Refusal{"day past the bottom", {"--day", "-2147483649", "-o", "a.png"}, "-2147483649"},
    Refusal{"day with an empty inline value", {"--day=", "-o", "a.png"}, "--day"},
    Refusal{"option given twice", {"--day", "1", "--day", "2", "-o", "a.png"}, "twice"},
    Refusal{"two frames", {"--initial", "--day", "2", "-o", "a.png"}, "only one"},
    Refusal{"two outputs", {"--initial", "-o", "a.png", "--list"}, "only one"},
    Refusal{"a stream and a list", {"--days", "1:2", "-o", "-", "--list"}, "only one"},
    Refusal{"flag with a value", {"--initial=yes", "-o", "a.png"}, "no value"},
    Refusal{"range backwards", {"--days", "5:1", "-o", "d"}, "greater"},
    Refusal{"range backwards across the wrap", {"--days", "2147483647:-2147483648", "-o", "d"}, "greater"},
    Refusal{"range without a colon", {"--days", "5", "-o", "d"}, "A:B"},
    Refusal{"range without B", {"--days", "5:", "-o", "d"}, "A:B"},
    Refusal{"range without A", {"--days", ":5", "-o", "d"}, "A:B"},
    Refusal{"range with junk", {"--days", "1:x", "-o", "d"}, "'1:x'"},
    Refusal{"range past the top", {"--days", "1:2147483648", "-o", "d"}, "'1:2147483648'"},
    Refusal{"range with four parts", {"--days", "1:2:3:4", "-o", "d"}, "'1:2:3:4'"},
    Refusal{"step zero", {"--days", "1:10:0", "-o", "d"}, "STEP"},
    Refusal{"step negative", {"--days", "1:10:-2", "-o", "d"}, "'-2'"},
    Refusal{"step empty", {"--days", "1:10:", "-o", "d"}, "STEP"},
    Refusal{"step with junk", {"--days", "1:10:2x", "-o", "d"}, "'2x'"},
    Refusal{"step with a plus sign", {"--days", "1:10:+2", "-o", "d"}, "'+2'"},
    Refusal{"step past the largest", {"--days", "1:10:4294967296", "-o", "d"}, "4294967295"},
    Refusal{"step on a backwards range", {"--days", "10:1:2", "-o", "d"}, "greater"},
    Refusal{"size zero", {"--initial", "-o", "a.png", "--size", "0x10"}, "0x10"},
    Refusal{"size too large", {"--initial", "-o", "a.png", "--size", "16385x10"}, "16385x10"},
    Refusal{"size without x", {"--initial", "-o", "a.png", "--size", "705"}, "705"},
    Refusal{"size negative", {"--initial", "-o", "a.png", "--size", "-5x10"}, "-5x10"},
    Refusal{"a delay for PNG files", {"--days", "1:2", "-o", "d", "--delay", "50"}, "animation"},
    Refusal{"plays for a stream", {"--days", "1:2", "-o", "-", "--plays", "2"}, "animation"},
    Refusal{"a delay for a list", {"--day", "1", "--list", "--delay", "50"}, "animation"},
    Refusal{"a delay under 10 ms", {"--days", "1:2", "-o", "a.gif", "--delay", "9"}, "'9'"},
    Refusal{"a delay past 16 bits", {"--days", "1:2", "-o", "a.gif", "--delay", "65536"}, "65535"},
    Refusal{"a delay in seconds", {"--days", "1:2", "-o", "a.gif", "--delay", "0.1"}, "'0.1'"},
    Refusal{"plays negative", {"--days", "1:2", "-o", "a.apng", "--plays", "-1"}, "'-1'"},
    Refusal{"plays zero with a sign", {"--days", "1:2", "-o", "a.gif", "--plays", "-0"}, "'-0'"},
    Refusal{"plays past 16 bits", {"--days", "1:2", "-o", "a.apng", "--plays", "65536"}, "65535"},
    Refusal{"delay given twice", {"--days", "1:2", "-o", "a.gif", "--delay", "50", "--delay=60"}, "twice"},
    Refusal{"an APNG past its frame numbers", {"--days", "-2147483648:2147483647", "-o", "a.apng"}, "1073741824"},
    Refusal{"scale zero", {"--initial", "-o", "a.png", "--scale", "0"}, "'0'"},
    Refusal{"scale past 8", {"--initial", "-o", "a.png", "--scale", "9"}, "1 to 8"},
    Refusal{"scale given as a factor", {"--initial", "-o", "a.png", "--scale", "2x"}, "'2x'"},
    Refusal{"a scaled picture past the largest side", {"--initial", "-o", "a.png", "--size",
            "16384x10", "--scale", "2"}, "32768x20"},
    Refusal{"a JPEG name", {"--initial", "-o", "frame.jpg"}, "no format"},
    Refusal{"an ending in capitals", {"--initial", "-o", "d/frame.JPEG"}, "'d/frame.JPEG'"},
    Refusal{"a folder with an ending that is not there", {"--days", "1:2", "-o", "frames.v2"},
            "trailing '/'"},
    Refusal{"a name ending in a dot", {"--initial", "-o", "a."}, "'a.' is of no format"},
    Refusal{"a video: the stream's recipe", {"--days", "1:365", "-o", "year.mp4"},
            "-o - | ffmpeg"},
    Refusal{"a video named in capitals", {"--days", "1:365", "-o", "YEAR.WEBM"}, "'YEAR.WEBM'"},
    Refusal{"each video ending", {"--days", "1:365", "-o", "a.mkv"}, "ffmpeg"},
    Refusal{"a QuickTime video", {"--days", "1:365", "-o", "a.mov"}, "ffmpeg"},
    Refusal{"an AVI video", {"--days", "1:365", "-o", "a.avi"}, "ffmpeg"},
    Refusal{"newline escaped", {"--day", "1\n2", "-o", "a.png"}, "'1\\x0A2'"},
    Refusal{"escape sequence escaped", {"--bogus\x1b[31m", "-o", "a.png"}, "'--bogus\\x1B[31m'"}),
    NameField());
// clang-format on

// A folder whose name has an ending other than the formats' is still a folder for the frames of
// --days without its trailing '/' (mktemp -d makes such names).
TEST(RenderArguments, AnExistingFolderTakesAnyEnding) {
    // Answers for the file system, with exactly one path that counts as a folder, so the outcome
    // does not depend on what is in /tmp.
    const IsFolder isFolder = [](const std::string& path) { return path == "/tmp/tmp.Xa3"; };
    const ParseResult r = ParseRenderArguments({"--days", "1:2", "-o", "/tmp/tmp.Xa3"}, isFolder);
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(r));
    EXPECT_EQ(std::get<RenderOptions>(r).animation, Animation::None);
    // The same kind of name, for which the check answers no, is refused. So it is the folder check
    // that lets the first one through, not the look of its ending.
    EXPECT_TRUE(std::holds_alternative<UsageError>(
        ParseRenderArguments({"--days", "1:2", "-o", "/tmp/tmp.Xa4"}, isFolder)));
}

// The recipe of a video names the stream's frame size for ffmpeg, at the picture's size, and asks
// for even sides where the picture has an odd one, which yuv420p cannot take.
TEST(RenderArguments, AVideoNameGivesTheStreamsRecipe) {
    // The first two rows meet at the same picture. The default side of 705 is odd and stays odd at
    // scale 3 (2115), so that recipe moves to --scale 2, which gives 1410, and says so. Where the
    // sides are already even, as at --scale 2 or 64x48, the recipe starts at -o - and leaves the
    // scale alone.
    const struct {
        Args args;
        // The whole message. Its -frame_size is the bytes of one P6 image, header included: 1410 x
        // 1410 x 3 = 5964300 for the pixels plus 17 for the header makes 5964317, and 64 x 48 x 3
        // = 9216 plus 13 makes 9229. The header's length varies with the digits of the sides, so a
        // change to how the stream writes it changes these numbers.
        const char* want;
    } videos[] = {
        {{"--days", "1:3650", "--scale", "2", "-o", "decade.mp4"},
         "'decade.mp4' is a video, which orrery-render does not write; its PPM stream makes "
         "one: -o - | ffmpeg -loglevel error -nostats -f image2pipe -frame_size 5964317 -c:v ppm "
         "-framerate 30 -i - -pix_fmt yuv420p 'decade.mp4'"},
        {{"--days", "1:365", "--scale", "3", "-o", "out/year.webm"},
         "'out/year.webm' is a video, which orrery-render does not write; its PPM stream makes "
         "one, at --scale 2 for the even sides that yuv420p needs: --scale 2 -o - | ffmpeg "
         "-loglevel error -nostats -f image2pipe -frame_size 5964317 -c:v ppm -framerate 30 -i - "
         "-pix_fmt yuv420p 'out/year.webm'"},
        {{"--day", "1", "--size", "64x48", "-o", "a.mov"},
         "'a.mov' is a video, which orrery-render does not write; its PPM stream makes one: -o - "
         "| ffmpeg -loglevel error -nostats -f image2pipe -frame_size 9229 -c:v ppm -framerate "
         "30 -i - -pix_fmt yuv420p 'a.mov'"},
    };
    for (const auto& video : videos) {
        const ParseResult r = ParseRenderArguments(video.args);
        // Each row ends with its output name, so args.back() tells which video failed.
        ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << video.args.back();
        EXPECT_EQ(std::get<UsageError>(r).message, video.want);
    }
}

}  // namespace
