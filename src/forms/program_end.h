#pragma once

#include <string_view>

/// Ends the program at once with status 1, after one line on stderr: the program's name and
/// `line`. Allocates nothing, so that it serves where memory has run out; for a failure that
/// leaves the window nothing to go on with.
[[noreturn]] void EndProgram(std::string_view line);

/// Makes a std::bad_alloc that escapes into Qt, which is not exception safe, end the program as
/// EndProgram does, with "not enough memory to go on", instead of an abort and a core file.
void EndProgramOnEscapedBadAlloc();

/// Whether the process is too short of memory to open a window: whether it cannot map the least
/// a window takes beyond the program itself, Qt's platform plugin with its libraries and the
/// thread that reads the display's events.
bool TooShortOfMemoryForAWindow();
