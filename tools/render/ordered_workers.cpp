#include "tools/render/ordered_workers.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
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

constexpr std::uint64_t kNoItem = UINT64_MAX;

// The shared state of one run.
class Run {
public:
    Run(std::uint64_t count, std::size_t workers, const OrderedSteps& steps)
        : steps_(steps),
          stopAt_(count),
          working_(workers),
          held_(workers, kNoItem),
          dropped_(workers, false) {}

    // One worker's loop: the next item in index order, until every item before the stop is out
    // or the worker retires.
    void Work(std::size_t worker) {
        std::unique_lock lock(mutex_);
        for (;;) {
            // A worker with nothing to take waits for the end: another, short of memory, may yet
            // give its items back.
            changed_.wait(lock, [&] { return next_ < stopAt_ || turn_ >= stopAt_; });
            if (next_ >= stopAt_) return;
            const std::uint64_t index = next_++;
            held_[worker] = index;
            dropped_[worker] = false;
            lock.unlock();
            Outcome outcome = Step(steps_.make, worker, index);
            lock.lock();
            if (outcome == Outcome::Done) {
                changed_.wait(
                    lock, [&] { return turn_ == index || stopAt_ <= index || dropped_[worker]; });
                if (!dropped_[worker] && index < stopAt_) {
                    lock.unlock();
                    outcome = Step(steps_.putOut, worker, index);
                    lock.lock();
                    if (outcome == Outcome::Done) {
                        ++turn_;
                        if (steps_.finished) steps_.finished(turn_);
                        changed_.notify_all();
                    }
                }
            }
            held_[worker] = kNoItem;
            if (outcome == Outcome::Retired) {
                lock.unlock();
                if (steps_.retire) steps_.retire(worker);
                return;
            }
        }
    }

    // Workers that never started: the run goes on without them.
    void NotStarted(std::size_t workers) {
        const std::lock_guard lock(mutex_);
        working_ -= workers;
    }

    // The failure of the lowest index, thrown again if it was an exception.
    std::string Result() const {
        if (exception_) std::rethrow_exception(exception_);
        return error_;
    }

private:
    enum class Outcome { Done, Failed, Retired };

    // Runs one step of item `index`, without the lock.
    Outcome Step(const WorkerStep& step, std::size_t worker, std::uint64_t index) {
        std::string error;
        std::exception_ptr exception;
        try {
            error = step(worker, index);
            if (error.empty()) return Outcome::Done;
        } catch (const std::bad_alloc&) {
            if (GiveBack(index)) return Outcome::Retired;
            exception = std::current_exception();
        } catch (...) {
            exception = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        if (index < stopAt_) {
            stopAt_ = index;
            error_ = std::move(error);
            exception_ = exception;
        }
        changed_.notify_all();
        return Outcome::Failed;
    }

    // A worker short of memory at item `index` stops if another is still at work. The items
    // from `index` on that other workers hold are dropped, since they would wait for its turn,
    // and made again with it; none of them is out yet.
    bool GiveBack(std::uint64_t index) {
        const std::lock_guard lock(mutex_);
        if (working_ == 1) return false;
        --working_;
        next_ = std::min(next_, index);
        for (std::size_t other = 0; other < held_.size(); ++other) {
            if (held_[other] != kNoItem && held_[other] >= index) dropped_[other] = true;
        }
        changed_.notify_all();
        return true;
    }

    const OrderedSteps& steps_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_: the next item to take, the next to go out (every one before it is out),
    // the lowest index that failed (the count while none has) with its failure, the workers not
    // retired, the item each worker holds, and whether it was dropped.
    std::uint64_t next_ = 0;
    std::uint64_t turn_ = 0;
    std::uint64_t stopAt_;
    std::string error_;
    std::exception_ptr exception_;
    std::size_t working_;
    std::vector<std::uint64_t> held_;
    std::vector<bool> dropped_;
};

}  // namespace

std::size_t WorkerCount(std::uint64_t items, std::uint64_t budget, std::uint64_t bytesPerWorker) {
    std::uint64_t workers = std::min(Processors(), items);
    if (bytesPerWorker > 0) workers = std::min(workers, budget / bytesPerWorker);
    return static_cast<std::size_t>(std::max<std::uint64_t>(workers, 1));
}

std::string RunOrderedWorkers(std::uint64_t count, std::size_t workers, const OrderedSteps& steps) {
    Run run(count, workers, steps);
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t worker = 1; worker < workers; ++worker) {
        try {
            threads.emplace_back(&Run::Work, &run, worker);
        } catch (const std::system_error&) {
            run.NotStarted(workers - worker);  // the workers that started do the items
            break;
        }
    }
    run.Work(0);
    for (std::thread& thread : threads) thread.join();
    return run.Result();
}
