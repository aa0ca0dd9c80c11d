// The clipboard delivery where no clipboard can be reached: before any Qt application exists,
// and inside one without a window system (a QCoreApplication). The copy fails, so that the
// caller reports it, and nothing crashes.

#include "platform/Clipboard.h"
#include "tests/support/TestWaves.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kalvitone::platform {
namespace {

TEST(ClipboardWithoutGui, TheCopyFailsWithoutAnApplicationAndWithoutAWindowSystem)
{
    const testing::WaveFormat format {22050, 1, 16};
    const std::vector<uint8_t> image = testing::waveImage(format, testing::sampleBytes(format, 100, 1, 2));
    EXPECT_FALSE(copyWaveToClipboard(image));

    int argc = 1;
    char name[] = "platform_clipboard_without_gui_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    EXPECT_FALSE(copyWaveToClipboard(image));
}

} // namespace
} // namespace kalvitone::platform
