#include "forms/wayland_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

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
// in the high 16 bits and the opcode in the low 16, in the host's byte order, then its arguments
// in whole words; a string is its length with the NUL, then its bytes padded to whole words.
constexpr std::uint32_t kDisplay = 1;       // wl_display, the one object a new client has
constexpr std::uint32_t kRegistry = 2;      // the first id a client gives a new object
constexpr std::uint32_t kCallback = 3;      // the second
constexpr std::uint32_t kGetRegistry = 1;   // wl_display.get_registry(new_id registry)
constexpr std::uint32_t kSync = 0;          // wl_display.sync(new_id callback)
constexpr std::uint32_t kError = 0;         // wl_display.error(object, code, message)
constexpr std::uint32_t kDeleteId = 1;      // wl_display.delete_id(id)
constexpr std::uint32_t kGlobal = 0;        // wl_registry.global(name, interface, version)
constexpr std::uint32_t kGlobalRemove = 1;  // wl_registry.global_remove(name)
constexpr std::uint32_t kDone = 0;          // wl_callback.done(serial)
// The Wayland client library refuses a longer message.
constexpr std::size_t kLongestMessage = 4096;

// The shells that Qt's Wayland plugin tries, one of which a window needs.
constexpr const char* kShells[] = {"xdg_wm_base", "wl_shell", "ivi_application", "zqt_shell_v1"};

const char* const kMalformed = "the compositor sent a malformed message";
const std::string kLate = "the compositor did not answer within ";
const char* const kStopped = "the probe was stopped";

std::string Closed(int error) {
    if (error == 0 || error == EPIPE || error == ECONNRESET) {
        return "the compositor closed the connection";
    }
    return std::string("the connection failed: ") + std::strerror(error);
}

std::string Duration(std::chrono::milliseconds time) {
    if (time.count() % 1000 == 0) return std::to_string(time.count() / 1000) + " s";
    return std::to_string(time.count()) + " ms";
}

std::uint32_t Word(const unsigned char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// What the compositor said of its globals by the end of the round trip.
class Registry {
public:
    // Reads wl_registry.global's arguments, `size` bytes after the header; false if malformed.
    bool Add(const unsigned char* arguments, std::size_t size) {
        if (size < 12) return false;
        const std::uint32_t length = Word(arguments + 4);  // with the NUL
        if (length == 0 || length > size - 12 || 12 + (length + 3) / 4 * 4 != size) return false;
        const auto* text = reinterpret_cast<const char*>(arguments + 8);
        if (text[length - 1] != '\0') return false;
        globals_[Word(arguments)] = std::string(text, length - 1);
        return true;
    }
    void Remove(std::uint32_t name) { globals_.erase(name); }

    // Why a window cannot be made with these globals, or "".
    std::string Lacking() const {
        for (const char* needed : {"wl_compositor", "wl_shm"}) {
            if (!Offers(needed)) return std::string("the compositor offers no ") + needed;
        }
        if (std::none_of(std::begin(kShells), std::end(kShells),
                         [&](const char* shell) { return Offers(shell); })) {
            return "the compositor offers no shell for windows (xdg_wm_base)";
        }
        return "";
    }

private:
    bool Offers(const std::string& interface) const {
        return std::any_of(globals_.begin(), globals_.end(),
                           [&](const auto& global) { return global.second == interface; });
    }
    std::map<std::uint32_t, std::string> globals_;  // by the global's name
};

}  // namespace

bool WaylandAnswerLate(const std::string& failure) {
    return failure.starts_with(kLate);
}

std::string WaylandSocketFailure(const std::string& path, std::chrono::milliseconds patience,
                                 int stop) {
    const std::string noSocket = "no socket at " + path;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return noSocket;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return "the socket's path is too long: " + path;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0) return {};  // nothing to say about the compositor
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const std::string late = kLate + Duration(patience);
    // A full backlog (EAGAIN) is a compositor slow to take connections, or one that hangs.
    while (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
           0) {
        if (errno != EAGAIN && errno != EINTR) {
            return std::string("could not connect: ") + std::strerror(errno);
        }
        if (std::chrono::steady_clock::now() >= deadline) return late;
        pollfd wait{stop, POLLIN, 0};  // poll skips a negative descriptor
        if (::poll(&wait, 1, 20) > 0) return kStopped;
    }
    const std::uint32_t requests[] = {kDisplay, (12u << 16) | kGetRegistry, kRegistry,
                                      kDisplay, (12u << 16) | kSync,        kCallback};
    if (::send(socket.get(), requests, sizeof requests, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(sizeof requests)) {
        return Closed(errno);
    }
    // Reads messages until the callback's: the globals, then the round trip's end.
    Registry registry;
    std::vector<unsigned char> received;
    std::size_t used = 0;  // bytes of `received` read as messages
    for (;;) {
        while (received.size() - used >= 8) {
            const unsigned char* message = received.data() + used;
            const std::uint32_t object = Word(message);
            const std::size_t size = Word(message + 4) >> 16;
            const std::uint32_t opcode = Word(message + 4) & 0xFFFF;
            if (object == kDisplay && opcode == kError) {
                return "the compositor refused the connection";
            }
            if (object != kDisplay && object != kRegistry && object != kCallback) {
                return "the compositor sent a message to an object that does not exist";
            }
            if (size < 8 || size % 4 != 0 || size > kLongestMessage) return kMalformed;
            if (received.size() - used < size) break;
            const unsigned char* arguments = message + 8;
            if (object == kRegistry && opcode == kGlobal) {
                if (!registry.Add(arguments, size - 8)) return kMalformed;
            } else if (size != 12) {
                return kMalformed;  // every other event has one word
            } else if (object == kRegistry && opcode == kGlobalRemove) {
                registry.Remove(Word(arguments));
            } else if (object == kCallback && opcode == kDone) {
                return registry.Lacking();
            } else if (object != kDisplay || opcode != kDeleteId) {
                return kMalformed;
            }
            used += size;
        }
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(used));
        used = 0;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return late;
        pollfd waits[] = {{socket.get(), POLLIN, 0}, {stop, POLLIN, 0}};
        const int ready = ::poll(waits, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return Closed(errno);
        if (ready <= 0) continue;
        if (waits[1].revents != 0) return kStopped;
        unsigned char chunk[kLongestMessage];
        const ssize_t got = ::recv(socket.get(), chunk, sizeof chunk, 0);
        if (got == 0) return Closed(0);
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return Closed(errno);
        }
        received.insert(received.end(), chunk, chunk + got);
    }
}
