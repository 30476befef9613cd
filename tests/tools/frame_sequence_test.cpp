/*
 * Runs RunFrames with steps that record their calls, then checks which frames were made, the order
 * of the ordered step, the progress reported and the failure or exception that comes out.
 * Recording makes the steps; the tests of failures wrap one of them, so that all frames but the
 * chosen ones are recorded as usual. The steps hold a reference to their Record, which must
 * therefore outlive the run.
 */
#include "frame_sequence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the steps of a run saw, gathered from every worker.
struct Record {
    // Guards made, inOrder and workers, which steps on several threads write.
    std::mutex mutex;
    // A multiset keeps duplicates, so a frame made twice shows as a count of 2; a set would hide
    // it.
    std::multiset<std::uint64_t> made;
    std::vector<std::uint64_t> inOrder;
    std::vector<std::uint64_t> finished;
    std::set<std::size_t> workers;
};

// Steps that record what they see; make sleeps a little on some frames, so that the frames
// finish out of order.
FrameSteps Recording(Record& record, bool ordered) {
    FrameSteps steps;
    steps.make = [&record](std::size_t worker, std::uint64_t index) {
        // The sleep comes before the lock; inside it, the other workers would wait too and the
        // frames would hardly change order.
        if (index % 3 == 0) std::this_thread::sleep_for(200us);
        const std::lock_guard lock(record.mutex);
        record.made.insert(index);
        record.workers.insert(worker);
        return std::string();
    };
    // Without this, steps.inOrder stays an empty function, which tells RunFrames that there is no
    // ordered step.
    if (ordered) {
        steps.inOrder = [&record](std::size_t, std::uint64_t index) {
            const std::lock_guard lock(record.mutex);
            record.inOrder.push_back(index);
            return std::string();
        };
    }
    steps.finished = [&record](std::uint64_t finished) { record.finished.push_back(finished); };
    return steps;
}

// first, first + 1, ..., last - 1.
std::vector<std::uint64_t> Span(std::uint64_t first, std::uint64_t last) {
    std::vector<std::uint64_t> numbers;
    for (std::uint64_t i = first; i < last; ++i) numbers.push_back(i);
    return numbers;
}

TEST(RunFrames, MakesEveryFrameOnceAndPutsOutTheOrderedStepInIndexOrder) {
    for (const std::size_t workers : {1, 2, 4, 8}) {
        for (const bool ordered : {false, true}) {
            Record record;
            EXPECT_EQ(RunFrames(200, workers, Recording(record, ordered)), "");
            const std::vector<std::uint64_t> all = Span(0, 200);
            EXPECT_EQ(record.made, std::multiset<std::uint64_t>(all.begin(), all.end()))
                << workers << " workers";
            if (ordered) {
                EXPECT_EQ(record.inOrder, all) << workers << " workers";
            }
            // The progress is a count of frames done, not an index: it must go up by one from 1 to
            // 200, whatever order the frames finish in.
            EXPECT_EQ(record.finished, Span(1, 201)) << workers << " workers";
            // The set is sorted, so its last element is the highest worker number seen. This does
            // not ask that every worker got a frame.
            EXPECT_LT(*record.workers.rbegin(), workers);
        }
    }
}

TEST(RunFrames, StopsAtTheLowestFailureAndPutsNothingOutAfterIt) {
    for (const std::size_t workers : {1, 3}) {
        Record record;
        FrameSteps steps = Recording(record, true);
        // A copy, taken before steps.make is replaced: a wrapper that called steps.make itself
        // would call itself without end.
        const FrameStep make = steps.make;
        // Frame 40 fails slowly and 41 at once: 41's failure is known first, 40's is reported.
        steps.make = [make](std::size_t worker, std::uint64_t index) {
            if (index == 40) {
                std::this_thread::sleep_for(20ms);
                return std::string("frame 40 failed");
            }
            if (index == 41) return std::string("frame 41 failed");
            return make(worker, index);
        };
        EXPECT_EQ(RunFrames(1000, workers, steps), "frame 40 failed") << workers << " workers";
        EXPECT_EQ(record.inOrder, Span(0, 40)) << workers << " workers";
        // The wrapper returns before it records frames 40 and 41, so only those below 40 are
        // certain to be in made.
        for (const std::uint64_t index : Span(0, 40)) EXPECT_EQ(record.made.count(index), 1u);
        // Frames after 40 wait for its turn, so only those in hand were made past it.
        EXPECT_LE(*record.made.rbegin(), 41 + workers);
        // Frames 0 to 39 finish, so the counts run from 1 to 40; the failed frame is not counted.
        EXPECT_EQ(record.finished, Span(1, 41));
    }
}

TEST(RunFrames, AFailedOrderedStepStopsTheFramesAfterIt) {
    Record record;
    FrameSteps steps = Recording(record, true);
    const FrameStep inOrder = steps.inOrder;
    steps.inOrder = [inOrder](std::size_t worker, std::uint64_t index) {
        return index == 7 ? std::string("the reader failed") : inOrder(worker, index);
    };
    EXPECT_EQ(RunFrames(100, 4, steps), "the reader failed");
    // Only the ordered step is checked: other workers may already have made frames past 7 when it
    // fails.
    EXPECT_EQ(record.inOrder, Span(0, 7));
}

TEST(RunFrames, AnExceptionInAStepIsThrownAgainOnceTheWorkersHaveStopped) {
    Record record;
    FrameSteps steps = Recording(record, false);
    const FrameStep make = steps.make;
    steps.make = [make](std::size_t worker, std::uint64_t index) -> std::string {
        if (index == 5) throw std::bad_alloc();
        return make(worker, index);
    };
    EXPECT_THROW(RunFrames(100, 4, steps), std::bad_alloc);
    // The exception must not cost the frames before it: 0 to 4 are each made once, though other
    // workers may have had them in hand when frame 5 threw.
    for (const std::uint64_t index : Span(0, 5)) EXPECT_EQ(record.made.count(index), 1u);
}

TEST(WorkerCount, NoMoreThanTheFramesOrTheMemoryHoldsAndAtLeastOne) {
    // One frame can keep only one worker busy, whatever the machine.
    EXPECT_EQ(WorkerCount(1, 4), 1u);
    EXPECT_GE(WorkerCount(1000, 4), 1u);
    EXPECT_LE(WorkerCount(1000, 4), std::thread::hardware_concurrency());
    // A frame larger than half of any machine's memory gets one worker, never none.
    EXPECT_EQ(WorkerCount(1000, std::uint64_t{1} << 62), 1u);
}

}  // namespace
