// Compiled, never run, by the lock-mark tests of a clang build: one small class whose state is
// guarded by a lock, touched as LOCK_CASE says. Case 0 holds the lock at every touch and must
// compile without a warning; every other case breaks the marks once and must be reported, so
// that marks which vanished or a lock the analysis cannot follow fail a test instead of
// silencing every check.

#include "engine/ThreadSafety.h"

#include <condition_variable>

namespace {

class Counter {
public:
    void add()
    {
        kalvitone::MutexLock lock(mutex_);
        ++count_;
        changed_.notify_all();
    }

    int waitForOne()
    {
        kalvitone::MutexLock lock(mutex_);
        while (count_ == 0)
            lock.wait(changed_);
#if LOCK_CASE == 1 // the state read after the lock is let go
        lock.unlock();
#endif
        return count_;
    }

    int read()
    {
#if LOCK_CASE != 2 // the state read without taking the lock
        kalvitone::MutexLock lock(mutex_);
#endif
        return count_;
    }

    int readDirect()
    {
#if LOCK_CASE == 3 // a function that needs the lock called without it
        return readHeld();
#else
        kalvitone::MutexLock lock(mutex_);
        return readHeld();
#endif
    }

private:
    int readHeld() REQUIRES(mutex_) { return count_; }

    kalvitone::Mutex mutex_;
    std::condition_variable changed_;
    int count_ GUARDED_BY(mutex_) = 0;
};

} // namespace

int main()
{
    Counter counter;
    counter.add();
    return counter.waitForOne() + counter.read() + counter.readDirect() == 3 ? 0 : 1;
}
