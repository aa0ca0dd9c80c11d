/*
 * concurrent_documents: renders sound documents on 8 threads at once through the installed
 * library, knowing only its header, for the test that compares the images with the tool's.
 *
 *   concurrent_documents OUTDIR DOCUMENT...
 *
 * Every thread renders every document (each starting at another one, so that different sounds
 * render at the same moment). All 8 images of a document must be equal; the image is then
 * written to OUTDIR/NAME.wav, NAME being the document's file name without its extension.
 * Exit status 0 when all went well.
 */
#include <kalvitone/kalvitone.h>

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define THREADS 8

struct image {
    void* bytes;
    size_t size;
};

struct job {
    int thread;
    int count;
    kvt_sound** sounds;
    struct image* images; /* count images of this thread */
    int failed;
};

static void* render_all(void* argument)
{
    struct job* job = argument;
    for (int k = 0; k < job->count; ++k) {
        int i = (job->thread + k) % job->count;
        if (kvt_render(job->sounds[i], &job->images[i].bytes, &job->images[i].size) != 0) {
            fprintf(stderr, "thread %d, document %d: %s\n", job->thread, i, kvt_last_error());
            job->failed = 1;
        }
    }
    return NULL;
}

static int load(const char* path, kvt_sound* sound)
{
    unsigned char document[KVT_DOCUMENT_SIZE];
    FILE* file = fopen(path, "rb");
    if (!file) {
        perror(path);
        return -1;
    }
    size_t size = fread(document, 1, sizeof document, file);
    fclose(file);
    if (kvt_sound_load(sound, document, size) != 0) {
        fprintf(stderr, "%s: %s\n", path, kvt_last_error());
        return -1;
    }
    return 0;
}

/* OUTDIR/NAME.wav for the document at `path`. */
static void output_path(char* out, size_t capacity, const char* dir, const char* path)
{
    const char* name = strrchr(path, '/');
    name = name ? name + 1 : path;
    const char* dot = strrchr(name, '.');
    int length = dot ? (int)(dot - name) : (int)strlen(name);
    snprintf(out, capacity, "%s/%.*s.wav", dir, length, name);
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s OUTDIR DOCUMENT...\n", argv[0]);
        return 2;
    }
    const char* dir = argv[1];
    int count = argc - 2;
    kvt_sound** sounds = calloc((size_t)count, sizeof *sounds);
    struct job jobs[THREADS];
    if (!sounds)
        return 1;
    for (int i = 0; i < count; ++i) {
        sounds[i] = kvt_sound_new();
        if (!sounds[i] || load(argv[i + 2], sounds[i]) != 0)
            return 1;
    }

    pthread_t threads[THREADS];
    for (int t = 0; t < THREADS; ++t) {
        jobs[t] = (struct job) {t, count, sounds, calloc((size_t)count, sizeof(struct image)), 0};
        if (!jobs[t].images || pthread_create(&threads[t], NULL, render_all, &jobs[t]) != 0)
            return 1;
    }
    int failed = 0;
    for (int t = 0; t < THREADS; ++t) {
        pthread_join(threads[t], NULL);
        failed |= jobs[t].failed;
    }
    if (failed)
        return 1;

    for (int i = 0; i < count; ++i) {
        const struct image* first = &jobs[0].images[i];
        for (int t = 1; t < THREADS; ++t) {
            const struct image* other = &jobs[t].images[i];
            if (other->size != first->size || memcmp(other->bytes, first->bytes, first->size) != 0) {
                fprintf(stderr, "%s: thread %d rendered other bytes than thread 0\n", argv[i + 2], t);
                failed = 1;
            }
        }
        char path[4096];
        output_path(path, sizeof path, dir, argv[i + 2]);
        FILE* file = fopen(path, "wb");
        int written = file && fwrite(first->bytes, 1, first->size, file) == first->size;
        if (file && fclose(file) != 0)
            written = 0;
        if (!written) {
            perror(path);
            failed = 1;
        }
    }

    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < count; ++i)
            kvt_free(jobs[t].images[i].bytes);
        free(jobs[t].images);
    }
    for (int i = 0; i < count; ++i)
        kvt_sound_free(sounds[i]);
    free(sounds);
    return failed;
}
