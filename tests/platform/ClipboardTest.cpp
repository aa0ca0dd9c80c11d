// The clipboard delivery, inside the process (offscreen): what is put there, and under which
// types. Where no clipboard can be reached: ClipboardWithoutGuiTest.cpp; across processes, with
// a real X server and another program reading: clipboard_xclip_test.py.

#include "platform/Clipboard.h"
#include "tests/support/TestWaves.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace kalvitone::platform {
namespace {

QByteArray asBytes(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// 16-bit silence holds zero bytes: a copy that stopped at the first zero would show.
std::vector<uint8_t> anImage()
{
    const testing::WaveFormat format {22050, 1, 16};
    std::vector<uint8_t> samples = testing::sampleBytes(format, 1000, 1, 2);
    samples.insert(samples.begin() + 10, 40, 0);
    return testing::waveImage(format, samples);
}

TEST(Clipboard, HoldsTheWholeImageAsWaveAudioUnderBothTypes)
{
    const std::vector<uint8_t> image = anImage();
    ASSERT_TRUE(copyWaveToClipboard(image));
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->data("audio/wav"), asBytes(image));
    EXPECT_EQ(held->data("audio/x-wav"), asBytes(image));
}

} // namespace
} // namespace kalvitone::platform
