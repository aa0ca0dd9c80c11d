// A sound as text: its sound text and its JSON document, each way.

#include "Boundary.h"
#include "SoundHandle.h"

#include "exchange/SoundJson.h"
#include "exchange/SoundText.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace kalvitone::capi {

namespace {

// A NUL-terminated copy from malloc, so that kvt_free is free() whatever allocator the
// caller's program uses.
char* mallocCopy(const std::string& text)
{
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Gives out `make(set)` of the handle as a string of its own in *into.
template <class Make>
int giveText(const kvt_sound* sound, char** into, const char* name, Make make)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        if (!into)
            failNull(name);
        *into = mallocCopy(make(set));
        return 0;
    });
}

// Replaces the handle's set with what the NUL-terminated `text` holds, read by `read`.
template <class Read>
int takeText(kvt_sound* sound, const char* text, const char* name, Read read)
{
    return guarded(-1, [&] {
        SoundParameters& target = setOf(sound);
        if (!text)
            failNull(name);
        loadInto(target, [&](SoundParameters& into) { return read(text, into); });
        return 0;
    });
}

} // namespace

} // namespace kalvitone::capi

using namespace kalvitone;
using namespace kalvitone::capi;

extern "C" {

int kvt_sound_to_text(const kvt_sound* sound, char** text)
{
    return giveText(sound, text, "text", [](const SoundParameters& set) { return soundToText(set); });
}

int kvt_sound_from_text(kvt_sound* sound, const char* text)
{
    return takeText(sound, text, "text", readSoundText);
}

int kvt_sound_to_json(const kvt_sound* sound, char** json)
{
    return giveText(sound, json, "json", [](const SoundParameters& set) { return soundToJson(set); });
}

int kvt_sound_from_json(kvt_sound* sound, const char* json)
{
    return takeText(sound, json, "json", readSoundJson);
}

} // extern "C"
