#pragma once
// The engine's pool of worker threads, with which one render spreads its stages over several
// cores. The pool is started on the first call that has work for more than one thread and
// grows to the most threads any call has asked for (at most MaxWorkerThreads); its threads
// wait for work between renders and end when the process ends. The pool is never destroyed, so
// runTasks works during exit() too: from threads still rendering and from atexit handlers.
//
// runTasks is called from any thread, by several renders at once if need be: each call runs
// its own tasks on the calling thread too, so it always makes progress even while the workers
// serve another render. The pool's lock is held only to hand out one task or to count one done,
// never while a task runs. Tasks must not call runTasks themselves.

#include <cstdint>
#include <functional>

namespace kalvitone::workers {

constexpr int MaxWorkerThreads = 64;

// The threads a render uses when nothing else is said: the processor's hardware threads, at
// most 8 (beyond that the stages that stay on one thread dominate), at least 1.
int defaultThreadCount();

// Runs task(0), ..., task(count - 1) on at most `threads` threads (the caller's among them) and
// returns when all have ended. An exception thrown by a task is rethrown here after every other
// task has ended (the first one, if several throw). With threads <= 1 or count <= 1 the tasks
// run in order on the calling thread, and an exception ends the call at once.
void runTasks(int count, int threads, const std::function<void(int)>& task);

// Replaces the pool by a fresh, empty one, without touching the old one's lock or threads. For
// the child of fork() only, before it calls runTasks (a pthread_atfork child handler): the child
// has none of the parent's workers, and the pool's lock may have been held by one of them when
// the parent forked, so the old pool would make the child's first render wait forever.
// Allocates nothing and takes no lock.
void restartInChild() noexcept;

} // namespace kalvitone::workers
