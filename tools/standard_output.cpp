/*
 * Keeps descriptors 0 to 2 occupied and turns the outcome of closing stdout into a message.
 */
#include "standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

void ReserveStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // open() takes the lowest free number: this one.
        if (::open("/dev/null", O_RDONLY) < 0) return;
    }
}

std::string CloseStandardOutput() {
    errno = 0;
    // Read before fclose, after which the stream may not be touched; an earlier failed write
    // counts even if the close succeeds.
    const bool failedBefore = std::ferror(stdout) != 0;
    const bool closed = std::fclose(stdout) == 0;
    if (closed && !failedBefore) return {};
    return errno != 0 ? std::strerror(errno) : "write error";
}
