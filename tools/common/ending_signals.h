#pragma once

#include <csignal>
#include <initializer_list>

/// The signals by which a user ends a run: Ctrl+C, kill, a closed terminal.
inline constexpr std::initializer_list<int> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

/// Whether `signal` is ignored, as it has been since the program started: nohup ignores SIGHUP, a
/// shell SIGINT for a background job. The tools leave such a signal ignored.
bool IgnoredFromStart(int signal);
