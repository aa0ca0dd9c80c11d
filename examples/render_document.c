/*
 * render_document: renders a Kalvitone sound document into a Wave file with libkalvitone.
 *
 *   render_document SOUND.kvt OUT.wav
 *
 * Build it against the installed library:
 *   cc render_document.c $(pkg-config --cflags --libs kalvitone) -o render_document
 */
#include <kalvitone/kalvitone.h>

#include <stdio.h>
#include <stdlib.h>

/* Reads at most `capacity` bytes of the file at `path` into `buffer`; the count, or -1. */
static long read_file(const char* path, unsigned char* buffer, size_t capacity)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return -1;
    size_t count = fread(buffer, 1, capacity, file);
    int failed = ferror(file);
    fclose(file);
    return failed ? -1 : (long)count;
}

static int write_file(const char* path, const void* data, size_t size)
{
    FILE* file = fopen(path, "wb");
    if (!file)
        return -1;
    size_t written = fwrite(data, 1, size, file);
    if (fclose(file) != 0 || written != size)
        return -1;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s SOUND.kvt OUT.wav\n", argv[0]);
        return 2;
    }

    unsigned char document[KVT_DOCUMENT_SIZE];
    long size = read_file(argv[1], document, sizeof document);
    if (size < 0) {
        perror(argv[1]);
        return 1;
    }

    kvt_sound* sound = kvt_sound_new();
    if (!sound) {
        fprintf(stderr, "%s\n", kvt_last_error());
        return 1;
    }
    if (kvt_sound_load(sound, document, (size_t)size) != 0) {
        fprintf(stderr, "%s: %s\n", argv[1], kvt_last_error());
        kvt_sound_free(sound);
        return 1;
    }

    void* wave = NULL;
    size_t wave_size = 0;
    int status = 0;
    if (kvt_render(sound, &wave, &wave_size) != 0) {
        fprintf(stderr, "%s: %s\n", argv[1], kvt_last_error());
        status = 1;
    } else if (write_file(argv[2], wave, wave_size) != 0) {
        perror(argv[2]);
        status = 1;
    }

    kvt_free(wave);
    kvt_sound_free(sound);
    return status;
}
