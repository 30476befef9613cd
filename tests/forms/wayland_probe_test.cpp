// The check of a Wayland compositor's socket before Qt is given it: against fake compositors in
// a thread of the test, each answering the first round trip its own way.

#include "forms/wayland_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum class Compositor {
    None,          // no file at the path
    File,          // a regular file
    NotListening,  // a socket bound with nobody listening
    Closes,        // accepts and closes the connection
    Answers,       // answers the round trip as a compositor does
    Errs,          // sends a protocol error
    Silent,        // accepts and never answers
};

struct ProbeCase {
    const char* name;
    Compositor compositor;
    std::string failure;  // "%s" stands for the socket's path
};
void PrintTo(const ProbeCase& c, std::ostream* out) {
    *out << c.name;
}

class WaylandProbe : public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override {
        char folder[] = "/tmp/wayland_probe_test.XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        folder_ = folder;
        path_ = folder_ + "/wayland-0";
    }
    void TearDown() override {
        if (server_.joinable()) server_.join();
        if (listener_ >= 0) ::close(listener_);
        fs::remove_all(folder_);
    }

    // Makes the compositor of `kind` at path_; one that accepts serves one connection in a thread.
    void Start(Compositor kind) {
        if (kind == Compositor::None) return;
        if (kind == Compositor::File) {
            std::ofstream(path_) << "not a socket";
            return;
        }
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (kind == Compositor::NotListening) return;
        ASSERT_EQ(::listen(listener_, 1), 0);
        server_ = std::thread([this, kind] {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::uint32_t request[3] = {};
            if (kind != Compositor::Closes)
                (void)::recv(client, request, sizeof request, MSG_WAITALL);
            if (kind == Compositor::Answers) {
                // wl_callback.done(serial), then wl_display.delete_id(callback)
                const std::uint32_t answer[] = {request[2], (12u << 16) | 0, 7,
                                                1,          (12u << 16) | 1, request[2]};
                (void)::send(client, answer, sizeof answer, MSG_NOSIGNAL);
            } else if (kind == Compositor::Errs) {
                // wl_display.error(object 1, code 1, message "bad")
                const std::uint32_t error[] = {1, (24u << 16) | 0, 1, 1, 4, 0x00646162};
                (void)::send(client, error, sizeof error, MSG_NOSIGNAL);
            }
            // The client's end tells when it is done: it closes the connection.
            char rest[16];
            while (kind != Compositor::Closes && ::recv(client, rest, sizeof rest, 0) > 0) {
            }
            ::close(client);
        });
    }

    std::string folder_, path_;
    int listener_ = -1;
    std::thread server_;
};

}  // namespace

TEST_P(WaylandProbe, SaysWhyNoCompositorServesTheSocket) {
    const ProbeCase& c = GetParam();
    Start(c.compositor);
    std::string want = c.failure;
    if (const auto at = want.find("%s"); at != std::string::npos) want.replace(at, 2, path_);
    EXPECT_EQ(WaylandSocketFailure(path_, 200ms), want);
}

INSTANTIATE_TEST_SUITE_P(
    , WaylandProbe,
    ::testing::Values(
        ProbeCase{"NoFile", Compositor::None, "no socket at %s"},
        ProbeCase{"RegularFile", Compositor::File, "no socket at %s"},
        ProbeCase{"NobodyListens", Compositor::NotListening,
                  "could not connect: Connection refused"},
        ProbeCase{"ConnectionClosed", Compositor::Closes, "the compositor closed the connection"},
        ProbeCase{"ProtocolError", Compositor::Errs, "the compositor refused the connection"},
        ProbeCase{"RoundTripAnswered", Compositor::Answers, ""},
        ProbeCase{"NoAnswerInTimeIsLeftToQt", Compositor::Silent, ""}),
    [](const auto& info) { return std::string(info.param.name); });
