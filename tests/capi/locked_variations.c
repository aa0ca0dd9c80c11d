/* Locks as a C program uses them: for each seed given, a Randomize draw ("random") and then a
 * Mutate of 100 %, both with the parts named in argv[2] (comma-separated) locked, written as
 * the sound document OUT_DIR/SEED.kvt, for the test to compare with what kalvitone-render
 * --generate random --mutate 100 --lock NAMES saves.
 *
 * Usage: locked_variations OUT_DIR NAMES SEED... Exit status 0, or 1 with a message. */

#include <kalvitone/kalvitone.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int fail(const char* what)
{
    fprintf(stderr, "locked_variations: %s: %s\n", what, kvt_last_error());
    return 1;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: locked_variations OUT_DIR NAMES SEED...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        kvt_sound* sound = kvt_sound_new();
        if (!sound)
            return fail("kvt_sound_new");
        char names[512];
        snprintf(names, sizeof names, "%s", argv[2]);
        for (char* name = strtok(names, ","); name; name = strtok(NULL, ",")) {
            if (kvt_sound_lock(sound, name, 1) != 0 || kvt_sound_is_locked(sound, name) != 1)
                return fail(name);
        }
        const uint64_t seed = strtoull(argv[i], NULL, 10);
        if (kvt_sound_generate(sound, "random", seed) != 0 || kvt_sound_mutate(sound, 100, seed) != 0)
            return fail("a variation");
        unsigned char document[KVT_DOCUMENT_SIZE];
        if (kvt_sound_save(sound, document, sizeof document) != (int)sizeof document)
            return fail("kvt_sound_save");
        char path[4096];
        snprintf(path, sizeof path, "%s/%s.kvt", argv[1], argv[i]);
        FILE* out = fopen(path, "wb");
        if (!out || fwrite(document, 1, sizeof document, out) != sizeof document || fclose(out) != 0) {
            fprintf(stderr, "locked_variations: cannot write %s\n", path);
            return 1;
        }
        kvt_sound_free(sound);
    }
    return 0;
}
