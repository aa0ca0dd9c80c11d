// The render pipeline: what is delivered, in what order, and what a render of the current
// settings yields, also for settings no control can produce.

#include "EngineFixture.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/TempFolder.h"

#include "engine/Oscillator.h"
#include "model/ControlTable.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace kalvitone::testing {
namespace {

namespace fs = std::filesystem;
using Kinds = std::vector<DeliveryEvent::Kind>;
constexpr auto Stop = DeliveryEvent::Stop;
constexpr auto Play = DeliveryEvent::Play;
constexpr auto Clipboard = DeliveryEvent::Clipboard;
constexpr auto Error = DeliveryEvent::Error;
// Stand for values that a document can hold but no control can set.
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

// Puts the recording double in place of the do-nothing services, so each test can read the calls
// that renderSound, replayLastImage and releaseLastImage make.
class RenderPipelineTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base SetUp sets the services to null, so running it after the next line would detach
        // the double and leave events empty.
        EngineTest::SetUp();
        setDeliveryServices(&services); // after the base fixture cleared them
    }
    // Outlives TearDown, which detaches it before the member is destroyed.
    RecordingServices services;
};

TEST_F(RenderPipelineTest, PlayHandsOverTheNewImage)
{
    // SetUp left no last image, so this is a first render and no Stop comes before the Play.
    renderSound(RenderMode::Play);
    ASSERT_TRUE(lastImage);
    ASSERT_EQ(services.kinds(), (Kinds {Play})); // nothing to stop before the first image
    EXPECT_EQ(services.events[0].flags, SoundFlags::PlayOnce);
    EXPECT_EQ(services.events[0].flags, 7u);
    EXPECT_TRUE(services.events[0].imageIsLastImage);
    EXPECT_EQ(services.events[0].bytes, lastImage->bytes);
}

