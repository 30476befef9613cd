#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// What a worker does with item `index`: an empty string, or why it failed.
using WorkerStep = std::function<std::string(std::size_t worker, std::uint64_t index)>;

/// The steps of every item of a run: made on many workers at once, put out one at a time in
/// index order (for orrery-render, the items are frames: drawn and encoded, then written).
struct OrderedSteps {
    /// Runs on any worker, on several items at once: makes the item ready to go out.
    WorkerStep make;
    /// Runs on the worker that made the item, once `make` has, one item at a time in index
    /// order: puts the item out (writes a frame's file, or its image to a stream).
    WorkerStep putOut;
    /// After each item is out, one call at a time: how many items are.
    std::function<void(std::uint64_t out)> finished;
    /// Called on a worker's thread when it stops for good before the run ends (short of memory,
    /// or never started), so that its memory goes back to the others.
    std::function<void(std::size_t worker)> retire;
};

/// How many workers a run of `items` items gets: one for each processor this process may run
/// on, no more than there are items, and no more than `budget` bytes hold at `bytesPerWorker`
/// each; at least one.
std::size_t WorkerCount(std::uint64_t items, std::uint64_t budget, std::uint64_t bytesPerWorker);

/// Runs the steps of items 0 to `count` - 1 on `workers` workers (the calling thread one of
/// them), which take the items in index order; items go out in index order only, so those out
/// are always 0 to some N - 1. The first failure stops the run: no item after it is begun or put
/// out, the items before it are finished, and the failure of the lowest index is returned (an
/// empty string when every item succeeded). A step that throws std::bad_alloc while another
/// worker is still at work stops only its worker (`retire`): the others make its item, and every
/// item after it that is not yet out, again. Any other exception, or std::bad_alloc on the last
/// worker, ends the run as a failure does and is thrown again here. If a worker thread cannot be
/// started, the run goes on with those that were.
std::string RunOrderedWorkers(std::uint64_t count, std::size_t workers, const OrderedSteps& steps);
