#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// What one run of orrery-render is asked to do.
struct RenderOptions {
    enum class Frame { Initial, Day, Days };
    Frame frame = Frame::Initial;
    std::int32_t first = 0;  ///< the day of --day, or A of --days A:B
    std::int32_t last = 0;   ///< B of --days A:B
    int width = 705;
    int height = 705;
    bool list = false;   ///< print the shapes instead of writing a PNG
    std::string output;  ///< -o: a PNG file, or a directory for --days
    bool operator==(const RenderOptions&) const = default;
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

/// Parses the arguments after the program name.
ParseResult ParseRenderArguments(const std::vector<std::string>& args);

/// `text` in single quotes for a message, control characters written as \xHH, so that a message
/// stays one line and an argument cannot drive the terminal.
std::string Quoted(std::string_view text);

/// The text of --help.
std::string RenderHelp();
