#pragma once
// Runs the documents of a batch on several threads and reports their outcomes in the batch's
// order, each as soon as it and every document before it are done, so that the progress lines
// read as if the documents had been rendered one after another.
//
// Threads: `work` runs on the worker threads, once per item, `slot` (0 .. jobs - 1) naming the
// worker so that each keeps state of its own (an item's work touches only its slot's state).
// `report` runs on the calling thread only. The workers hold SIGINT and SIGTERM back, so those
// arrive on the calling thread. Workers stay at most 16 * jobs items ahead of the reports, so
// what waits to be reported does not grow with the batch.
//
// Failure: a thread the system refuses to start is done without; the items run on the workers
// that did start, or one after another on the calling thread when none did. An exception thrown
// by `work` is carried to the calling thread and rethrown there when its item's turn to be
// reported comes, once the workers have stopped taking items and have ended: every item before
// it has been reported, none after it. An exception thrown by `report` ends the run the same way.

#include "cli/JobProblem.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace kalvitone::cli {

using ItemOutcome = std::optional<JobProblem>;
using ItemWork = std::function<ItemOutcome(size_t item, unsigned slot)>;
using ItemReport = std::function<void(size_t item, const ItemOutcome& outcome)>;

// Runs work for items 0 .. count - 1 on `jobs` threads (at least 1, at most count) and reports
// each in order. With jobs 1 everything runs on the calling thread, item after item, and an
// exception ends the call at once.
void runInOrder(size_t count, unsigned jobs, const ItemWork& work, const ItemReport& report);

// One per core this process may run on (its CPU affinity), at least 1.
unsigned coresAvailable();

} // namespace kalvitone::cli
