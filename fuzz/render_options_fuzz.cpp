// libFuzzer harness for orrery-render's argument parser. The input is split at NUL bytes into the
// arguments after the program name; every result must keep the parser's promises (a range's
// frames among them), and accepted options must parse back to themselves from their plain
// spelling.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "tools/render/render_options.h"

namespace {

[[noreturn]] void Broken(const char* promise, const std::string& detail) {
    std::fprintf(stderr, "broken promise: %s: %s\n", promise, detail.c_str());
    std::abort();
}

// The options as one plain spelling: each option as its own argument, in a fixed order.
std::vector<std::string> Spelled(const RenderOptions& o) {
    std::vector<std::string> args;
    switch (o.frame) {
        case RenderOptions::Frame::Initial:
            args = {"--initial"};
            break;
        case RenderOptions::Frame::Day:
            args = {"--day", std::to_string(o.first)};
            break;
        case RenderOptions::Frame::Days:
            // A step of one spelled both ways: A:B and A:B:1 are the same range.
            args = {"--days", std::to_string(o.first) + ":" + std::to_string(o.last) +
                                  (o.step != 1 || o.first % 2 != 0 ? ":" + std::to_string(o.step)
                                                                   : std::string())};
            break;
    }
    args.insert(args.end(), {"--size", std::to_string(o.width) + "x" + std::to_string(o.height),
                             "--scale", std::to_string(o.scale)});
    if (o.list) {
        args.push_back("--list");
    } else {
        args.insert(args.end(), {"-o", o.output});
    }
    if (o.animation != RenderOptions::Animation::None) {
        args.insert(args.end(),
                    {"--delay", std::to_string(o.delay), "--plays", std::to_string(o.plays)});
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size > 0) args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }

    const ParseResult result = ParseRenderArguments(args);
    if (const auto* error = std::get_if<UsageError>(&result)) {
        if (error->message.empty()) Broken("a refusal names the problem", "empty message");
        if (error->message.find('\n') != std::string::npos) {
            Broken("a refusal is one line", error->message);
        }
    } else if (const auto* info = std::get_if<InfoRequest>(&result)) {
        bool asked = false;
        for (const std::string& arg : args) asked |= arg == "--help" || arg == "--version";
        if (!asked) Broken("help or version only when asked", info->text);
        if (info->text.empty() || info->text.back() != '\n') {
            Broken("help and version end in a newline", info->text);
        }
    } else {
        const auto& options = std::get<RenderOptions>(result);
        if (options.width < 1 || options.width > 16384 || options.height < 1 ||
            options.height > 16384) {
            Broken("the size is 1 to 16384 each",
                   std::to_string(options.width) + "x" + std::to_string(options.height));
        }
        if (options.scale < 1 || options.scale > 8 || options.PictureWidth() > 16384 ||
            options.PictureHeight() > 16384) {
            Broken("the scale is 1 to 8, the picture at most 16384 each",
                   std::to_string(options.scale));
        }
        if (options.frame == RenderOptions::Frame::Days && options.first > options.last) {
            Broken("--days A:B has A <= B", std::to_string(options.first));
        }
        if (options.step < 1 ||
            (options.frame != RenderOptions::Frame::Days && options.step != 1)) {
            Broken("STEP is at least 1, and 1 but for --days", std::to_string(options.step));
        }
        // The frames run from A by STEP and end within one STEP of B, never past it; one frame
        // but for --days.
        const bool days = options.frame == RenderOptions::Frame::Days;
        const std::uint64_t count = FrameCount(options);
        const std::int32_t lastDay = DayOfFrame(options, count - 1);
        if (count < 1 || (!days && count != 1) || DayOfFrame(options, 0) != options.first ||
            (days &&
             (lastDay > options.last ||
              static_cast<std::uint64_t>(std::int64_t{options.last} - lastDay) >= options.step))) {
            Broken("the frames run from A up to B by STEP", std::to_string(count));
        }
        if (options.list == !options.output.empty()) {
            Broken("exactly one of -o and --list", options.output);
        }
        // An animation's delay fits a GIF's hundredths and an APNG's 16 bits; and an APNG's
        // frames its numbered chunks.
        const bool animation = options.animation != RenderOptions::Animation::None;
        if ((!animation && (options.delay != RenderOptions::kDefaultDelay || options.plays != 0)) ||
            options.delay < 10 || options.delay > 65535 || options.plays > 65535 ||
            (options.animation == RenderOptions::Animation::Apng && count > kMaxApngFrames)) {
            Broken("--delay and --plays only for an animation, in their ranges",
                   std::to_string(options.delay) + " " + std::to_string(options.plays));
        }
        const ParseResult again = ParseRenderArguments(Spelled(options));
        const auto* same = std::get_if<RenderOptions>(&again);
        if (!same || !(*same == options)) {
            Broken("accepted options parse back to themselves", options.output);
        }
    }
    return 0;
}
