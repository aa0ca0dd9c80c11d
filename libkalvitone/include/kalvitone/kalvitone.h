/*
 * libkalvitone: Kalvitone's sound engine for programs of any language with a C interface.
 *
 * A kvt_sound holds one sound's complete settings (the 1100-byte sound document's content).
 * Load it from a document, change fields by name, or make one from a category; kvt_render then
 * gives the complete RIFF/WAVE file, byte for byte what kalvitone-render writes for the same
 * sound: every render starts as the program's first render after a start, so the same sound
 * always gives the same bytes, on every machine.
 *
 * Threads: separate kvt_sound objects may be used from separate threads at the same time, one
 * kvt_sound from one thread at a time (several threads may render the same sound at once as
 * long as none changes it); no function holds a lock across a render.
 *
 * Errors: a function that fails returns -1 (or NULL) and leaves its objects as they were; the
 * reason is then the text of kvt_last_error() in the same thread. No function aborts, exits or
 * lets a C++ exception out, out of memory included.
 *
 * Ownership: pointers passed in are borrowed for the call only. What the library allocates is
 * freed with its own function: kvt_sound_free for a kvt_sound, kvt_free for a rendered image.
 * Strings it returns are static and must not be freed.
 */
#ifndef KALVITONE_KALVITONE_H
#define KALVITONE_KALVITONE_H

#include <stddef.h>

/* Marks the library's functions: the only symbols the library exports (it is built with hidden
 * visibility). Default visibility on the declarations too, so that a program built with hidden
 * visibility of its own still links them from the shared library. */
#if defined(__GNUC__) || defined(__clang__)
#define KVT_API __attribute__((visibility("default")))
#else
#define KVT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header: KVT_VERSION_MAJOR, _MINOR, _PATCH and KVT_VERSION ("1.0.0").
 * kvt_version() gives the library's at run time; programs built against one 1.x header run
 * with any later 1.x library (the shared library's SONAME is libkalvitone.so.1). */
#include "kalvitone/kalvitone_version.h"
/* MAJOR * 10000 + MINOR * 100 + PATCH, for comparisons in the preprocessor. */
#define KVT_VERSION_NUMBER (KVT_VERSION_MAJOR * 10000 + KVT_VERSION_MINOR * 100 + KVT_VERSION_PATCH)

/* The size of a sound document in bytes: what kvt_sound_save writes. */
#define KVT_DOCUMENT_SIZE 1100

/* One sound's complete settings; opaque. */
typedef struct kvt_sound kvt_sound;

/* A new sound holding the default settings as the program's first render sees them (the
 * default set after the window's controls have written their fields back: volume 20157).
 * Free it with kvt_sound_free. NULL when memory runs out. */
KVT_API kvt_sound* kvt_sound_new(void);

/* A new sound with the same settings as `sound`. Free it with kvt_sound_free. NULL when
 * `sound` is NULL or memory runs out. */
KVT_API kvt_sound* kvt_sound_copy(const kvt_sound* sound);

/* Frees a sound made by kvt_sound_new or kvt_sound_copy. NULL does nothing. */
KVT_API void kvt_sound_free(kvt_sound* sound);

/* Replaces the whole of `sound` with the sound document in data[0 .. size), read as the
 * program's Load reads it (then the controls' write-back, as kalvitone-render does). A document
 * shorter than KVT_DOCUMENT_SIZE keeps the default for the fields it lacks; bytes after it are
 * ignored. Any bytes are safe to pass. 0, or -1 and `sound` unchanged when the bytes are not a
 * sound document (kvt_last_error says which part is wrong). */
KVT_API int kvt_sound_load(kvt_sound* sound, const void* data, size_t size);

/* Writes the KVT_DOCUMENT_SIZE-byte document of `sound` to out[0 .. capacity). The number of
 * bytes written, or -1 (nothing written) when capacity is smaller than KVT_DOCUMENT_SIZE. */
KVT_API int kvt_sound_save(const kvt_sound* sound, void* out, size_t capacity);

/* Sets one field by name, as kalvitone-render --set NAME=VALUE does: the value is stored, then
 * the window's controls write their fields back (so a value between two positions of a scroll
 * bar becomes the value of the nearer position: volume 20224 becomes 20157). Names are those of
 * kvt_field_name, per-harmonic fields with their element: "durationMs",
 * "harmonicVolume[3]". 0, or -1 and `sound` unchanged for an unknown name or index, or a value
 * outside -2147483648 .. 2147483647. */
KVT_API int kvt_sound_set(kvt_sound* sound, const char* name, long value);

/* Stores the field called `name` (as for kvt_sound_set) in *value. 0, or -1 and *value
 * unchanged for an unknown name. */
KVT_API int kvt_sound_get(const kvt_sound* sound, const char* name, long* value);

/* The number of field names: every setting, and each element of a per-harmonic setting. */
KVT_API size_t kvt_field_count(void);

/* Field name `index` (0 .. kvt_field_count() - 1) in the order of the settings (the order the
 * tool's --print lists them), e.g. "sampleFormat", "harmonicOn[0]"; NULL beyond the last. */
KVT_API const char* kvt_field_name(size_t index);

/* Replaces `sound` with a sound of `category` (one of kvt_category_name) made from `seed`: the
 * same category and seed give the same sound on every machine. 0, or -1 and `sound` unchanged
 * for an unknown category. */
KVT_API int kvt_sound_generate(kvt_sound* sound, const char* category, unsigned long seed);

/* Changes `sound` into a variation of itself: every control moves by at most `percent`
 * (0 .. 100) of its range, with the variation chosen by `seed` (the same sound, percent and
 * seed give the same result). 0 leaves the sound as it is. 0, or -1 and `sound` unchanged for
 * a percent above 100. */
KVT_API int kvt_sound_mutate(kvt_sound* sound, unsigned percent, unsigned long seed);

/* The number of sound categories. */
KVT_API size_t kvt_category_count(void);

/* Category `index` (0 .. kvt_category_count() - 1), e.g. "pickup"; NULL beyond the last. */
KVT_API const char* kvt_category_name(size_t index);

/* The one-line description of category `index`; NULL beyond the last. */
KVT_API const char* kvt_category_description(size_t index);

/* Renders `sound` into a complete RIFF/WAVE file image: *wave receives the image, *size its
 * length in bytes. Free the image with kvt_free. 0, or -1 with *wave and *size unchanged when
 * memory runs out. */
KVT_API int kvt_render(const kvt_sound* sound, void** wave, size_t* size);

/* How many threads the renders that start after this call may use, for the whole process:
 * 0, the default, is one per processor core, at most 8; 1 renders on the calling thread alone.
 * A long render (heavier than about three seconds of a plain tone) is cut into ranges that the
 * library's worker threads make together with the calling thread; shorter ones always stay on
 * the calling thread. The bytes of a render are the same with any number of threads. The
 * workers are started by the first render that uses them and kept until the process ends.
 * 0, or -1 for a number below 0 or above 256. */
KVT_API int kvt_set_render_threads(int threads);

/* Frees memory the library gave out (a kvt_render image). NULL does nothing. */
KVT_API void kvt_free(void* p);

/* The reason for the last failure of a call in this thread, as text (UTF-8, no newline); ""
 * when no call in this thread has failed yet. Valid until this thread's next failing call. */
KVT_API const char* kvt_last_error(void);

/* The library's version as "MAJOR.MINOR.PATCH", e.g. "1.0.0". */
KVT_API const char* kvt_version(void);

#ifdef __cplusplus
}
#endif

#endif /* KALVITONE_KALVITONE_H */
