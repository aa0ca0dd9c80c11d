// Renders that run out of memory: the longest, largest sound rendered in a child process whose
// address space is limited to a little more than it already uses, so that the sample buffer,
// a stage's temporary buffer or the wave image cannot be allocated. The process must not crash,
// and the last image must be either the old one, unchanged, or none.

#include "model/ControlTable.h"
#include "model/Random.h"
#include "program/RenderSound.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvitone::fault {
namespace {

// Exit codes of the child.
constexpr int KeptOldImage = 10, NoImage = 11, NewImage = 12, DamagedOldImage = 13;

size_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void renderWithLittleRoom(size_t room)
{
    soundParameters.resetToDefaults();
    writeBackScrollBarFields(soundParameters);
    randomState = RandomStartState;
    renderSound(RenderMode::Play); // the default sound: the old image
    const std::vector<uint8_t> oldBytes = lastImage->bytes;

    // 10 s at 44100, 16-bit stereo, every stage with a temporary buffer switched on: about 1.7 MB
    // for the buffer, as much for each temporary buffer and for the image.
    SoundParameters& p = soundParameters;
    p.sampleRateIndex = 2;
    p.durationMs = 10000;
    p.sampleFormat = 1;
    p.mono = 0;
    p.noiseOn = p.echoOn = p.outputFilterOn = 1;

    const rlimit limit {addressSpaceInUse() + room, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(1);
    renderSound(RenderMode::Play);

    // The new image: 441000 frames of 4 bytes (direction 0: no channel delay) after the header.
    constexpr size_t newImageSize = WaveHeaderSize + 441000 * 4;
    int outcome = DamagedOldImage;
    if (!lastImage)
        outcome = NoImage;
    else if (lastImage->bytes == oldBytes)
        outcome = KeptOldImage;
    else if (lastImage->bytes.size() == newImageSize)
        outcome = NewImage;
    std::_Exit(outcome);
}

TEST(OutOfMemory, ARenderThatCannotAllocateKeepsTheOldImageOrNoneAndDoesNotCrash)
{
#if defined(KALVITONE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory up front; an address-space limit "
                    "cannot model running out of memory there";
#endif
    // From no room for the sample buffer up to room for everything, in steps of 256 KiB, so that
    // each allocation of the render fails in one of the runs, whatever the allocator reuses.
    std::map<int, int> outcomes; // outcome -> runs
    for (size_t room = 256 * 1024; room <= 12 * 1024 * 1024; room += 256 * 1024) {
        SCOPED_TRACE("room " + std::to_string(room));
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            renderWithLittleRoom(room);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the render crashed (signal " << WTERMSIG(status) << ")";
        const int outcome = WEXITSTATUS(status);
        EXPECT_TRUE(outcome == KeptOldImage || outcome == NoImage || outcome == NewImage)
            << "outcome " << outcome;
        ++outcomes[outcome];
    }
    std::printf("runs that kept the old image: %d, ended with no image: %d, rendered: %d\n",
                outcomes[KeptOldImage], outcomes[NoImage], outcomes[NewImage]);
    EXPECT_GT(outcomes[KeptOldImage], 0) << "no run was short of memory: the test proves nothing";
    EXPECT_GT(outcomes[NewImage], 0) << "no run had room enough to render";
}

} // namespace
} // namespace kalvitone::fault
