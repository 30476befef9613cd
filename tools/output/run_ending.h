#pragma once

#include <functional>
#include <string>

/// Makes SIGINT, SIGTERM, SIGHUP, SIGPIPE and every other signal that would end the process
/// (kOtherEndingSignals, the real-time ones) end the run at once, at any point of it: a thread of
/// its own waits for them, removes every temporary file in flight, prints `farewell(signal)` on
/// stderr (nothing if it is empty: a SIGPIPE ends a run without words) and ends the process by
/// that signal. The farewell runs under the lock that renames temporary files into place, and
/// that a whole write ends under (WriteUninterrupted), so what it counts of them is what is out.
/// A signal ignored when the program started (nohup, a background job) stays ignored. Call it
/// before any other thread starts: they inherit the blocked signals.
void EndRunOnSignals(std::function<std::string(int signal)> farewell);

/// Says that the run now works in the folder its output goes to: a signal that dumps core (Ctrl+\)
/// then has the core dumped in the folder where EndRunOnSignals was called, and none at all if that
/// is this folder too or cannot be gone back to.
void KeepCoreFilesOutOfThisFolder();

/// Runs `write`, which puts out one whole (an image of a stream), with the end that a signal
/// brings put off: a signal that comes meanwhile ends the run once `write` has returned and, if it
/// returned true, `counted` has been called, under the farewell's lock. A second signal meanwhile,
/// or a reader gone (EndRunBySignal(SIGPIPE)), ends it at once, by the first signal. Returns what
/// `write` returns.
bool WriteUninterrupted(const std::function<bool()>& write, const std::function<void()>& counted);

/// Ends the run as the signal `signal` would after EndRunOnSignals, from any thread; used when a
/// write finds that the reader of a pipe has gone (EPIPE).
[[noreturn]] void EndRunBySignal(int signal);

/// The line that a run ended by `signal` prints: "PROGRAM: stopped by SIGINT" and `after`; nothing
/// for SIGPIPE, which ends a run quietly.
std::string StoppedBy(int signal, const std::string& after = "");
