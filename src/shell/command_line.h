#pragma once

#include <optional>

/// The window's command line as desktop programs on Linux answer it: --help or --version, the
/// first given, is printed on standard output without a display; the program then ends with the
/// status returned, 0, or 1 if the text did not reach standard output. Nothing for any other
/// arguments, which the window ignores.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
