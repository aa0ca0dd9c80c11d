// The worker pool runs every task once, from several callers at once, and hands a task's
// exception to its caller only after the call's other tasks have ended.

#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kalvitone::testing {
namespace {

TEST(WorkerPool, EveryTaskRunsOnceFromSeveralCallersAtOnce)
{
    constexpr int Callers = 6, Calls = 50, Tasks = 13;
    std::vector<std::atomic<int>> runs(Callers * Calls * Tasks);
    {
        std::vector<std::jthread> callers;
        for (int c = 0; c < Callers; ++c) {
            callers.emplace_back([&, c] {
                for (int call = 0; call < Calls; ++call) {
                    const int base = (c * Calls + call) * Tasks;
                    workers::runTasks(Tasks, 1 + (c + call) % 8, [&](int k) { runs[base + k].fetch_add(1); });
                    // Every task of the call has ended when it returns.
                    for (int k = 0; k < Tasks; ++k)
                        ASSERT_EQ(runs[base + k].load(), 1)
                            << "caller " << c << ", call " << call << ", task " << k;
                }
            });
        }
    }
}

TEST(WorkerPool, ATasksExceptionReachesTheCallerAfterTheOtherTasks)
{
    for (const int threads : {1, 4}) {
        std::atomic<int> ended {0};
        EXPECT_THROW(workers::runTasks(8, threads,
                                       [&](int k) {
                                           if (k == 2)
                                               throw std::runtime_error("task 2");
                                           std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                           ended.fetch_add(1);
                                       }),
                     std::runtime_error);
        EXPECT_EQ(ended.load(), threads == 1 ? 2 : 7) << threads << " threads";
    }
}

} // namespace
} // namespace kalvitone::testing