// A render that replaces an image first sends a Stop while the old one still exists, so that
// playback has ended before its bytes are released. That holds for a copy to the clipboard as well
// as for a new Play.
TEST_F(RenderPipelineTest, EveryLaterRenderStopsBeforeTheOldImageIsReleased)
{
    struct Case {
        const char* name;
        RenderMode mode;
        int32_t loopOn;
        Kinds expected;
        // Compared only for Play. Looping adds 8 to the 7 of a single play, giving 15.
        uint32_t playFlags;
    };
    // clang-format off
    const Case cases[] = {
        {"play", RenderMode::Play, 0, {Stop, Play}, 7},
        {"play looping", RenderMode::Play, 1, {Stop, Play}, 15},
        {"copy", RenderMode::Clipboard, 1, {Stop, Clipboard}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure there is an old image to replace. From the second case on this render sends a
        // Stop of its own, which the clear below removes along with its Play.
        renderSound(RenderMode::Play);
        services.events.clear();
        soundParameters.loopOn = c.loopOn;
        renderSound(c.mode);
        ASSERT_EQ(services.kinds(), c.expected);
        EXPECT_TRUE(services.events[0].lastImageAlive); // the stop came while the old image lived
        // A Stop is a playSound call with a null image and flags 0.
        EXPECT_EQ(services.events[0].flags, 0u);
        EXPECT_EQ(services.events[1].bytes, lastImage->bytes);
        if (c.mode == RenderMode::Play) {
            EXPECT_EQ(services.events[1].flags, c.playFlags);
            EXPECT_TRUE(services.events[1].imageIsLastImage);
        }
        services.events.clear();
    }
}

// The double records the attempt and then returns false, so the Clipboard event comes before the
// Error.
TEST_F(RenderPipelineTest, ClipboardFailureIsReportedOnceAndKeepsTheImage)
{
    services.clipboardOpens = false;
    renderSound(RenderMode::Clipboard);
    ASSERT_EQ(services.kinds(), (Kinds {Clipboard, Error}));
    EXPECT_EQ(services.events[1].message, "Could not open clipboard!");
    EXPECT_EQ(services.events[1].detail, "");
    ASSERT_TRUE(lastImage);

    // Replay plays the image that could not be copied.
    services.events.clear();
    replayLastImage();
    ASSERT_EQ(services.kinds(), (Kinds {Stop, Play}));
    EXPECT_TRUE(services.events[1].imageIsLastImage);
}

// Replay without an image does nothing at all, while release always sends a Stop. With an image,
// release stops first and drops the image afterwards, so the Stop still finds it alive.
TEST_F(RenderPipelineTest, ReplayAndRelease)
{
    replayLastImage(); // before any render: nothing
    EXPECT_TRUE(services.events.empty());

    releaseLastImage(); // stops even without an image
    EXPECT_EQ(services.kinds(), (Kinds {Stop}));

    // An image that was only copied can be replayed too: any render mode leaves its result in
    // lastImage.
    renderSound(RenderMode::Clipboard);
    services.events.clear();
    soundParameters.loopOn = 1; // Replay plays with the current loop setting, without a render
    soundParameters.baseFrequency = 1000;
    replayLastImage();
    ASSERT_EQ(services.kinds(), (Kinds {Stop, Play}));
    EXPECT_EQ(services.events[1].flags, 15u);
    EXPECT_EQ(services.events[1].bytes, lastImage->bytes);

    services.events.clear();
    releaseLastImage();
    ASSERT_EQ(services.kinds(), (Kinds {Stop}));
    EXPECT_TRUE(services.events[0].lastImageAlive);
    EXPECT_FALSE(lastImage);

    services.events.clear();
    replayLastImage(); // after the release: nothing
    EXPECT_TRUE(services.events.empty());
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RenderPipelineTest, FileDeliveryWritesTheImageBytes)
{
    TempFolder folder {"engine"};
    const fs::path target = folder.path() / "sound.wav";
    {
        // The inner scope closes this stream, so all 40000 bytes are on disk before the render
        // opens the same path. The new image is only 16581 bytes long, so a file that was not
        // truncated would keep a tail of x and fail the comparison.
        std::ofstream longer(target, std::ios::binary);
        longer << std::string(40000, 'x'); // an older, longer file is replaced as a whole
    }
    renderSound(RenderMode::File, target.string());
    ASSERT_TRUE(lastImage);
    // No Stop, since there was no earlier image, and no Error, since the write succeeded.
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(fileBytes(target), lastImage->bytes);
}

TEST_F(RenderPipelineTest, FileFailureIsReportedAndKeepsTheImage)
{
    TempFolder folder {"engine"};
    // The parent folder does not exist and the engine does not create it, so opening the file
    // fails.
    const fs::path target = folder.path() / "missing folder" / "sound.wav";
    renderSound(RenderMode::File, target.string());
    ASSERT_EQ(services.kinds(), (Kinds {Error}));
    EXPECT_EQ(services.events[0].message, "Could not open the write file!");
    // Only its presence is checked, not its wording.
    EXPECT_FALSE(services.events[0].detail.empty());
    EXPECT_TRUE(lastImage);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(writeWaveFile(*lastImage, target.string()));
}

TEST_F(RenderPipelineTest, DefaultRender)
{
    const SampleBuffer buffer = renderCurrent();
    // 22050 * 750 / 1000 is 16537.5, and the half sample is dropped.
    ASSERT_EQ(buffer.size(), 16537u);
    EXPECT_EQ(buffer.front(), 0);
    EXPECT_EQ(buffer.back(), 0);
    // The positive peak; the negative one is one lower, since >> rounds toward minus infinity.
    EXPECT_EQ(*std::max_element(buffer.begin(), buffer.end()), 8309); // volume 20224

    // This changes the volume in soundParameters for good, so the render at volume 20224 has to
    // come before it. The image checked at the end is made with 20157 too.
    writeBackScrollBarFields(soundParameters); // what the window's first render sees
    const SampleBuffer firstSeen = renderCurrent();
    EXPECT_EQ(*std::max_element(firstSeen.begin(), firstSeen.end()), 8244); // volume 20157

    renderSound(RenderMode::Play);
    ASSERT_TRUE(lastImage);
    // A 44-byte header and one byte for each of the 16537 samples, so the last byte of the image
    // is the last sample. In 8-bit form sample 0 is stored as 128.
    EXPECT_EQ(lastImage->bytes.size(), 16581u);
    EXPECT_EQ(lastImage->bytes[44], 128); // sample 0 is 0
    EXPECT_EQ(lastImage->bytes.back(), 128);
}

TEST_F(RenderPipelineTest, SilentSoundGivesASilentImage)
{
    // With frequency 0 the tone holds point 0 of the default sine, which is 0, so each data byte
    // must be 128.
    soundParameters.baseFrequency = 0;
    renderSound(RenderMode::Play);
    ASSERT_TRUE(lastImage);
    EXPECT_TRUE(std::all_of(lastImage->bytes.begin() + 44, lastImage->bytes.end(),
                            [](uint8_t b) { return b == 128; }));
}

// renderCurrent takes randomState into its context and stores the moved state back, so a second
// render draws on from where the first ended. Setting the start value again repeats the first
// sound exactly.
TEST_F(RenderPipelineTest, NoiseContinuesTheOneSequence)
{
    soundParameters.noiseOn = 1;
    const SampleBuffer first = renderCurrent();
    const SampleBuffer second = renderCurrent();
    EXPECT_NE(first, second);
    randomState = RandomStartState; // as after a fresh start
    EXPECT_EQ(renderCurrent(), first);
}

// A harmonic whose period comes out as 0 must add nothing and must not alter the level of the
// rest, both in the plain and in the modulated path.
TEST_F(RenderPipelineTest, HarmonicWithoutUsablePeriodIsLeftOut)
{
    const SampleBuffer fundamentalOnly = renderCurrent();
    // The period of -97400 would be 22050 * 97400 = 2147670000, just above the 32-bit limit of
    // 2147483647.
    for (const int32_t multiplier : {0, 22051, Int32Max, Int32Min, -97400}) { // at 22050
        SCOPED_TRACE(multiplier);
        soundParameters.harmonicOn[3] = 1;
        soundParameters.harmonicMultiplier[3] = multiplier;
        EXPECT_EQ(renderCurrent(), fundamentalOnly);
        soundParameters.fmOn = 1;
        const SampleBuffer modulated = renderCurrent();
        // Only the harmonic is switched off here; FM stays on, so the next render is the modulated
        // fundamental alone. fmOn goes back to 0 at the end so that the next multiplier is again
        // compared with the plain sound.
        soundParameters.harmonicOn[3] = 0;
        EXPECT_EQ(modulated, renderCurrent());
        soundParameters.fmOn = 0;
    }
}

TEST_F(RenderPipelineTest, AnySettingsRenderSafely)
{
    // Settings only a document can carry. Every render keeps to its buffer, yields a sound that
    // starts and ends with 0 and stays within the volume stage's range (the volume is in range).
    struct Case {
        const char* name;
        std::function<void(SoundParameters&)> change;
        // The count after an out-of-range index or duration has been limited: index 9 counts as
        // 44100 and gives 33075, index -4 as 11025 and gives 8268, and the longest sound is 10 s,
        // or 220500 samples at 22050.
        size_t samples;
    };
    // clang-format off
    const Case cases[] = {
        {"rate index 9", [](SoundParameters& p) { p.sampleRateIndex = 9; }, 33075},
        {"rate index -4", [](SoundParameters& p) { p.sampleRateIndex = -4; }, 8268},
        {"2 ms", [](SoundParameters& p) { p.durationMs = 2; }, 44},
        {"1 ms: fewer samples than one fade", [](SoundParameters& p) { p.durationMs = 1; }, 22},
        {"0 ms", [](SoundParameters& p) { p.durationMs = 0; }, 0},
        {"negative duration", [](SoundParameters& p) { p.durationMs = Int32Min; }, 0},
        {"huge duration", [](SoundParameters& p) { p.durationMs = Int32Max; }, 220500},
        {"every stage at 1 ms", [](SoundParameters& p) {
             p.durationMs = 1; p.noiseOn = p.envelopeOn = p.echoOn = p.outputFilterOn = p.distortionOn = 1;
             p.fmOn = p.fmAutoOn = 1; p.harmonicOn.fill(1); }, 22},
        {"huge frequency", [](SoundParameters& p) { p.baseFrequency = Int32Max; p.harmonicOn.fill(1); }, 16537},
        {"negative frequency with FM", [](SoundParameters& p) {
             p.baseFrequency = -20000; p.fmOn = p.fmAutoOn = 1; p.harmonicOn.fill(1); }, 16537},
        {"extreme FM", [](SoundParameters& p) {
             p.fmOn = p.fmAutoOn = 1; p.fmMinPercent = Int32Min; p.fmMaxPercent = Int32Max;
             p.fmAutoRate = Int32Min; p.fmAutoRange = Int32Max; p.fmTable.values.fill(Int32Max); }, 16537},
        {"extreme curves", [](SoundParameters& p) {
             p.waveTable.values.fill(Int32Max); p.waveTable.values[7] = Int32Min;
             p.envelopeOn = 1; p.envelopeTable.values.fill(Int32Min); p.harmonicOn.fill(1);
             p.harmonicVolume.fill(Int32Max); }, 16537},
        {"extreme noise", [](SoundParameters& p) {
             p.noiseOn = 1; p.noiseMix = Int32Min; p.noiseRate = Int32Min; p.noiseFilter = Int32Min; }, 16537},
        {"extreme echo", [](SoundParameters& p) {
             // At 22050 per second a delay of 1 ms is about 22 samples, so the buffer has room for
             // some 750 of the 2147483647 echoes asked for.
             p.echoOn = 1; p.echoMix = Int32Max; p.echoCount = Int32Max; p.echoDelayMs = 1; }, 16537},
        {"echo delay 0", [](SoundParameters& p) { p.echoOn = 1; p.echoDelayMs = 0; p.echoCount = Int32Max; }, 16537},
        {"negative echo delay", [](SoundParameters& p) { p.echoOn = 1; p.echoDelayMs = Int32Min; }, 16537},
        {"filter beyond the limit", [](SoundParameters& p) {
             p.durationMs = 100; p.outputFilterOn = 1; p.outputFilter = Int32Max; }, 2205},
        {"boost at the lowest volume", [](SoundParameters& p) { p.boostOn = 1; p.volume = -32512; }, 16537},
        {"stereo beyond 90 degrees", [](SoundParameters& p) {
             p.mono = 0; p.stereoDirection = Int32Min; p.sampleFormat = Int32Max; }, 16537},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each change starts from the defaults, so no case inherits the extreme values of the one
        // before.
        soundParameters.resetToDefaults();
        c.change(soundParameters);
        const SampleBuffer buffer = renderCurrent();
        ASSERT_EQ(buffer.size(), c.samples);
        // The two cases without samples have no first or last element to read.
        if (!buffer.empty()) {
            EXPECT_EQ(buffer.front(), 0);
            EXPECT_EQ(buffer.back(), 0);
        }
        EXPECT_LE(peakOf(buffer), 32752);

        renderSound(RenderMode::Play);
        // Even a sound without samples must yield an image.
        ASSERT_TRUE(lastImage);
        // Bytes 4 to 7 of a RIFF file hold its size without the first 8 bytes, so the header must
        // agree with the real length, whatever sample count and format the settings led to.
        EXPECT_EQ(lastImage->bytes.size(), 8 + getLe32(lastImage->bytes.data() + 4));
    }
}

} // namespace
} // namespace kalvitone::testing
