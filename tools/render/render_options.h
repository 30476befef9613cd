#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "render/frames.h"

/// What one run of orrery-render is asked to do.
struct RenderOptions {
    enum class Frame { Initial, Day, Days };
    Frame frame = Frame::Initial;
    std::int32_t first = 0;  ///< the day of --day, or A of --days A:B:STEP
    std::int32_t last = 0;   ///< B of --days A:B:STEP; first <= last
    std::uint32_t step = 1;  ///< STEP of --days A:B:STEP, at least 1
    int width = kStoredPaintBoxSide;
    int height = kStoredPaintBoxSide;
    bool list = false;   ///< print the shapes instead of writing images
    std::string output;  ///< -o: a PNG file, a directory for --days, "-" for a PPM stream, or an
                         ///< animation
    /// -o NAME.gif or NAME.apng: the frames as one animation in that format.
    enum class Animation { None, Gif, Apng };
    Animation animation = Animation::None;
    unsigned delay = kDefaultDelay;  ///< --delay: the milliseconds each frame of an animation shows
    unsigned plays = 0;              ///< --plays: how many times an animation plays; 0 for ever
    int scale = 1;  ///< --scale: every pixel of the paint box as a scale x scale square
    bool operator==(const RenderOptions&) const = default;

    /// The size of the picture written: the paint box's, scaled.
    int PictureWidth() const { return width * scale; }
    int PictureHeight() const { return height * scale; }

    /// The window's starting pace: a tick every 100 ms.
    static constexpr unsigned kDefaultDelay = 100;
    /// The largest side of the paint box, and of the picture written.
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxScale = 8;
};

/// The run is to print this text on stdout and exit 0 (--help, --version).
struct InfoRequest {
    std::string text;
};

/// The arguments are refused: one line naming the problem.
struct UsageError {
    std::string message;
};

using ParseResult = std::variant<RenderOptions, InfoRequest, UsageError>;

/// Whether a path names an existing folder.
using IsFolder = bool (*)(const std::string& path);

/// Parses the arguments after the program name. An output whose name has an ending that
/// orrery-render does not write is refused, unless `isFolder` says that it is a folder.
ParseResult ParseRenderArguments(const std::vector<std::string>& args, IsFolder isFolder = nullptr);

/// `-o -`: the frames go to standard output as a stream of binary PPM images.
inline constexpr std::string_view kStreamOutput = "-";

/// The most frames an APNG holds: its chunks are numbered, two a frame, below 2^31.
inline constexpr std::uint64_t kMaxApngFrames = std::uint64_t{1} << 30;

/// How many frames the options draw: one, or every STEP-th day of --days A:B:STEP from A to B.
std::uint64_t FrameCount(const RenderOptions& options);

/// The day of frame `index` (0 to FrameCount - 1) of a --days run: A + index * STEP.
std::int32_t DayOfFrame(const RenderOptions& options, std::uint64_t index);

/// Draws the frame the options ask for: the initial scene, or the tick frame of `day`.
void DrawRequestedFrame(TCanvas& canvas, const RenderOptions& options, std::int32_t day);

/// The text of --help.
std::string RenderHelp();
