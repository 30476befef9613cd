// The check of a Wayland compositor's socket before Qt is given it, and the watch on it while Qt
// connects: against fake compositors in a thread of the test, each answering the client's
// requests its own way.

#include "forms/wayland_probe.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "forms/wayland_watch.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum class Compositor {
    None,             // no file at the path
    File,             // a regular file
    NotListening,     // a socket bound with nobody listening
    Busy,             // listens, but takes no connection and has no room for another
    Closes,           // accepts and closes the connection
    Answers,          // answers every request as a compositor does, with the globals a window needs
    NoShell,          // answers so, but takes back the shell for windows it offered
    Errs,             // sends a protocol error
    Silent,           // accepts and never answers
    Oversized,        // sends a message longer than the protocol allows
    Stranger,         // answers the round trip on an object the client never made
    BadGlobal,        // announces a global whose interface's name runs past its message
    AnswersAndCloses  // announces the globals a window needs, then closes before the round trip
};

struct ProbeCase {
    const char* name;
    Compositor compositor;
    std::string failure;  // "%s" stands for the socket's path
    // Long for a compositor that answers, which a loaded machine may be slow to let run.
    std::chrono::milliseconds patience = std::chrono::seconds(60);
    bool stopped = false;  // whether the probe's stop is readable from the start
};
void PrintTo(const ProbeCase& c, std::ostream* out) {
    *out << c.name;
}

using Words = std::vector<std::uint32_t>;

// A message: the object, the size and the opcode, then the arguments.
Words Message(std::uint32_t object, std::uint32_t opcode, const Words& arguments) {
    Words message = {object, static_cast<std::uint32_t>((8 + 4 * arguments.size()) << 16) | opcode};
    message.insert(message.end(), arguments.begin(), arguments.end());
    return message;
}

// wl_registry.global(name, interface, version): the string is its length with the NUL, then its
// bytes padded to whole words.
Words Global(std::uint32_t registry, std::uint32_t name, const std::string& interface) {
    Words arguments = {name, static_cast<std::uint32_t>(interface.size() + 1)};
    Words text((interface.size() + 4) / 4, 0);
    interface.copy(reinterpret_cast<char*>(text.data()), interface.size());
    arguments.insert(arguments.end(), text.begin(), text.end());
    arguments.push_back(1);
    return Message(registry, 0, arguments);
}

// What the fake of `kind` sends for one request of the client (wl_display's get_registry or sync,
// with the new object's id); `close` set when it then closes the connection.
Words Answer(Compositor kind, std::uint32_t opcode, std::uint32_t id, bool& close) {
    Words out;
    const auto add = [&](const Words& message) {
        out.insert(out.end(), message.begin(), message.end());
    };
    switch (kind) {
        case Compositor::Answers:
        case Compositor::NoShell:
            if (opcode == 1) {  // get_registry: the globals
                add(Global(id, 1, "wl_compositor"));
                add(Global(id, 2, "wl_shm"));
                add(Global(id, 3, "xdg_wm_base"));
                if (kind == Compositor::NoShell) add(Message(id, 1, {3}));  // global_remove
            } else {
                add(Message(id, 0, {7}));  // wl_callback.done(serial)
                add(Message(1, 1, {id}));  // wl_display.delete_id(callback)
            }
            break;
        case Compositor::Errs:
            // wl_display.error(object 1, code 1, message "bad")
            add(Message(1, 0, {1, 1, 4, 0x00646162}));
            break;
        case Compositor::Oversized:
            // A header of 65532 bytes, of which some follow.
            add({id, (65532u << 16) | 0});
            add(Words(64, 0));
            break;
        case Compositor::Stranger:
            add(Message(id + 40, 0, {7}));
            break;
        case Compositor::BadGlobal:
            if (opcode == 1) add(Message(id, 0, {1, 200, 0x635f6c77, 1}));
            break;
        case Compositor::AnswersAndCloses:
            if (opcode == 1) {
                add(Global(id, 1, "wl_compositor"));
                add(Global(id, 2, "wl_shm"));
                add(Global(id, 3, "xdg_wm_base"));
            } else {
                close = true;
            }
            break;
        default:
            break;
    }
    return out;
}

