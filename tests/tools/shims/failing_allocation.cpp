// Preloaded into orrery-render (LD_PRELOAD) by the command line's test: the allocation of more than
// 100 bytes that ORRERY_FAILING_ALLOCATION counts (1 the first, whether by malloc, calloc,
// realloc or operator new) fails as it does when memory runs out. 0 fails none, and then
// ORRERY_ALLOCATION_COUNT names a file that gets how many there were.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* old, size_t size);

namespace {

constexpr size_t kSmall = 100;

std::atomic<long> counted{0};

long Failing() {
    static const long failing = [] {
        const char* text = std::getenv("ORRERY_FAILING_ALLOCATION");
        return text != nullptr ? std::atol(text) : 0;
    }();
    return failing;
}

// Whether an allocation of `size` bytes is the one to fail; if so, errno says why, as malloc's.
bool Fails(size_t size) {
    if (size <= kSmall) return false;
    if (counted.fetch_add(1) + 1 != Failing()) return false;
    errno = ENOMEM;
    return true;
}

// Writes the count, at the end of the run, where ORRERY_ALLOCATION_COUNT says.
struct Count {
    ~Count() {
        const char* file = std::getenv("ORRERY_ALLOCATION_COUNT");
        if (file == nullptr) return;
        char line[32];
        const int size = std::snprintf(line, sizeof line, "%ld\n", counted.load());
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        if (::write(fd, line, static_cast<size_t>(size)) != size) {
            std::fputs("failing_allocation: the count could not be written\n", stderr);
        }
        ::close(fd);
    }
} count;

}  // namespace

extern "C" void* malloc(size_t size) {
    return Fails(size) ? nullptr : __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) {
    return Fails(count * size) ? nullptr : __libc_calloc(count, size);
}

extern "C" void* realloc(void* old, size_t size) {
    return Fails(size) ? nullptr : __libc_realloc(old, size);
}
