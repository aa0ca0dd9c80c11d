// The C library in a process's life beyond main: a child forked while another thread renders,
// and renders still running, or starting in an atexit handler, while the process exits. Each
// case runs in a process of its own; a render that waits forever fails by its time limit, a
// pool used after it was destroyed by the sanitizer build's report (or a crash).

#include "kalvitone/kalvitone.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace kalvitone::testing {
namespace {

// A sound long enough for a render to be cut into ranges for the worker threads.
kvt_sound* pooledSound()
{
    kvt_sound* sound = kvt_sound_new();
    kvt_sound_set(sound, "durationMs", 6000);
    kvt_sound_set(sound, "sampleRateIndex", 2);
    kvt_sound_set(sound, "noiseOn", 1);
    return sound;
}

std::vector<uint8_t> renderOf(const kvt_sound* sound)
{
    void* wave = nullptr;
    size_t size = 0;
    if (kvt_render(sound, &wave, &size) != 0)
        return {};
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(wave), static_cast<uint8_t*>(wave) + size);
    kvt_free(wave);
    return bytes;
}

// Waits up to `limit` for `child`; kills it and returns -1 when it is still running then.
int waitFor(pid_t child, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// Python's multiprocessing with fork does this: the parent keeps rendering on another thread
// (so the pool's lock is taken and released all the time) while the main thread forks; every
// child renders on the pool itself and must finish with the right image.
TEST(LibraryProcess, ChildForkedDuringARenderRendersToo)
{
#if defined(KALVITONE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer's own allocator is not reset in a child of fork(): a child "
                    "forked while another thread allocates can wait forever inside it";
#endif
    ASSERT_EQ(kvt_set_render_threads(4), 0);
    kvt_sound* sound = pooledSound();
    const std::vector<uint8_t> expected = renderOf(sound);
    ASSERT_FALSE(expected.empty()) << kvt_last_error();

    std::atomic<bool> stop {false};
    std::thread renderer([&] {
        while (!stop.load())
            renderOf(sound);
    });
    int hung = 0, wrong = 0;
    for (int k = 0; k < 60 && hung == 0; ++k) {
        std::this_thread::sleep_for(std::chrono::microseconds(300 * (k % 7)));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            std::_Exit(renderOf(sound) == expected ? 0 : 1);
        const int status = waitFor(child, std::chrono::seconds(30));
        if (status == -1)
            ++hung;
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++wrong;
    }
    stop = true;
    renderer.join();
    kvt_sound_free(sound);
    EXPECT_EQ(hung, 0) << "a child's render never ended";
    EXPECT_EQ(wrong, 0) << "children whose render failed or differed";
}

// Four threads render without pause while main calls exit(): the pool must outlive them. The
// moment of exit() falls differently each time, so a few processes try it.
TEST(LibraryProcessDeathTest, ExitWhileThreadsRender)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EXIT(
            {
                kvt_set_render_threads(4);
                kvt_sound* sound = pooledSound();
                std::atomic<int> renders {0};
                for (int t = 0; t < 4; ++t)
                    std::thread([&] {
                        for (;;) {
                            renderOf(sound);
                            ++renders;
                        }
                    }).detach();
                while (renders.load() < 8)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
}

std::vector<uint8_t> expectedAtExit;

void renderAtExit()
{
    kvt_sound* sound = pooledSound();
    const bool same = renderOf(sound) == expectedAtExit;
    kvt_sound_free(sound);
    if (!same)
        std::_Exit(3);
}

// An atexit handler registered before the pool was first used runs after every static object
// made later has been destroyed; its render must still find the pool.
TEST(LibraryProcessDeathTest, RenderInAnAtexitHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(renderAtExit);
            kvt_set_render_threads(4);
            kvt_sound* sound = pooledSound();
            expectedAtExit = renderOf(sound);
            kvt_sound_free(sound);
            std::exit(expectedAtExit.empty() ? 4 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kalvitone::testing
