#pragma once

#include <functional>
#include <string>

/// Makes SIGINT, SIGTERM, SIGHUP and SIGPIPE end the run at once, at any point of it: a thread of
/// its own waits for them, removes every temporary file in flight, prints `farewell(signal)` on
/// stderr (nothing if it is empty: a SIGPIPE ends a run without words) and ends the process by
/// that signal. The farewell runs under the lock that renames temporary files into place, so what
/// it counts of them is what is in place. A signal ignored when the program started (nohup, a
/// background job) stays ignored. Call it before any other thread starts: they inherit the
/// blocked signals.
void EndRunOnSignals(std::function<std::string(int signal)> farewell);

/// Ends the run as the signal `signal` would after EndRunOnSignals, from any thread; used when a
/// write finds that the reader of a pipe has gone (EPIPE).
[[noreturn]] void EndRunBySignal(int signal);

/// Creates a new, empty file in the folder `folder` (a descriptor, or AT_FDCWD for the working
/// directory) under a fresh name made from `name` (shortened if need be, so that it fits wherever
/// `name` fits) and registers it as in flight. Returns its descriptor and sets `temporary` to its
/// name, or returns -1 with errno set. `folder` must stay open while the file is in flight.
int CreateTemporaryFile(int folder, const std::string& name, std::string& temporary);

/// Renames the temporary file `temporary` of `folder` to `name` and forgets it, then, still under
/// the lock that ending the run takes, calls `renamed`: a farewell sees both or neither. Returns
/// false with errno set, the temporary file then still in flight.
bool CommitTemporaryFile(int folder, const std::string& temporary, const std::string& name,
                         const std::function<void()>& renamed);

/// Removes the temporary file `temporary` of `folder` and forgets it.
void DiscardTemporaryFile(int folder, const std::string& temporary);
