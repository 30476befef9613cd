#include "forms/program_end.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

void WriteToStderr(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::terminate_handler defaultTerminate = nullptr;

[[noreturn]] void OnTerminate() {
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc&) {
            EndProgram("not enough memory to go on");
        } catch (...) {
        }
    }
    defaultTerminate();
    std::abort();
}

}  // namespace

void EndProgram(std::string_view line) {
    WriteToStderr("orrery: ");
    WriteToStderr(line);
    WriteToStderr("\n");
    ::_exit(1);
}

void EndProgramOnEscapedBadAlloc() {
    if (!defaultTerminate) defaultTerminate = std::set_terminate(OnTerminate);
}

bool TooShortOfMemoryForAWindow() {
    // The plugin and its libraries map a few MiB; the event thread's stack alone takes 8.
    constexpr std::size_t kWindowBytes = 16 << 20;
    // Mapped as a thread's stack is, so that the limits that would refuse one refuse this; never
    // touched, so that it costs no memory.
    void* room =
        ::mmap(nullptr, kWindowBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return errno == ENOMEM;
    ::munmap(room, kWindowBytes);
    return false;
}
