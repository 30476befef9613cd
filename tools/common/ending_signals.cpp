/*
 * Queries a signal's disposition without changing it; a failed query gives false.
 */
#include "tools/common/ending_signals.h"

bool IgnoredFromStart(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
