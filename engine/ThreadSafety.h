#pragma once
// A lock that clang's thread-safety analysis (-Wthread-safety) can follow, and the marks that say
// what it guards. State marked GUARDED_BY(m) may be read or written only with m held; a function
// marked REQUIRES(m) is called only with m held, and returns with it held. Built with clang, the
// analysis reports every access and every call that breaks a mark; other compilers see the marks
// as nothing, and Mutex and MutexLock as a std::mutex and a std::unique_lock around it.
//
// The analysis follows the lock through one function at a time. It does not look into lambdas,
// so a wait on a condition variable tests its condition in a loop of the function that holds the
// lock (MutexLock::wait), not in a predicate; nor into constructors and destructors.

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define KALVITONE_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define KALVITONE_THREAD_ATTRIBUTE(x)
#endif

#define CAPABILITY(x) KALVITONE_THREAD_ATTRIBUTE(capability(x))
#define SCOPED_CAPABILITY KALVITONE_THREAD_ATTRIBUTE(scoped_lockable)
#define GUARDED_BY(x) KALVITONE_THREAD_ATTRIBUTE(guarded_by(x))
#define REQUIRES(...) KALVITONE_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) KALVITONE_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) KALVITONE_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define EXCLUDES(...) KALVITONE_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
// For a read the analysis cannot prove safe and the comment beside it can (a value that no
// thread writes any more): the function so marked is not analysed.
#define NO_THREAD_SAFETY_ANALYSIS KALVITONE_THREAD_ATTRIBUTE(no_thread_safety_analysis)

namespace kalvitone {

// A std::mutex the analysis knows as a lock. Constant-initialised, so it may live at namespace
// scope without an order of initialisation to fear.
class CAPABILITY("mutex") Mutex {
public:
    constexpr Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() ACQUIRE() { mutex_.lock(); }
    void unlock() RELEASE() { mutex_.unlock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

// Holds a Mutex from its construction to its end, except between unlock() and lock().
class SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock_(mutex.mutex_) {}
    ~MutexLock() RELEASE() {}
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void lock() ACQUIRE() { lock_.lock(); }
    void unlock() RELEASE() { lock_.unlock(); }

    // Releases the lock while it waits for `condition` to be notified (or to wake spuriously)
    // and holds it again on return. REQUIRES: the lock held.
    void wait(std::condition_variable& condition) { condition.wait(lock_); }

private:
    std::unique_lock<std::mutex> lock_;
};

} // namespace kalvitone
