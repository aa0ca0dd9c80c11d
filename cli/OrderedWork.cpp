#include "cli/OrderedWork.h"

#include "engine/ThreadSafety.h"
#include "files/EndingSignals.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <pthread.h>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace kalvitone::cli {

namespace {

// What a worker hands the reporting thread for one item: its outcome, or what its work threw.
struct Finished {
    ItemOutcome outcome;
    std::exception_ptr failure;
};

// The workers of one parallel run and what they share. The destructor stops them taking
// items and waits for them to end, however the run ends.
class OrderedCrew {
public:
    OrderedCrew(size_t count, unsigned jobs, const ItemWork& work)
        : count_(count), window_(16 * size_t(jobs)), work_(work), ring_(window_)
    {
        // A new thread takes its creator's signal mask: the workers start with the ending
        // signals blocked, so their handler runs on the calling thread.
        const sigset_t interruptions = endingSignals();
        sigset_t previous;
        pthread_sigmask(SIG_BLOCK, &interruptions, &previous);
        try {
            for (unsigned slot = 0; slot < jobs; ++slot)
                workers_.emplace_back([this, slot] { serve(slot); });
        } catch (const std::system_error&) {
            // No more threads (EAGAIN): the ones started do the work.
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

    ~OrderedCrew()
    {
        {
            MutexLock held(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : workers_)
            thread.join();
    }

    OrderedCrew(const OrderedCrew&) = delete;
    OrderedCrew& operator=(const OrderedCrew&) = delete;

    bool started() const { return !workers_.empty(); }

    void reportInOrder(const ItemReport& report) EXCLUDES(lock_)
    {
        for (size_t item = 0; item < count_; ++item) {
            Finished finished;
            {
                MutexLock held(lock_);
                while (!ring_[item % window_].has_value())
                    held.wait(changed_);
                finished = std::move(*ring_[item % window_]);
                ring_[item % window_].reset();
                nextToReport_ = item + 1;
            }
            changed_.notify_all();
            if (finished.failure)
                std::rethrow_exception(finished.failure);
            report(item, finished.outcome);
        }
    }

private:
    // Outcomes wait in a ring of `window_` places, item i in place i % window_. A worker takes
    // the next item only while it lies within the window of the next one to report.
    void serve(unsigned slot) EXCLUDES(lock_)
    {
        for (;;) {
            size_t item = 0;
            {
                MutexLock held(lock_);
                while (!stopping_ && nextToTake_ < count_ && nextToTake_ >= nextToReport_ + window_)
                    held.wait(changed_);
                if (stopping_ || nextToTake_ >= count_)
                    return;
                item = nextToTake_++;
            }
            Finished finished;
            try {
                finished.outcome = work_(item, slot);
            } catch (...) {
                finished.failure = std::current_exception();
            }
            {
                MutexLock held(lock_);
                ring_[item % window_] = std::move(finished);
            }
            changed_.notify_all();
        }
    }

    const size_t count_;
    const size_t window_;
    const ItemWork& work_;
    Mutex lock_;
    std::condition_variable changed_;
    std::vector<std::optional<Finished>> ring_ GUARDED_BY(lock_);
    size_t nextToTake_ GUARDED_BY(lock_) = 0;
    size_t nextToReport_ GUARDED_BY(lock_) = 0;
    bool stopping_ GUARDED_BY(lock_) = false;
    std::vector<std::thread> workers_; // started by the constructor, joined by the destructor
};

} // namespace

void runInOrder(size_t count, unsigned jobs, const ItemWork& work, const ItemReport& report)
{
    jobs = static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(jobs, count)));
    if (jobs > 1) {
        OrderedCrew crew(count, jobs, work);
        if (crew.started()) {
            crew.reportInOrder(report);
            return;
        }
    }
    for (size_t item = 0; item < count; ++item)
        report(item, work(item, 0));
}

unsigned coresAvailable()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
}

} // namespace kalvitone::cli
