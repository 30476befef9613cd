#include "tools/render/ordered_workers.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the steps of a run saw, gathered from every worker.
struct Record {
    std::mutex mutex;
    std::multiset<std::uint64_t> made;
    std::vector<std::uint64_t> out;
    std::vector<std::uint64_t> finished;
    std::set<std::size_t> workers;
    std::set<std::size_t> retired;
};

// Steps that record what they see; make sleeps a little on some items, so that the items
// are made out of order.
OrderedSteps Recording(Record& record) {
    OrderedSteps steps;
    steps.make = [&record](std::size_t worker, std::uint64_t index) {
        if (index % 3 == 0) std::this_thread::sleep_for(200us);
        const std::lock_guard lock(record.mutex);
        record.made.insert(index);
        record.workers.insert(worker);
        return std::string();
    };
    steps.putOut = [&record](std::size_t, std::uint64_t index) {
        const std::lock_guard lock(record.mutex);
        record.out.push_back(index);
        return std::string();
    };
    steps.finished = [&record](std::uint64_t finished) { record.finished.push_back(finished); };
    steps.retire = [&record](std::size_t worker) {
        const std::lock_guard lock(record.mutex);
        record.retired.insert(worker);
    };
    return steps;
}

// first, first + 1, ..., last - 1.
std::vector<std::uint64_t> Span(std::uint64_t first, std::uint64_t last) {
    std::vector<std::uint64_t> numbers;
    for (std::uint64_t i = first; i < last; ++i) numbers.push_back(i);
    return numbers;
}

TEST(RunOrderedWorkers, MakesEveryItemOnceAndPutsThemOutInIndexOrder) {
    for (const std::size_t workers : {1, 2, 4, 8}) {
        Record record;
        EXPECT_EQ(RunOrderedWorkers(200, workers, Recording(record)), "");
        const std::vector<std::uint64_t> all = Span(0, 200);
        EXPECT_EQ(record.made, std::multiset<std::uint64_t>(all.begin(), all.end()))
            << workers << " workers";
        EXPECT_EQ(record.out, all) << workers << " workers";
        EXPECT_EQ(record.finished, Span(1, 201)) << workers << " workers";
        EXPECT_LT(*record.workers.rbegin(), workers);
        EXPECT_TRUE(record.retired.empty());
    }
}

TEST(RunOrderedWorkers, StopsAtTheLowestFailureAndPutsNothingOutAfterIt) {
    for (const std::size_t workers : {1, 3}) {
        Record record;
        OrderedSteps steps = Recording(record);
        const WorkerStep make = steps.make;
        // Item 40 fails slowly and 41 at once: 41's failure is known first, 40's is reported.
        steps.make = [make](std::size_t worker, std::uint64_t index) {
            if (index == 40) {
                std::this_thread::sleep_for(20ms);
                return std::string("item 40 failed");
            }
            if (index == 41) return std::string("item 41 failed");
            return make(worker, index);
        };
        EXPECT_EQ(RunOrderedWorkers(1000, workers, steps), "item 40 failed")
            << workers << " workers";
        EXPECT_EQ(record.out, Span(0, 40)) << workers << " workers";
        for (const std::uint64_t index : Span(0, 40)) EXPECT_EQ(record.made.count(index), 1u);
        // Items after 40 wait for its turn, so only those in hand were made past it.
        EXPECT_LE(*record.made.rbegin(), 41 + workers);
        EXPECT_EQ(record.finished, Span(1, 41));
    }
}

TEST(RunOrderedWorkers, AFailureToPutAnItemOutStopsTheItemsAfterIt) {
    Record record;
    OrderedSteps steps = Recording(record);
    const WorkerStep putOut = steps.putOut;
    steps.putOut = [putOut](std::size_t worker, std::uint64_t index) {
        return index == 7 ? std::string("the reader failed") : putOut(worker, index);
    };
    EXPECT_EQ(RunOrderedWorkers(100, 4, steps), "the reader failed");
    EXPECT_EQ(record.out, Span(0, 7));
}

TEST(RunOrderedWorkers, AnExceptionInAStepIsThrownAgainOnceTheWorkersHaveStopped) {
    Record record;
    OrderedSteps steps = Recording(record);
    const WorkerStep make = steps.make;
    steps.make = [make](std::size_t worker, std::uint64_t index) -> std::string {
        if (index == 5) throw std::runtime_error("item 5");
        return make(worker, index);
    };
    EXPECT_THROW(RunOrderedWorkers(100, 4, steps), std::runtime_error);
    EXPECT_EQ(record.out, Span(0, 5));
}

