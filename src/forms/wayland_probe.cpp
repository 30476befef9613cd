#include "forms/wayland_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The wire protocol: every message is the object's id, then its size in bytes (header included)
// in the high 16 bits and the opcode in the low 16, in the host's byte order, then its arguments.
constexpr std::uint32_t kDisplay = 1;   // wl_display, the one object a new client has
constexpr std::uint32_t kCallback = 2;  // the first id a client gives a new object
constexpr std::uint32_t kSync = 0;      // wl_display.sync(new_id callback)
constexpr std::uint32_t kDone = 0;      // wl_callback.done(serial)
constexpr std::uint32_t kError = 0;     // wl_display.error(object, code, message)

std::string Closed(int error) {
    if (error == 0 || error == EPIPE || error == ECONNRESET) {
        return "the compositor closed the connection";
    }
    return std::string("the connection failed: ") + std::strerror(error);
}

}  // namespace

std::string WaylandSocketFailure(const std::string& path, std::chrono::milliseconds patience) {
    const std::string noSocket = "no socket at " + path;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return noSocket;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return "the socket's path is too long: " + path;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0) return {};  // nothing to say about the compositor
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == EAGAIN || errno == EINTR) return {};
        return std::string("could not connect: ") + std::strerror(errno);
    }
    const std::uint32_t sync[] = {kDisplay, (12u << 16) | kSync, kCallback};
    if (::send(socket.get(), sync, sizeof sync, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(sizeof sync)) {
        return Closed(errno);
    }
    // Reads messages until the callback's; the compositor sends nothing else unasked but an
    // error, and the id's deletion after the callback.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::uint32_t message[64];
    std::size_t have = 0;  // bytes of `message`
    for (;;) {
        while (have >= 8) {
            const std::size_t size = message[1] >> 16;
            const std::uint32_t opcode = message[1] & 0xFFFF;
            if (message[0] == kCallback && opcode == kDone) return {};
            if (message[0] == kDisplay && opcode == kError) {
                return "the compositor refused the connection";
            }
            if (size < 8 || size % 4 != 0 || size > sizeof message) return {};
            if (have < size) break;
            std::memmove(message, reinterpret_cast<char*>(message) + size, have - size);
            have -= size;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd wait{socket.get(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return {};
        if (ready <= 0) continue;
        const ssize_t got =
            ::recv(socket.get(), reinterpret_cast<char*>(message) + have, sizeof message - have, 0);
        if (got == 0) return Closed(0);
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return Closed(errno);
        }
        have += static_cast<std::size_t>(got);
    }
}
