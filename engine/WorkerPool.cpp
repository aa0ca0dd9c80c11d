#include "engine/WorkerPool.h"

#include "engine/ThreadSafety.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace kalvitone::workers {

namespace {

// How long a thread that runs out of work keeps looking for more before it sleeps. The stages
// of one render follow each other within microseconds, and waking a sleeping thread costs tens
// of microseconds or more on a busy machine; so a worker that has just finished a task, and a
// caller waiting for its tasks to end, look again for this long. Between renders the workers
// sleep.
constexpr std::chrono::microseconds SpinTime {100};

// The pool's lock (there is one pool): it guards the pool's queue, its threads and its counts,
// and what a job shares with the threads that run its tasks. It is held only to hand out one
// task or to count one done, never while a task runs.
Mutex poolMutex;

// One runTasks call: its tasks are handed out in order, to the caller and the workers.
struct Job {
    const std::function<void(int)>* task = nullptr;
    int count = 0;
    int next GUARDED_BY(poolMutex) = 0; // the next task to hand out
    std::atomic<int> finished {0};
    std::exception_ptr error GUARDED_BY(poolMutex);
};

// What the first failing task of an ended job threw (null if none did). Read without the lock:
// every task has counted itself finished (read with acquire, after each wrote `error`), so no
// thread writes `error` any more.
std::exception_ptr errorOfEndedJob(const Job& job) NO_THREAD_SAFETY_ANALYSIS { return job.error; }

// Calls `ready` until it returns true or SpinTime has passed; returns its last answer.
template <typename Ready>
bool spinUntil(Ready&& ready)
{
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (;;) {
        for (int k = 0; k < 64; ++k) {
            if (ready())
                return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= until)
            return ready();
    }
}

// Constructing a pool allocates nothing (the lists start empty), so that a child process may
// make a fresh one before it may safely allocate. A pool is never destroyed (see pool()).
class Pool {
public:
    void run(int count, int threads, const std::function<void(int)>& task) EXCLUDES(poolMutex)
    {
        Job job;
        job.task = &task;
        job.count = count;
        MutexLock lock(poolMutex);
        growTo(std::min(threads, MaxWorkerThreads + 1) - 1);
        // The job leaves the queue once its last task is handed out. Sleeping workers are woken
        // for the tasks besides the caller's own; spinning ones find the job themselves.
        jobs_.push_back(&job);
        queued_.fetch_add(1, std::memory_order_release);
        const int helpers = std::min({count - 1, threads - 1, sleeping_});
        for (int k = 0; k < helpers; ++k)
            workAvailable_.notify_one();
        while (job.next < job.count)
            runOne(job);
        lock.unlock();

        const auto done = [&] { return job.finished.load(std::memory_order_acquire) == job.count; };
        if (!spinUntil(done)) {
            lock.lock();
            while (!done())
                lock.wait(jobDone_);
            lock.unlock();
        }
        if (const std::exception_ptr error = errorOfEndedJob(job))
            std::rethrow_exception(error);
    }

private:
    // Hands out the job's next task and runs it with the lock released, then counts it done.
    // REQUIRES: job.next < job.count. Returns with the lock held again.
    void runOne(Job& job) REQUIRES(poolMutex)
    {
        const int index = job.next++;
        const int count = job.count;
        if (job.next == count) {
            jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
            queued_.fetch_sub(1, std::memory_order_relaxed);
        }
        poolMutex.unlock();
        std::exception_ptr error;
        try {
            (*job.task)(index);
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            MutexLock errorLock(poolMutex);
            if (!job.error)
                job.error = error;
        }
        // The job may end (and leave its caller's stack) as soon as the count is reached: it
        // is not touched after that.
        if (job.finished.fetch_add(1, std::memory_order_acq_rel) + 1 == count) {
            MutexLock doneLock(poolMutex);
            jobDone_.notify_all();
        }
        poolMutex.lock();
    }

    // A thread the system refuses to start is done without: the callers run the tasks.
    void growTo(int count) REQUIRES(poolMutex)
    {
        try {
            while (static_cast<int>(workers_.size()) < count)
                workers_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
        }
    }

    void serve() EXCLUDES(poolMutex)
    {
        MutexLock lock(poolMutex);
        for (;;) {
            if (jobs_.empty()) {
                lock.unlock();
                spinUntil([&] { return queued_.load(std::memory_order_acquire) > 0; });
                lock.lock();
            }
            if (jobs_.empty()) {
                ++sleeping_;
                while (jobs_.empty())
                    lock.wait(workAvailable_);
                --sleeping_;
            }
            runOne(*jobs_.front());
        }
    }

    std::condition_variable workAvailable_;
    std::condition_variable jobDone_;
    std::vector<Job*> jobs_ GUARDED_BY(poolMutex); // jobs with tasks still to hand out, oldest first
    std::atomic<int> queued_ {0};                  // jobs_.size(), for the spinning threads to watch
    int sleeping_ GUARDED_BY(poolMutex) = 0;       // workers waiting on workAvailable_
    std::vector<std::thread> workers_ GUARDED_BY(poolMutex);
};

// The pool lives in static storage and is never destroyed: static destructors run at exit()
// while other threads may still be rendering, and an atexit handler may render too, so the pool
// stays whole until the process is gone. Its threads, asleep between renders, end with it.
alignas(Pool) unsigned char poolStorage[sizeof(Pool)];

Pool& pool()
{
    static Pool* const instance = new (poolStorage) Pool;
    return *instance;
}

} // namespace

int defaultThreadCount()
{
    // Asked of the system once (it reads a file of the kernel's).
    static const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    return count;
}

void restartInChild() noexcept
{
    // The parent's workers do not exist here, and the pool's lock or condition variables may
    // have been caught in use by one of them: a fresh lock and a fresh pool take the old ones'
    // storage, and the old threads and lists are forgotten (neither joined nor freed: that is
    // not safe in this state).
    new (&poolMutex) Mutex;
    new (poolStorage) Pool;
}

void runTasks(int count, int threads, const std::function<void(int)>& task)
{
    if (threads <= 1 || count <= 1) {
        for (int k = 0; k < count; ++k)
            task(k);
        return;
    }
    pool().run(count, threads, task);
}

} // namespace kalvitone::workers
