/*
 * Protects standard output at both ends of a run: descriptors are reserved before other files
 * open, and closing the stream last turns lost output into a failing status.
 */
#include "tools/common/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/common/messages.h"

void ReserveStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // open() takes the lowest free number: this one.
        if (::open("/dev/null", O_RDONLY) < 0) return;
    }
}

std::string CannotWriteStandardOutput(int error) {
    return std::string("cannot write to standard output: ") + std::strerror(error);
}

int FinishStandardOutput(int status, std::string_view what) {
    // Cleared so that an earlier failure, known only from ferror, is reported as "write error" and
    // not with some unrelated call's leftover errno.
    errno = 0;
    const bool failedBefore = std::ferror(stdout) != 0;
    const bool closed = std::fclose(stdout) == 0;
    if (closed && !failedBefore) return status;
    const std::string why = errno != 0 ? std::strerror(errno) : "write error";
    const std::string object = what.empty() ? std::string() : std::string(what) + " ";
    Fail("cannot write " + object + "to standard output: " + why);
    return status == 0 ? kExitTrouble : status;
}
