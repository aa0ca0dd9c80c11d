// The one route from a set to a written file: what lands in the file for each format, and what
// is left when the encoder or the writer fails, on real files in a fresh temporary folder.

#include "files/SoundFile.h"
#include "engine/RenderPipeline.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace kalvitone {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A sound whose bytes depend on the generator's state: a render that did not start it afresh
// would show.
SoundParameters noisySound()
{
    SoundParameters sound;
    sound.resetToDefaults();
    sound.noiseOn = 1;
    sound.noiseMix = 16384;
    return sound;
}

OutputOptions formatOnly(AudioFormat format)
{
    OutputOptions options;
    options.format = format;
    return options;
}

// Stands in for a codec: remembers what it was given and answers with bytes of its own, or
// refuses.
struct StubEncoder {
    bool refuse = false;
    std::optional<AudioFormat> format;
    std::vector<uint8_t> image;

    SoundEncoder encoder()
    {
        return [this](const WaveImage& given, AudioFormat asked, const std::string&) {
            format = asked;
            image = given.bytes;
            if (refuse)
                return EncodeResult {false, {}, "the codec refused"};
            return EncodeResult {true, {'e', 'n', 'c'}, {}};
        };
    }
};

TEST(SoundFile, WritesTheFileOfTheFormatOrLeavesWhatWasThere)
{
    enum class Encoder { None, Working, Refusing };
    enum class Expect { Image, Encoded, OldFile, NoFile };
    struct Case {
        const char* name;
        AudioFormat format;
        Encoder encoder;
        bool folderInTheWay; // the path names a folder
        bool oldFile;        // a file is there before
        std::optional<SoundFileStep> failedStep;
        const char* problem;
        Expect expect;
    };
    // clang-format off
    const Case cases[] = {
        {"Wave is the image itself",     AudioFormat::Wave,      Encoder::None,     false, true,  std::nullopt,          "",                           Expect::Image},
        {"FLAC from the encoder",        AudioFormat::Flac,      Encoder::Working,  false, false, std::nullopt,          "",                           Expect::Encoded},
        {"Ogg from the encoder",         AudioFormat::OggVorbis, Encoder::Working,  false, true,  std::nullopt,          "",                           Expect::Encoded},
        {"a refusing encoder",           AudioFormat::OggVorbis, Encoder::Refusing, false, true,  SoundFileStep::Encode, "the codec refused",          Expect::OldFile},
        {"no encoder for FLAC",          AudioFormat::Flac,      Encoder::None,     false, false, SoundFileStep::Encode, "no encoder for .flac files", Expect::NoFile},
        {"a folder where the file goes", AudioFormat::Wave,      Encoder::None,     true,  false, SoundFileStep::Write,  "Is a directory",             Expect::NoFile},
    };
    // clang-format on
    const SoundParameters sound = noisySound();
    RenderContext fresh;
    const std::vector<uint8_t> image = renderFreshImage(sound, fresh).bytes;
    const std::vector<uint8_t> old = {'o', 'l', 'd'};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder temp {"soundfile"};
        const fs::path path = temp.path() / "out";
        if (c.folderInTheWay)
            fs::create_directory(path);
        if (c.oldFile)
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(old.data()), old.size());
        StubEncoder stub;
        stub.refuse = c.encoder == Encoder::Refusing;
        // A context that has rendered before: its generator has moved on, and the route must
        // start it afresh.
        RenderContext used;
        renderSamples(sound, used);

        const SoundFileResult result =
            writeSoundAs(sound, used, path.string(), formatOnly(c.format),
                         c.encoder == Encoder::None ? SoundEncoder {} : stub.encoder());

        EXPECT_EQ(result.ok, !c.failedStep);
        if (c.failedStep) {
            EXPECT_EQ(result.failedStep, *c.failedStep);
            EXPECT_EQ(result.problem, c.problem);
        }
        if (c.encoder != Encoder::None) {
            EXPECT_EQ(stub.format, c.format);
            EXPECT_EQ(stub.image, image) << "the encoder was not given the fresh render";
        }
        switch (c.expect) {
        case Expect::Image: EXPECT_EQ(contentOf(path), image); break;
        case Expect::Encoded: EXPECT_EQ(contentOf(path), std::vector<uint8_t>({'e', 'n', 'c'})); break;
        case Expect::OldFile: EXPECT_EQ(contentOf(path), old); break;
        case Expect::NoFile: EXPECT_FALSE(fs::is_regular_file(path)); break;
        }
        // Nothing but the target: no temporary file left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator {}),
                  c.expect == Expect::NoFile && !c.folderInTheWay ? 0 : 1);
    }
}

} // namespace
} // namespace kalvitone
