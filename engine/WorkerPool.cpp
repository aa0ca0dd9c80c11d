#include "engine/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kalvitone::workers {

namespace {

// One runTasks call: its tasks are handed out in order, to the caller and the workers.
struct Job {
    const std::function<void(int)>* task = nullptr;
    int count = 0;
    int next = 0;     // the next task to hand out
    int finished = 0; // tasks that have ended
    std::exception_ptr error;
};

class Pool {
public:
    ~Pool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workAvailable_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void run(int count, int threads, const std::function<void(int)>& task)
    {
        Job job;
        job.task = &task;
        job.count = count;
        std::unique_lock lock(mutex_);
        growTo(std::min(threads, MaxWorkerThreads + 1) - 1);
        // Leaves the queue once its last task is handed out; no more workers are woken than
        // the job has tasks for besides the caller's own.
        jobs_.push_back(&job);
        const int helpers = std::min<int>({count - 1, threads - 1, static_cast<int>(workers_.size())});
        for (int k = 0; k < helpers; ++k)
            workAvailable_.notify_one();
        while (job.next < job.count)
            runOne(job, lock);
        jobDone_.wait(lock, [&] { return job.finished == job.count; });
        lock.unlock();
        if (job.error)
            std::rethrow_exception(job.error);
    }

private:
    // Hands out the job's next task and runs it with the lock released. REQUIRES: lock held,
    // job.next < job.count.
    void runOne(Job& job, std::unique_lock<std::mutex>& lock)
    {
        const int index = job.next++;
        if (job.next == job.count)
            jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
        lock.unlock();
        std::exception_ptr error;
        try {
            (*job.task)(index);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !job.error)
            job.error = error;
        if (++job.finished == job.count)
            jobDone_.notify_all();
    }

    // A thread the system refuses to start is done without: the callers run the tasks.
    void growTo(int count)
    {
        try {
            while (static_cast<int>(workers_.size()) < count)
                workers_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
        }
    }

    void serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            workAvailable_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            runOne(*jobs_.front(), lock);
        }
    }

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable jobDone_;
    std::deque<Job*> jobs_; // jobs with tasks still to hand out, oldest first
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

Pool& pool()
{
    static Pool instance;
    return instance;
}

} // namespace

int defaultThreadCount()
{
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(hardware), 1, 8);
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
