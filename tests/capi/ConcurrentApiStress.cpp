// The C interface on 8 threads at once, built with ThreadSanitizer together with the library's
// own sources: every thread makes its sounds, reads the field names (their table is made on
// first use, by whichever thread comes first), sets fields, fails calls (each thread keeps its
// own error text) and renders. Afterwards every image is rendered again on this thread and
// compared. Exit status 0 when all agree; a race ends it through the sanitizer.

#include "kalvitone/kalvitone.h"

#include <cstdio>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Threads = 8;
constexpr int SoundsPerThread = 4;

struct Rendered {
    kvt_sound* sound = nullptr;
    std::vector<unsigned char> image;
};

std::vector<unsigned char> render(const kvt_sound* sound)
{
    void* wave = nullptr;
    size_t size = 0;
    if (kvt_render(sound, &wave, &size) != 0)
        return {};
    std::vector<unsigned char> bytes(static_cast<unsigned char*>(wave),
                                     static_cast<unsigned char*>(wave) + size);
    kvt_free(wave);
    return bytes;
}

} // namespace

int main()
{
    std::vector<std::vector<Rendered>> results(Threads);
    std::vector<int> failures(Threads, 0);
    {
        std::latch start(Threads);
        std::vector<std::jthread> workers;
        for (int t = 0; t < Threads; ++t) {
            workers.emplace_back([&, t] {
                start.arrive_and_wait();
                int& failed = failures[static_cast<size_t>(t)];
                failed += kvt_field_count() != 54;
                for (size_t i = 0; i < kvt_field_count(); ++i)
                    failed += kvt_field_name(i) == nullptr;
                const std::string unknown = "unknown" + std::to_string(t);
                for (int k = 0; k < SoundsPerThread; ++k) {
                    kvt_sound* sound = kvt_sound_new();
                    failed += kvt_sound_set(sound, "durationMs", 100 + 40 * (t * SoundsPerThread + k)) != 0;
                    failed += kvt_sound_set(sound, "noiseOn", (t + k) % 2) != 0;
                    failed += kvt_sound_set(sound, "echoOn", k % 2) != 0;
                    failed += kvt_sound_set(sound, "baseFrequency", 200 + 37 * t) != 0;
                    failed += kvt_sound_set(sound, unknown.c_str(), 1) != -1;
                    failed += std::strstr(kvt_last_error(), unknown.c_str()) == nullptr;
                    results[static_cast<size_t>(t)].push_back({sound, render(sound)});
                }
            });
        }
    }
    int status = 0;
    for (int t = 0; t < Threads; ++t) {
        if (failures[static_cast<size_t>(t)]) {
            std::fprintf(stderr, "thread %d: %d calls gave the wrong result\n", t,
                         failures[static_cast<size_t>(t)]);
            status = 1;
        }
        for (Rendered& r : results[static_cast<size_t>(t)]) {
            if (r.image.empty() || render(r.sound) != r.image) {
                std::fprintf(stderr, "thread %d: an image differs from the same sound rendered alone\n", t);
                status = 1;
            }
            kvt_sound_free(r.sound);
        }
    }
    return status;
}
