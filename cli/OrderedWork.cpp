#include "cli/OrderedWork.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace kalvitone::cli {

void runInOrder(size_t count, unsigned jobs, const ItemWork& work, const ItemReport& report)
{
    jobs = static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(jobs, count)));
    if (jobs == 1) {
        for (size_t item = 0; item < count; ++item)
            report(item, work(item, 0));
        return;
    }

    // Outcomes wait in a ring of `window` places, item i in place i % window. A worker takes
    // the next item only while it lies within the window of the next one to report.
    const size_t window = 16 * size_t(jobs);
    std::vector<std::optional<ItemOutcome>> ring(window);
    std::mutex lock;
    std::condition_variable changed;
    size_t nextToTake = 0;
    size_t nextToReport = 0;

    auto worker = [&](unsigned slot) {
        for (;;) {
            size_t item = 0;
            {
                std::unique_lock<std::mutex> held(lock);
                changed.wait(held, [&] { return nextToTake >= count || nextToTake < nextToReport + window; });
                if (nextToTake >= count)
                    return;
                item = nextToTake++;
            }
            ItemOutcome outcome = work(item, slot);
            {
                const std::lock_guard<std::mutex> held(lock);
                ring[item % window] = std::move(outcome);
            }
            changed.notify_all();
        }
    };

    // A new thread takes its creator's signal mask: the workers start with SIGINT and SIGTERM
    // blocked, so their handlers run on this thread.
    sigset_t interruptions;
    sigemptyset(&interruptions);
    sigaddset(&interruptions, SIGINT);
    sigaddset(&interruptions, SIGTERM);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &interruptions, &previous);
    std::vector<std::thread> workers;
    for (unsigned slot = 0; slot < jobs; ++slot)
        workers.emplace_back(worker, slot);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    for (size_t item = 0; item < count; ++item) {
        ItemOutcome outcome;
        {
            std::unique_lock<std::mutex> held(lock);
            changed.wait(held, [&] { return ring[item % window].has_value(); });
            outcome = std::move(*ring[item % window]);
            ring[item % window].reset();
            nextToReport = item + 1;
        }
        changed.notify_all();
        report(item, outcome);
    }
    for (std::thread& thread : workers)
        thread.join();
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
