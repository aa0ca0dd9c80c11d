/*
 * game_sounds: what a game does with libkalvitone at load time, through the installed header
 * alone: starter sounds by name rendered into its own buffers as 16-bit and float samples, a
 * table file into a curve, and the error codes of the calls that fail.
 *
 *   game_sounds OUT_FOLDER TABLE.tbl NAME...
 *
 * Writes OUT_FOLDER/NAME.s16 and NAME.f32 (the samples, native byte order) for every NAME, and
 * OUT_FOLDER/NAME-table.s16 for the sound with TABLE.tbl as its envelope. Exits 1 with a line on
 * standard error for the first call that does not do what the header says.
 */
#include <kalvitone/kalvitone.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failed(const char* what)
{
    fprintf(stderr, "%s: %s (%s)\n", what, kvt_last_error(), kvt_error_text(kvt_last_error_code()));
    return 1;
}

static int write_file(const char* folder, const char* name, const char* suffix, const void* data, size_t size)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s%s", folder, name, suffix);
    FILE* file = fopen(path, "wb");
    if (!file) {
        perror(path);
        return 1;
    }
    size_t written = fwrite(data, 1, size, file);
    if (fclose(file) != 0 || written != size) {
        perror(path);
        return 1;
    }
    return 0;
}

/* Renders `sound` as both sample types into OUT/NAME.s16 and (unless suffix is given) .f32. */
static int render_samples(const kvt_sound* sound, const char* folder, const char* name, const char* suffix)
{
    uint64_t frames = 0;
    int32_t rate = 0, channels = 0;
    if (kvt_render_format(sound, &frames, &rate, &channels) != 0)
        return failed("kvt_render_format");
    if (rate != 11025 && rate != 22050 && rate != 44100) {
        fprintf(stderr, "%s: rate %d\n", name, (int)rate);
        return 1;
    }
    size_t count = (size_t)frames * (size_t)channels;
    int16_t* words = malloc(count * sizeof *words + 1);
    float* floats = malloc(count * sizeof *floats + 1);
    int status = 0;
    if (!words || !floats) {
        fprintf(stderr, "out of memory\n");
        status = 1;
    } else if (kvt_render_int16(sound, words, (size_t)frames) != 0) {
        status = failed("kvt_render_int16");
    } else if (kvt_render_float(sound, floats, (size_t)frames) != 0) {
        status = failed("kvt_render_float");
    } else if (frames > 0 && (kvt_render_int16(sound, words, (size_t)frames - 1) != -1 ||
                              kvt_last_error_code() != KVT_ERROR_BUFFER_TOO_SMALL)) {
        fprintf(stderr, "%s: a buffer one frame short was not refused\n", name);
        status = 1;
    } else if (suffix) {
        status = write_file(folder, name, suffix, words, count * sizeof *words);
    } else {
        status = write_file(folder, name, ".s16", words, count * sizeof *words) ||
                 write_file(folder, name, ".f32", floats, count * sizeof *floats);
    }
    free(words);
    free(floats);
    return status;
}

static int read_table(const char* path, unsigned char* buffer, size_t capacity, size_t* size)
{
    FILE* file = fopen(path, "rb");
    if (!file) {
        perror(path);
        return 1;
    }
    *size = fread(buffer, 1, capacity, file);
    fclose(file);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s OUT_FOLDER TABLE.tbl NAME...\n", argv[0]);
        return 2;
    }
    unsigned char table[264];
    size_t table_size = 0;
    if (read_table(argv[2], table, sizeof table, &table_size) != 0)
        return 1;

    /* Every field has a description; every starter sound a name. */
    for (size_t k = 0; k < kvt_field_count(); ++k) {
        const kvt_field* field = kvt_field_info(k);
        if (!field || strcmp(field->name, kvt_field_name(k)) != 0 || field->minimum > field->maximum)
            return failed("kvt_field_info");
    }
    for (size_t k = 0; k < kvt_starter_sound_count(); ++k)
        if (!kvt_starter_sound_name(k) || !kvt_starter_sound_category(k))
            return failed("kvt_starter_sound_name");

    kvt_sound* sound = kvt_sound_new();
    if (!sound)
        return failed("kvt_sound_new");
    int status = 0;
    if (kvt_sound_load_starter(sound, "no-such-sound") != -1 ||
        kvt_last_error_code() != KVT_ERROR_UNKNOWN_NAME) {
        fprintf(stderr, "an unknown starter sound was not refused as unknown\n");
        status = 1;
    }
    if (kvt_sound_load_table(sound, KVT_CURVE_ENVELOPE, table, 100) != -1 ||
        kvt_last_error_code() != KVT_ERROR_NOT_A_TABLE) {
        fprintf(stderr, "a cut table file was not refused\n");
        status = 1;
    }
    for (int k = 3; status == 0 && k < argc; ++k) {
        if (kvt_sound_load_starter(sound, argv[k]) != 0)
            status = failed(argv[k]);
        else
            status = render_samples(sound, argv[1], argv[k], NULL);
        if (status == 0 && kvt_sound_load_table(sound, KVT_CURVE_ENVELOPE, table, table_size) != 0)
            status = failed(argv[2]);
        else if (status == 0)
            status = render_samples(sound, argv[1], argv[k], "-table.s16");
    }
    kvt_sound_free(sound);
    return status;
}
