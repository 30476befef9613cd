// Preloaded into orrery-render (LD_PRELOAD) by the output targets' test: before every write to a
// regular file, appends the file's name and permission bits to the file that ORRERY_WRITE_MODES
// names, so that the test sees what a temporary file's mode was while the bytes went in.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    struct stat st {};
    const char* log = std::getenv("ORRERY_WRITE_MODES");
    if (log != nullptr && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char link[64];
        char path[PATH_MAX];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t length = ::readlink(link, path, sizeof path - 1);
        if (length > 0) {
            path[length] = '\0';
            char line[PATH_MAX + 16];
            const int size = std::snprintf(line, sizeof line, "%04o %s\n",
                                           static_cast<unsigned>(st.st_mode & 07777), path);
            const int out = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            if (out >= 0) {
                next(out, line, static_cast<size_t>(size));
                ::close(out);
            }
        }
    }
    return next(fd, data, size);
}
