#include "frame_sequence.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The processors this process may run on (taskset, a container's share), not all the machine's.
std::uint64_t Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<std::uint64_t>(CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

std::uint64_t PhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// The shared state of one run.
class Run {
public:
    Run(std::uint64_t count, const FrameSteps& steps) : steps_(steps), stopAt_(count) {}

    // One worker's loop: the next frame in index order until the frames or the run end.
    void Work(std::size_t worker) {
        for (;;) {
            const std::uint64_t index = next_.fetch_add(1);
            if (Stopped(index)) return;
            if (!Step(steps_.make, worker, index)) return;
            std::unique_lock lock(mutex_);
            if (steps_.inOrder) {
                turnChanged_.wait(lock, [&] { return turn_ == index || stopAt_ <= index; });
                if (stopAt_ <= index) return;
                lock.unlock();
                if (!Step(steps_.inOrder, worker, index)) return;
                lock.lock();
                ++turn_;
                turnChanged_.notify_all();
            }
            ++finished_;
            if (steps_.finished) steps_.finished(finished_);
        }
    }

    // The failure of the lowest index, thrown again if it was an exception.
    std::string Result() const {
        if (exception_) std::rethrow_exception(exception_);
        return error_;
    }

private:
    bool Stopped(std::uint64_t index) {
        const std::lock_guard lock(mutex_);
        return index >= stopAt_;
    }

    // Runs one step of frame `index`; false, with the run told, if it failed.
    bool Step(const FrameStep& step, std::size_t worker, std::uint64_t index) {
        std::string error;
        std::exception_ptr exception;
        try {
            error = step(worker, index);
        } catch (...) {
            exception = std::current_exception();
        }
        if (error.empty() && !exception) return true;
        const std::lock_guard lock(mutex_);
        if (index < stopAt_) {
            stopAt_ = index;
            error_ = std::move(error);
            exception_ = exception;
        }
        turnChanged_.notify_all();
        return false;
    }

    const FrameSteps& steps_;
    std::atomic<std::uint64_t> next_{0};
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    // Guarded by mutex_: the next frame to come out in order, the frames finished, and the lowest
    // index that failed (the count while none has) with its failure.
    std::uint64_t turn_ = 0;
    std::uint64_t finished_ = 0;
    std::uint64_t stopAt_;
    std::string error_;
    std::exception_ptr exception_;
};

}  // namespace

std::size_t WorkerCount(std::uint64_t frames, std::uint64_t bytesPerWorker) {
    std::uint64_t workers = std::min(Processors(), frames);
    if (const std::uint64_t memory = PhysicalMemory(); memory > 0 && bytesPerWorker > 0) {
        workers = std::min(workers, memory / 2 / bytesPerWorker);
    }
    return static_cast<std::size_t>(std::max<std::uint64_t>(workers, 1));
}

std::string RunFrames(std::uint64_t count, std::size_t workers, const FrameSteps& steps) {
    Run run(count, steps);
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t worker = 1; worker < workers; ++worker) {
        try {
            threads.emplace_back(&Run::Work, &run, worker);
        } catch (const std::system_error&) {
            break;  // the workers that started do the frames
        }
    }
    run.Work(0);
    for (std::thread& thread : threads) thread.join();
    return run.Result();
}
