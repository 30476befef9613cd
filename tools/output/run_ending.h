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

/// The line that a run ended by `signal` prints: "PROGRAM: stopped by SIGINT" and `after`; nothing
/// for SIGPIPE, which ends a run quietly.
std::string StoppedBy(int signal, const std::string& after = "");
