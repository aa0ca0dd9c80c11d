// Sound texts that must be refused, each with its sentence and with the set left as it was:
// every cut, every one-character change of a few texts, wrong prefixes and characters, and
// streams that are valid zlib but do not hold exactly one document.

#include "Sounds.h"

#include "exchange/Base64Url.h"
#include "exchange/SoundText.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <set>

namespace kalvitone::testing {
namespace {

// The text of `bytes` compressed as they are, whatever their length.
std::string textOfStream(std::span<const uint8_t> bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> stream(size);
    EXPECT_EQ(compress2(stream.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9), Z_OK);
    stream.resize(size);
    return std::string(SoundTextPrefix) + encodeBase64Url(stream);
}

std::string textOfStreamBytes(std::vector<uint8_t> stream)
{
    return std::string(SoundTextPrefix) + encodeBase64Url(stream);
}

std::vector<uint8_t> defaultDocument()
{
    SoundParameters sound;
    sound.resetToDefaults();
    return writeDocument(sound);
}

std::string problemOf(std::string_view text) { return problemOfReading(readSoundText, text); }

// A few texts: the default sound, a starter sound and a random one.
std::vector<std::string> sampleTexts()
{
    std::mt19937 random(22);
    return {documentToText(defaultDocument()), documentToText(starterDocuments().front().bytes),
            documentToText(randomDocument(random))};
}

TEST(BadSoundText, EveryCutIsCutShort)
{
    for (const std::string& text : sampleTexts())
        for (size_t length = 1; length < text.size(); ++length) {
            SCOPED_TRACE(::testing::Message() << "cut to " << length << " of " << text.size());
            EXPECT_EQ(problemOf(text.substr(0, length)), "this text is cut short");
        }
}

// A changed character is refused with one of the sentences below, or, where it falls on bits
// that the compressed stream does not use (a few places of its block headers), reads as the
// very same document: never as another sound.
TEST(BadSoundText, NoChangedCharacterReadsAsAnotherSound)
{
    const std::set<std::string> sentences = {
        "this text is damaged", "this text is cut short", "this text has more after the end of its sound",
        "this text holds more than a sound document", "this is not a Kalvitone sound text"};
    const std::vector<std::string> texts = sampleTexts();
    size_t changes = 0, harmless = 0;
    for (size_t sample = 0; sample < texts.size(); ++sample) {
        const std::string& text = texts[sample];
        const std::vector<uint8_t> document = decodeSoundText(text).document;
        SCOPED_TRACE(::testing::Message() << "sample " << sample);
        for (size_t at = 0; at < text.size(); ++at)
            for (char replacement : {'A', 'x', '-'}) {
                if (text[at] == replacement)
                    continue;
                std::string changed = text;
                changed[at] = replacement;
                SCOPED_TRACE(::testing::Message() << "'" << replacement << "' at " << at);
                ++changes;
                const std::string problem = problemOf(changed);
                if (problem.empty()) {
                    ++harmless;
                    EXPECT_EQ(decodeSoundText(changed).document, document);
                    continue;
                }
                // Which sentence depends on what the change breaks first; the length one names
                // a number.
                const bool known = sentences.count(problem) > 0 || (problem.starts_with("this text holds ") &&
                                                                    problem.ends_with("sound document"));
                EXPECT_TRUE(known) << '"' << problem << '"';
            }
    }
    std::cout << changes << " changed texts, " << harmless << " of them the same document\n";
}

TEST(BadSoundText, EachWrongTextHasItsSentence)
{
    const std::string good = documentToText(defaultDocument());
    const std::string body = good.substr(SoundTextPrefix.size());
    std::vector<uint8_t> shortDocument = defaultDocument();
    shortDocument.pop_back();
    std::vector<uint8_t> longDocument = defaultDocument();
    longDocument.push_back(0);
    std::vector<uint8_t> noMagic = defaultDocument();
    noMagic[264] ^= 0xFF;
    // The default document's stream with a byte after its end.
    std::vector<uint8_t> stream = decodeBase64Url(body).bytes;
    stream.push_back(0);
    // A bit of the padding after the last block, which an inflater alone would not look at
    // (the first starter sound's stream ends its last block mid-byte).
    std::vector<uint8_t> padded =
        decodeBase64Url(documentToText(starterDocuments().front().bytes).substr(SoundTextPrefix.size()))
            .bytes;
    padded[padded.size() - 5] |= 0x80; // the byte before the four of the check
    // The last character with its unused bits set: the same bytes, not the canonical text.
    std::string loose = good;
    const size_t unused = (body.size() * 6) % 8;
    ASSERT_GT(unused, 0u) << "the default text ends on a whole byte; pick another sound";
    loose.back() = encodeBase64Url(std::vector<uint8_t> {0})[0] == loose.back() ? 'B' : loose.back() + 1;

    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"empty",                  "",                                  "the text is empty"},
        {"only spaces",            " \n",                               "the text is empty"},
        {"no prefix",              body,                                "this is not a Kalvitone sound text"},
        {"capital prefix",         "KVT1:" + body,                      "this is not a Kalvitone sound text"},
        {"another version",        "kvt2:" + body,                      "this is not a Kalvitone sound text"},
        {"a link without a text",  "https://example.org/#kvt",          "this is not a Kalvitone sound text"},
        {"prefix alone",           "kvt1:",                             "this text is cut short"},
        {"padding",                good + "=",                          "this text holds '=' at character 5 + body + 1, which no sound text has"},
        {"a space inside",         good.substr(0, 20) + " " + good.substr(20),
                                                                        "this text holds a space or control character at character 21, which no sound text has"},
        {"standard base64",        std::string(good).replace(10, 1, "+"),
                                                                        "this text holds '+' at character 11, which no sound text has"},
        {"not compressed",         "kvt1:" + encodeBase64Url(defaultDocument()),
                                                                        "this text is damaged"},
        {"1099 bytes",             textOfStream(shortDocument),         "this text holds 1099 bytes, not a 1100-byte sound document"},
        {"1101 bytes",             textOfStream(longDocument),          "this text holds more than a sound document"},
        {"no bytes",               textOfStream({}),                    "this text holds 0 bytes, not a 1100-byte sound document"},
        {"a byte after the stream", textOfStreamBytes(stream),          "this text has more after the end of its sound"},
        {"unused bits set",        loose,                               "this text is damaged"},
        {"padding bits set",       textOfStreamBytes(padded),           "this text is damaged"},
        {"a document without its second curve", textOfStream(noMagic),
                                                                        "this text holds no sound document: the curve stream at byte 264 lacks its magic"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = c.problem;
        if (const size_t at = expected.find("5 + body + 1"); at != std::string::npos)
            expected.replace(at, 12, std::to_string(good.size() + 1));
        EXPECT_EQ(problemOf(c.text), expected);
    }
}

TEST(BadSoundText, TextsInLinksAndAmongSpacesAreRead)
{
    const std::string good = documentToText(defaultDocument());
    for (const std::string& text :
         {"  " + good + "\r\n", "https://example.org/play#" + good, "kalvitone.html?x=1#" + good + "\n"}) {
        SCOPED_TRACE(text.substr(0, 30));
        EXPECT_TRUE(isSoundText(text));
        EXPECT_EQ(problemOf(text), "");
    }
    EXPECT_FALSE(isSoundText("sounds/kvt1.kvt"));
}

} // namespace
} // namespace kalvitone::testing
