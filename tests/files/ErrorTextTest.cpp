// The system's error texts as the messages show them, from any thread.

#include "files/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace kalvitone {
namespace {

// Starts 32 threads, eight for each of four error values, and compares the texts only after all
// have joined. An unknown value must still give a text that carries its number.
TEST(ErrorText, KnownAndUnknownValuesFromManyThreadsAtOnce)
{
    struct Case {
        int error;
        const char* expected;
    };
    const Case cases[] = {{ENOENT, "No such file or directory"},
                          {EPIPE, "Broken pipe"},
                          {EFBIG, "File too large"},
                          {98765, "Unknown error 98765"}};
    std::vector<std::thread> threads;
    // Sized before any thread starts: each writes its own element, so no lock is needed.
    std::vector<std::string> texts(std::size(cases) * 8);
    for (size_t i = 0; i < texts.size(); ++i)
        threads.emplace_back([&, i] { texts[i] = errorText(cases[i % std::size(cases)].error); });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], cases[i % std::size(cases)].expected) << i;
}

} // namespace
} // namespace kalvitone
