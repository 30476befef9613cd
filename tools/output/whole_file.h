#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "output_path.h"

/// Writes all of `bytes` to the descriptor `fd`, resuming after short writes; false with errno
/// set if a write failed. A pipe whose reader has gone ends the run (EndRunBySignal).
bool WriteAll(int fd, std::string_view bytes);

/// Writes `bytes` to `out`, which `ResolveOutputPath(path)` gave: a regular file through a
/// temporary file in its folder, renamed into place once whole (an existing file keeps its mode
/// and, where the user may keep it, its owner); anything else in place, every write checked.
/// Then calls `written`, if set: for a file under the lock that ending the run takes, as it is
/// renamed (CommitTemporaryFile). Returns an empty string, or why it failed, naming `path`. A
/// pipe whose reader has gone ends the run (EndRunBySignal).
std::string WriteOutput(const OutputPath& out, const std::string& path, std::string_view bytes,
                        const std::function<void()>& written = {});
