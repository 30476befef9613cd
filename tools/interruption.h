#pragma once

#include <functional>
#include <string>

/// Makes SIGINT, SIGTERM, SIGHUP and SIGPIPE end the run at once, at any point of it: a thread of
/// its own waits for them, removes every temporary file in flight, prints `farewell(signal)` on
/// stderr (unless it is empty or the signal is SIGPIPE, which ends a run quietly) and ends the
/// process by that signal. A signal ignored when the program started (nohup, a background job)
/// stays ignored. Call it before any other thread starts: they inherit the blocked signals.
void EndRunOnSignals(std::function<std::string(int signal)> farewell);

/// Ends the run as the signal `signal` would after EndRunOnSignals, from any thread; used when a
/// write finds that the reader of a pipe has gone (EPIPE).
[[noreturn]] void EndRunBySignal(int signal);

/// Creates a new, empty file in `directory` under a fresh name made from `name` (shortened if need
/// be, so that it fits wherever `name` fits) and registers it as in flight. Returns its descriptor
/// and sets `path`, or returns -1 with errno set.
int CreateTemporaryFile(const std::string& directory, const std::string& name, std::string& path);

/// Renames the temporary file `path` to `target` and forgets it; returns false with errno set, the
/// temporary file then still in flight.
bool CommitTemporaryFile(const std::string& path, const std::string& target);

/// Removes the temporary file `path` and forgets it.
void DiscardTemporaryFile(const std::string& path);
