// The batch runner: outcomes reported in order whatever the threads do, a system that refuses
// threads, and exceptions that must reach the caller instead of ending the process.

#include "cli/OrderedWork.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kalvitone::cli {
namespace {

// Item i fails with a problem named after it when i is odd.
ItemOutcome oddItemsFail(size_t item, unsigned)
{
    if (item % 2 == 0)
        return std::nullopt;
    return JobProblem {"doc" + std::to_string(item), "failed"};
}

// While it lives, every thread started without attributes of its own asks for a stack larger
// than the address space, so the system refuses to start it (as when the process may run no
// more threads).
class ThreadsRefused {
public:
    ThreadsRefused()
    {
        pthread_getattr_default_np(&previous_);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, size_t(1) << 50);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~ThreadsRefused()
    {
        pthread_setattr_default_np(&previous_);
        pthread_attr_destroy(&previous_);
    }
    ThreadsRefused(const ThreadsRefused&) = delete;
    ThreadsRefused& operator=(const ThreadsRefused&) = delete;

private:
    pthread_attr_t previous_;
};

TEST(OrderedWork, ReportsEveryItemInOrder)
{
    for (unsigned jobs : {1u, 3u, 8u}) {
        SCOPED_TRACE(jobs);
        std::vector<std::string> reported;
        runInOrder(100, jobs, oddItemsFail, [&](size_t item, const ItemOutcome& outcome) {
            reported.push_back(std::to_string(item) + (outcome ? " " + outcome->file : ""));
        });
        ASSERT_EQ(reported.size(), 100u);
        for (size_t item = 0; item < 100; ++item) {
            std::string expected = std::to_string(item);
            if (item % 2)
                expected.append(" doc").append(std::to_string(item));
            EXPECT_EQ(reported[item], expected);
        }
    }
}

TEST(OrderedWork, RunsOnTheCallingThreadWhenNoThreadCanStart)
{
    {
        ThreadsRefused refused;
        ASSERT_THROW(std::thread([] {}), std::system_error) << "the system still starts threads";
    }
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<size_t> reported;
    bool elsewhere = false;
    {
        ThreadsRefused refused;
        runInOrder(
            6, 4,
            [&](size_t item, unsigned slot) {
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
                return oddItemsFail(item, slot);
            },
            [&](size_t item, const ItemOutcome& outcome) {
                EXPECT_EQ(outcome.has_value(), item % 2 == 1);
                reported.push_back(item);
            });
    }
    EXPECT_EQ(reported, (std::vector<size_t> {0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(elsewhere);
}

// An exception from item 3's work or from its report reaches the caller; the items before it
// have been reported and none after it.
TEST(OrderedWork, AnExceptionReachesTheCallerAfterTheItemsBeforeIt)
{
    struct Case {
        const char* name;
        unsigned jobs;
        bool inReport; // false: the work throws
    };
    // clang-format off
    const Case cases[] = {
        {"work, one thread", 1, false},
        {"work, four threads", 4, false},
        {"report, four threads", 4, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<size_t> reported;
        auto fail = [](size_t item) {
            if (item == 3)
                throw std::runtime_error("item 3 broke");
        };
        try {
            runInOrder(
                40, c.jobs,
                [&](size_t item, unsigned) {
                    if (!c.inReport)
                        fail(item);
                    return ItemOutcome();
                },
                [&](size_t item, const ItemOutcome&) {
                    if (c.inReport)
                        fail(item);
                    reported.push_back(item);
                });
            ADD_FAILURE() << "nothing was thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 3 broke");
        }
        EXPECT_EQ(reported, (std::vector<size_t> {0, 1, 2}));
    }
}

} // namespace
} // namespace kalvitone::cli
