#pragma once

#include <csignal>
#include <initializer_list>

/// The signals by which a user ends a run: Ctrl+C, kill, a closed terminal.
inline constexpr std::initializer_list<int> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

/// The other signals that end a process unless it catches them, SIGPIPE and the real-time ones
/// (SIGRTMIN to SIGRTMAX) aside: Ctrl+\, the timers', the CPU-time limit's, the user's own. Left
/// out are those the kernel sends at a fault of the program's own (SIGSEGV, SIGBUS, SIGFPE,
/// SIGILL, SIGTRAP, SIGSYS, and SIGABRT of abort()), which must end it where the fault is, and
/// SIGXFSZ, which the renderer ignores: past a file-size limit its write then fails with EFBIG,
/// reported as any failed write is.
inline constexpr std::initializer_list<int> kOtherEndingSignals = {
    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT};

/// Whether `signal` is ignored, as it has been since the program started: nohup ignores SIGHUP, a
/// shell SIGINT for a background job. The tools leave such a signal ignored.
bool IgnoredFromStart(int signal);