// Workers that cannot get their memory (std::bad_alloc) stop, and the others make their items:
// the run still puts every item out once, in order, whichever items were dropped and made
// again on the way; only when the last worker is short does the run fail.
TEST(RunOrderedWorkers, WorkersShortOfMemoryGiveWayToTheOthers) {
    struct Case {
        const char* what;
        std::size_t workers;
        std::function<bool(std::size_t worker, std::uint64_t index)> short_;
        bool fails;
    };
    std::mutex mutex;
    std::condition_variable tried;
    int shortTried = 0;
    bool itemZeroFailed = false;
    const Case cases[] = {
        // The others wait until both have tried, so that they are sure to try.
        {"two of four workers never get their memory", 4,
         [&](std::size_t worker, std::uint64_t) {
             std::unique_lock lock(mutex);
             if (worker == 1 || worker == 2) {
                 ++shortTried;
                 tried.notify_all();
                 return true;
             }
             tried.wait(lock, [&] { return shortTried >= 2; });
             return false;
         },
         false},
        // Whichever worker takes item 0 gives up on it late, after the other has made the
        // items after it and waits for its turn: those are dropped and made again.
        {"the worker of item 0 gives up on it late", 2,
         [&](std::size_t, std::uint64_t index) {
             const std::lock_guard lock(mutex);
             if (index != 0 || std::exchange(itemZeroFailed, true)) return false;
             std::this_thread::sleep_for(20ms);
             return true;
         },
         false},
        {"no worker gets its memory", 3, [](std::size_t, std::uint64_t) { return true; }, true},
        {"the only worker is short on item 3", 1,
         [](std::size_t, std::uint64_t index) { return index == 3; }, true},
    };
    for (const Case& c : cases) {
        Record record;
        std::set<std::size_t> threw;
        OrderedSteps steps = Recording(record);
        const WorkerStep make = steps.make;
        steps.make = [&](std::size_t worker, std::uint64_t index) -> std::string {
            if (c.short_(worker, index)) {
                const std::lock_guard lock(record.mutex);
                threw.insert(worker);
                throw std::bad_alloc();
            }
            return make(worker, index);
        };
        if (c.fails) {
            EXPECT_THROW(RunOrderedWorkers(50, c.workers, steps), std::bad_alloc) << c.what;
            EXPECT_EQ(record.out, Span(0, record.out.size())) << c.what;
            EXPECT_EQ(record.retired.size(), c.workers - 1) << c.what;
        } else {
            EXPECT_EQ(RunOrderedWorkers(50, c.workers, steps), "") << c.what;
            EXPECT_EQ(record.out, Span(0, 50)) << c.what;
            EXPECT_EQ(record.finished, Span(1, 51)) << c.what;
            EXPECT_EQ(record.retired, threw) << c.what;
        }
        EXPECT_FALSE(threw.empty()) << c.what;
        EXPECT_TRUE(
            std::includes(threw.begin(), threw.end(), record.retired.begin(), record.retired.end()))
            << c.what;
    }
}

TEST(WorkerCount, NoMoreThanTheProcessorsTheItemsOrTheBudgetHoldAndAtLeastOne) {
    constexpr std::uint64_t kPlenty = std::uint64_t{1} << 62;
    EXPECT_EQ(WorkerCount(1, kPlenty, 4), 1u);
    EXPECT_EQ(WorkerCount(1000, 1000, 1000), 1u);
    EXPECT_EQ(WorkerCount(1000, 1999, 1000), 1u);
    // An item larger than the whole budget still gets one worker, never none.
    EXPECT_EQ(WorkerCount(1000, 1000, kPlenty), 1u);
}

// The processors are those this process may run on, as taskset sets them, not the machine's: on
// a thread narrowed to one processor, one worker.
TEST(WorkerCount, OnePerProcessorThisProcessMayRunOn) {
    constexpr std::uint64_t kPlenty = std::uint64_t{1} << 62;
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(WorkerCount(1000, kPlenty, 4), static_cast<std::size_t>(CPU_COUNT(&allowed)));
    EXPECT_EQ(WorkerCount(1, kPlenty, 4), 1u);
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    std::size_t narrowed = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        // Pid 0 is the calling thread: the test's own thread keeps its processors.
        if (::sched_setaffinity(0, sizeof one, &one) == 0) narrowed = WorkerCount(1000, kPlenty, 4);
    }).join();
    EXPECT_EQ(narrowed, 1u);
}

}  // namespace