// A fake compositor at path_, for the test's probes.
class FakeCompositor : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/wayland_probe_test.XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        folder_ = folder;
        path_ = folder_ + "/wayland-0";
        ASSERT_GE(stop_, 0);
    }
    void TearDown() override {
        const std::uint64_t one = 1;
        EXPECT_EQ(::write(stop_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
        if (server_.joinable()) server_.join();
        if (listener_ >= 0) ::close(listener_);
        for (const int waiting : waiting_) ::close(waiting);
        ::close(stop_);
        fs::remove_all(folder_);
    }

    // Makes the compositor at path_ that serves its connections one after another in a thread,
    // the first of the kind `kinds[0]`, the next `kinds[1]`, ..., the rest as the last.
    void Start(const std::vector<Compositor>& kinds) {
        const Compositor kind = kinds.front();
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
        if (kind == Compositor::Busy) {
            ASSERT_EQ(::listen(listener_, 0), 0);
            for (;;) {
                waiting_.push_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0));
                if (::connect(waiting_.back(), reinterpret_cast<sockaddr*>(&address),
                              sizeof address) != 0) {
                    ASSERT_EQ(errno, EAGAIN);
                    return;
                }
            }
        }
        ASSERT_EQ(::listen(listener_, 1), 0);
        server_ = std::thread([this, kinds] {
            for (std::size_t n = 0;; ++n) {
                pollfd waits[] = {{listener_, POLLIN, 0}, {stop_, POLLIN, 0}};
                if (::poll(waits, 2, -1) <= 0 || waits[1].revents != 0) return;
                const int client = ::accept(listener_, nullptr, nullptr);
                if (client < 0) return;
                {
                    const std::lock_guard lock(mutex_);
                    ++accepted_;
                }
                changed_.notify_all();
                Serve(client, kinds[std::min(n, kinds.size() - 1)]);
            }
        });
    }

    // Waits until the compositor has taken `count` connections.
    void AwaitConnections(int count) {
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(
            changed_.wait_for(lock, std::chrono::minutes(2), [&] { return accepted_ >= count; }));
    }

    std::string folder_, path_;
    const int stop_ = ::eventfd(0, EFD_CLOEXEC);  // readable once the test is over
    std::mutex mutex_;
    std::condition_variable changed_;
    int accepted_ = 0;

