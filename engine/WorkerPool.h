#pragma once
// The engine's pool of worker threads, with which one render spreads its stages over several
// cores. The pool is started on the first call that has work for more than one thread and
// grows to the most threads any call has asked for (at most MaxWorkerThreads); its threads
// wait for work between renders and end when the program ends.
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

} // namespace kalvitone::workers