private:
    // Answers the client's requests, a new object's id each, until it closes the connection.
    static void Serve(int client, Compositor kind) {
        bool close = kind == Compositor::Closes;
        std::uint32_t request[3];
        while (!close && ::recv(client, request, sizeof request, MSG_WAITALL) ==
                             static_cast<ssize_t>(sizeof request)) {
            const Words out = Answer(kind, request[1] & 0xFFFF, request[2], close);
            (void)::send(client, out.data(), 4 * out.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    int listener_ = -1;
    std::vector<int> waiting_;  // the connections that fill a busy compositor's backlog
    std::thread server_;
};

class WaylandProbe : public FakeCompositor, public ::testing::WithParamInterface<ProbeCase> {};

}  // namespace

TEST_P(WaylandProbe, SaysWhyNoCompositorServesTheSocket) {
    const ProbeCase& c = GetParam();
    Start({c.compositor});
    std::string want = c.failure;
    if (const auto at = want.find("%s"); at != std::string::npos) want.replace(at, 2, path_);
    const int stop = ::eventfd(c.stopped ? 1 : 0, EFD_CLOEXEC);
    ASSERT_GE(stop, 0);
    EXPECT_EQ(WaylandSocketFailure(path_, c.patience, stop), want);
    ::close(stop);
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
        ProbeCase{"NoShellForWindows", Compositor::NoShell,
                  "the compositor offers no shell for windows (xdg_wm_base)"},
        ProbeCase{"NoAnswerInTime", Compositor::Silent,
                  "the compositor did not answer within 200 ms", 200ms},
        ProbeCase{"NoConnectionTakenInTime", Compositor::Busy,
                  "the compositor did not answer within 200 ms", 200ms},
        ProbeCase{"OversizedMessage", Compositor::Oversized,
                  "the compositor sent a malformed message"},
        ProbeCase{"MessageToAnotherObject", Compositor::Stranger,
                  "the compositor sent a message to an object that does not exist"},
        ProbeCase{"GlobalRunsPastItsMessage", Compositor::BadGlobal,
                  "the compositor sent a malformed message"},
        ProbeCase{"AnswersOnceThenCloses", Compositor::AnswersAndCloses,
                  "the compositor closed the connection"},
        ProbeCase{"StoppedWhileWaitingForTheAnswer", Compositor::Silent, "the probe was stopped",
                  60s, true},
        ProbeCase{"StoppedWhileWaitingToConnect", Compositor::Busy, "the probe was stopped", 60s,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct WatchCase {
    const char* name;
    std::vector<Compositor>
        connections;      // the kind of each of the watch's probes, the last repeated
    std::string failure;  // what the watch reports, or "" for nothing
    int probes;  // the probes after which it reports, or, with nothing to report, that it makes
};
void PrintTo(const WatchCase& c, std::ostream* out) {
    *out << c.name;
}

class WaylandWatching : public FakeCompositor, public ::testing::WithParamInterface<WatchCase> {};

}  // namespace

TEST_P(WaylandWatching, GivesUpAtAFailureOrTwoLateAnswersInARow) {
    const WatchCase& c = GetParam();
    Start(c.connections);
    std::vector<std::pair<std::string, int>> reports;  // each failure, with the probes made by then
    {
        // A compositor that answers has a second to do it in: ample on a loaded machine.
        const WaylandWatch watch(
            path_,
            [&](const std::string& failure) {
                const std::lock_guard lock(mutex_);
                reports.emplace_back(failure, accepted_);
                changed_.notify_all();
            },
            10ms, 1s);
        // Until it reports, or has made one probe more than it may make without.
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::minutes(2),
                          [&] { return !reports.empty() || accepted_ > c.probes; });
    }
    const std::lock_guard lock(mutex_);
    if (c.failure.empty()) {
        EXPECT_TRUE(reports.empty()) << reports.front().first;
    } else {
        EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{c.failure, c.probes}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , WaylandWatching,
    ::testing::Values(WatchCase{"OneLateAnswerForgiven",
                                {Compositor::Silent, Compositor::Answers, Compositor::Silent,
                                 Compositor::Answers},
                                "",
                                4},
                      WatchCase{"SecondLateAnswerInARow",
                                {Compositor::Answers, Compositor::Silent},
                                "the compositor did not answer within 1 s",
                                3},
                      WatchCase{"ClosedConnectionAtOnce",
                                {Compositor::Answers, Compositor::Closes, Compositor::Answers},
                                "the compositor closed the connection",
                                2},
                      WatchCase{"ProtocolErrorAfterALateAnswer",
                                {Compositor::Silent, Compositor::Errs, Compositor::Answers},
                                "the compositor refused the connection",
                                2}),
    [](const auto& info) { return std::string(info.param.name); });

// Ending the watch does not wait for its probe, which would hold the window's thread.
TEST_F(FakeCompositor, EndingTheWatchStopsItsProbe) {
    Start({Compositor::Silent});
    int reports = 0;
    std::optional<WaylandWatch> watch;
    watch.emplace(
        path_, [&](const std::string&) { ++reports; }, 10ms, std::chrono::minutes(10));
    AwaitConnections(1);
    const auto ending = std::chrono::steady_clock::now();
    watch.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - ending, std::chrono::minutes(1));
    EXPECT_EQ(reports, 0);
}
