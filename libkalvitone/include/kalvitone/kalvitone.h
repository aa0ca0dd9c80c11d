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
 * Not for a real-time audio callback: a render allocates memory for the sound and may start
 * the library's worker threads and wait for them, so its time is not bounded. Render ahead (at
 * load time, or on a thread of your own) and play the samples from your callback.
 *
 * Errors: a function that fails returns -1 (or NULL) and leaves its objects as they were; the
 * reason is then kvt_last_error_code() (one of the kvt_error values below, for a program to
 * switch on) and kvt_last_error() (a sentence for a person) in the same thread. No function
 * aborts, exits or lets a C++ exception out, out of memory included.
 *
 * NULL: a NULL kvt_sound, name or buffer is refused with KVT_ERROR_NULL_ARGUMENT (the call
 * returns -1 or NULL and changes nothing), except where a function says what NULL does
 * (kvt_sound_free(NULL) and kvt_free(NULL) do nothing, kvt_render_format takes NULL for a value
 * it is not asked to give).
 *
 * Ownership: pointers passed in are borrowed for the call only. What the library allocates is
 * freed with its own function: kvt_sound_free for a kvt_sound, kvt_free for a rendered image
 * and for a sound's text or JSON document. Strings and field descriptions it returns are
 * static: they stay valid until the library is unloaded and must not be freed.
 *
 * Values outside the controls' ranges: kvt_sound_set and kvt_sound_load take any 32-bit value,
 * as a document may carry one. A field behind a scroll bar is then written back from the
 * position its bar shows for it (durationMs 50 becomes 100, the bar's end), so it is always
 * within its kvt_field range. The switches, the choices and "reserved" keep what they are
 * given, and a render reads them as follows: a switch is on when it is not 0 (mono too: one
 * channel); sampleFormat 1 or more is 16 bits, 0 or less 8 bits; sampleRateIndex below 0
 * renders at 11025 per second, above 2 at 44100; a frequencyScale outside 0..2 counts as
 * "x100"; reserved is read by nothing. kvt_sound_get gives such values back as they were
 * stored.
 */
#ifndef KALVITONE_KALVITONE_H
#define KALVITONE_KALVITONE_H

#include <stddef.h>
#include <stdint.h>

/* KVT_API marks the library's functions, the only symbols it exports. With GCC and clang it
 * gives them default visibility (the library is built with hidden visibility, and a program
 * built with hidden visibility of its own still links them from the shared library). In a
 * Windows DLL build the library is compiled with KVT_BUILDING_LIBRARY (dllexport); a program
 * that links the DLL gets dllimport, and one that links the static library defines KVT_STATIC
 * (the static pkg-config and CMake targets do). */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(KVT_BUILDING_LIBRARY)
#define KVT_API __declspec(dllexport)
#elif defined(KVT_STATIC)
#define KVT_API
#else
#define KVT_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define KVT_API __attribute__((visibility("default")))
#else
#define KVT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header: KVT_VERSION_MAJOR, _MINOR, _PATCH and KVT_VERSION ("1.1.0").
 * kvt_version() gives the library's at run time; programs built against one 1.x header run
 * with any later 1.x library (the shared library's SONAME is libkalvitone.so.1). */
#include "kalvitone/kalvitone_version.h"
/* MAJOR * 10000 + MINOR * 100 + PATCH, for comparisons in the preprocessor. */
#define KVT_VERSION_NUMBER (KVT_VERSION_MAJOR * 10000 + KVT_VERSION_MINOR * 100 + KVT_VERSION_PATCH)

/* The size of a sound document in bytes: what kvt_sound_save writes. */
#define KVT_DOCUMENT_SIZE 1100

/* Why a call failed: kvt_last_error_code(). The values are fixed: a value keeps its meaning in
 * every later version, and new values are only added (a program should treat a value it does
 * not know like KVT_ERROR_INTERNAL). */
typedef enum kvt_error {
    KVT_OK = 0,                     /* no call of this thread has failed yet */
    KVT_ERROR_NULL_ARGUMENT = 1,    /* a pointer that must not be NULL was NULL */
    KVT_ERROR_OUT_OF_MEMORY = 2,    /* memory ran out; nothing was changed */
    KVT_ERROR_NOT_A_DOCUMENT = 3,   /* the bytes are not a sound document */
    KVT_ERROR_NOT_A_TABLE = 4,      /* the bytes are not a table file (one curve) */
    KVT_ERROR_UNKNOWN_NAME = 5,     /* no field, category or starter sound or curve has that name */
    KVT_ERROR_OUT_OF_RANGE = 6,     /* a number or index beyond what the call takes */
    KVT_ERROR_BUFFER_TOO_SMALL = 7, /* the caller's buffer cannot hold the result */
    KVT_ERROR_INTERNAL = 8          /* a failure inside the library that none of the above names */
} kvt_error;

/* The kvt_error value of the last failure of a call in this thread; KVT_OK when no call in this
 * thread has failed yet. Like kvt_last_error, it stays until this thread's next failing call,
 * so read it right after a call has returned -1 or NULL. */
KVT_API int kvt_last_error_code(void);

/* The reason for the last failure of a call in this thread, as text (UTF-8, no newline), with
 * the detail the code lacks ("unknown setting 'loudness'"); "" when no call in this thread has
 * failed yet. Valid until this thread's next failing call. */
KVT_API const char* kvt_last_error(void);

/* A short fixed text for an error code, e.g. "out of memory" for KVT_ERROR_OUT_OF_MEMORY;
 * "unknown error code" for a value that is no kvt_error. Never NULL. */
KVT_API const char* kvt_error_text(int code);

/* One sound's complete settings; opaque. */
typedef struct kvt_sound kvt_sound;

/* A new sound holding the default settings as the program's first render sees them (the
 * default set after the window's controls have written their fields back: volume 20157).
 * Free it with kvt_sound_free. NULL when memory runs out. */
KVT_API kvt_sound* kvt_sound_new(void);

/* A new sound with the same settings as `sound`. Free it with
 * kvt_sound_free. NULL when `sound` is NULL or memory runs out. */
KVT_API kvt_sound* kvt_sound_copy(const kvt_sound* sound);

/* Frees a sound made by kvt_sound_new or kvt_sound_copy. NULL does nothing. */
KVT_API void kvt_sound_free(kvt_sound* sound);

/* Replaces the whole of `sound` with the sound document in data[0 .. size), read as the
 * program's Load reads it (then the controls' write-back, as kalvitone-render does). A document
 * shorter than KVT_DOCUMENT_SIZE keeps the default for the fields it lacks; bytes after it are
 * ignored. Any bytes are safe to pass; data may be NULL when size is 0. 0, or -1 and `sound`
 * unchanged when the bytes are not a sound document (KVT_ERROR_NOT_A_DOCUMENT; kvt_last_error
 * says which part is wrong). */
KVT_API int kvt_sound_load(kvt_sound* sound, const void* data, size_t size);

/* Writes the KVT_DOCUMENT_SIZE-byte document of `sound` to out[0 .. capacity). The number of
 * bytes written, or -1 (nothing written) when capacity is smaller than KVT_DOCUMENT_SIZE
 * (KVT_ERROR_BUFFER_TOO_SMALL). */
KVT_API int kvt_sound_save(const kvt_sound* sound, void* out, size_t capacity);

/* The sound text of `sound`: "kvt1:" and the compressed document in URL-safe base64, one line
 * of ASCII (at most about 1500 characters; the starter sounds' are 453 to 936), NUL-terminated,
 * the same text every time for the same sound. *text receives it; free it with kvt_free.
 * 0, or -1 with *text unchanged when memory runs out (KVT_ERROR_OUT_OF_MEMORY). */
KVT_API int kvt_sound_to_text(const kvt_sound* sound, char** text);

/* Replaces the whole of `sound` with the sound in `text` (NUL-terminated): a sound text, or a
 * link that ends in "#kvt1:..."; spaces and line ends around it are ignored. The text is read
 * strictly and its document as kvt_sound_load reads one. 0, or -1 and `sound` unchanged when
 * the text is cut short, damaged or not a sound text (KVT_ERROR_NOT_A_DOCUMENT; kvt_last_error
 * gives the sentence, e.g. "this text is cut short"). */
KVT_API int kvt_sound_from_text(kvt_sound* sound, const char* text);

/* The JSON document of `sound` (UTF-8, NUL-terminated), as kalvitone-render --print writes it:
 * "format": "kalvitone-sound", "version": 1, the three curves with 64 integers each and every
 * setting by the names of kvt_field_name. *json receives it; free it with kvt_free. 0, or -1
 * with *json unchanged when memory runs out (KVT_ERROR_OUT_OF_MEMORY). */
KVT_API int kvt_sound_to_json(const kvt_sound* sound, char** json);

/* Replaces the whole of `sound` with the sound the JSON document `json` (NUL-terminated)
 * describes, read as kvt_sound_load reads a document. Every key must be there once, with its
 * type and an integer value within 32 bits, and no other key may be. 0, or -1 and `sound`
 * unchanged otherwise (KVT_ERROR_NOT_A_DOCUMENT; kvt_last_error names the key, e.g.
 * `the key "durationMs" is missing`). */
KVT_API int kvt_sound_from_json(kvt_sound* sound, const char* json);

/* Sets one field by name, as kalvitone-render --set NAME=VALUE does: the value is stored, then
 * the window's controls write their fields back (so a value between two positions of a scroll
 * bar becomes the value of the position the bar shows: volume 20224 becomes 20157). Names are
 * those of kvt_field_name, per-harmonic fields with their element: "durationMs",
 * "harmonicVolume[3]".
 * 0, or -1 and `sound` unchanged for an unknown name or index (KVT_ERROR_UNKNOWN_NAME) or a
 * value outside -2147483648 .. 2147483647 (KVT_ERROR_OUT_OF_RANGE). See the top of this header
 * for what values outside a field's range do. */
KVT_API int kvt_sound_set(kvt_sound* sound, const char* name, int64_t value);

/* Stores the field called `name` (as for kvt_sound_set) in *value. 0, or -1 and *value
 * unchanged for an unknown name. */
KVT_API int kvt_sound_get(const kvt_sound* sound, const char* name, int64_t* value);

/* The number of field names: every setting, and each element of a per-harmonic setting. */
KVT_API size_t kvt_field_count(void);

/* Field name `index` (0 .. kvt_field_count() - 1) in the order of the settings (the order the
 * tool's --print lists them), e.g. "sampleFormat", "harmonicOn[0]"; NULL beyond the last
 * (KVT_ERROR_OUT_OF_RANGE). */
KVT_API const char* kvt_field_name(size_t index);

/* The description of one field: what a program needs to offer it to a person without the
 * program's window (a slider's range, its default, what to call it). The library owns it
 * (static, never freed); later versions only add members at the end, so a program reads the
 * members it knows. */
typedef struct kvt_field {
    const char* name; /* as kvt_field_name: "harmonicVolume[3]" */
    /* The name of the window's control that sets the field, as a screen reader speaks it
     * ("Echo delay", "Harmonic 4 level"; for mono "Stereo", the box that is ticked when mono is
     * 0); "Reserved" for the one field without a control. */
    const char* label;
    /* The unit of the value: "ms", "Hz", "degrees", "%", "level" (on the 32768 scale:
     * 32768 = 1.0; the controls stop at 32512), or "" for a switch, a choice or a plain number. */
    const char* unit;
    /* The kind of that control, KVT_CONTROL_SCROLL_BAR, _CHECK_BOX or _CHOICE, and its index
     * for the kvt_control_ functions; -1 and -1 for the field without a control. */
    int32_t control_kind;
    int32_t control;
    int32_t minimum;       /* the lowest value the control produces */
    int32_t maximum;       /* the highest; for baseFrequency over all three scales (see below) */
    int32_t default_value; /* the value in kvt_sound_new's sound */
} kvt_field;
/* A scroll bar's field takes only the values of its positions: kvt_sound_set moves any other
 * onto the position the window's bar shows for it (the position at or below the value for the
 * bars over whole steps: durationMs 1234 becomes 1230; beyond an end, that end).
 * baseFrequency's bar covers another range for each frequencyScale: 0 .. 100 Hz at "x10",
 * 0 .. 1000 at "x100" (the default), 10 .. 20000 in steps of 10 at "x1000"; its kvt_field
 * gives 0 .. 20000. A check box's field is 0 or 1, a choice's 0 .. the number of its buttons
 * less 1. */

/* The description of field `index` (0 .. kvt_field_count() - 1, in kvt_field_name's order);
 * NULL beyond the last (KVT_ERROR_OUT_OF_RANGE). */
KVT_API const kvt_field* kvt_field_info(size_t index);

/* Replaces `sound` with a sound of `category` (one of kvt_category_name) made from `seed`: the
 * same category and seed give the same sound on every machine (the seed of kalvitone-render
 * --generate CATEGORY --seed SEED). The parts locked with kvt_sound_lock keep their values.
 * 0, or -1 and `sound` unchanged for an unknown category. */
KVT_API int kvt_sound_generate(kvt_sound* sound, const char* category, uint64_t seed);

/* Changes `sound` into a variation of itself, with the variation chosen by `seed` (the same
 * sound, percent, seed and locks give the same result): every setting that is a size (duration,
 * frequency, levels, rates) moves by at most `percent` (0 .. 100) of its own value, the
 * frequency, the FM bounds and the FM curve by a quarter of that each, the curves by that share
 * of their own span; the harmonics' multipliers and the switches change only from 25 %. The
 * parts locked with kvt_sound_lock stay as they are. 0 leaves the sound as it is. 0, or -1 and
 * `sound` unchanged for a percent above 100 (KVT_ERROR_OUT_OF_RANGE). */
KVT_API int kvt_sound_mutate(kvt_sound* sound, uint32_t percent, uint64_t seed);

/* The starter sounds that come with Kalvitone, built into the library: what kalvitone-render
 * --list-sounds lists and --sound NAME starts from, without their files. Sound `index`
 * (0 .. kvt_starter_sound_count() - 1, sorted by name): its name ("coin-bright"), its category
 * ("pickup") and a sentence of what it is; NULL beyond the last (KVT_ERROR_OUT_OF_RANGE). */
KVT_API size_t kvt_starter_sound_count(void);
KVT_API const char* kvt_starter_sound_name(size_t index);
KVT_API const char* kvt_starter_sound_category(size_t index);
KVT_API const char* kvt_starter_sound_description(size_t index);

/* Replaces `sound` with the starter sound called `name`, as kvt_sound_load its document. 0, or
 * -1 and `sound` unchanged for a name that is none of them (KVT_ERROR_UNKNOWN_NAME). */
KVT_API int kvt_sound_load_starter(kvt_sound* sound, const char* name);

/* Replaces curve `curve` of `sound` with the table file in data[0 .. size), as kalvitone-render
 * --wave, --envelope and --fm read one: a .tbl file as the curve editor saves it (one 264-byte
 * curve stream), or a sound document, whose first curve stream is taken. Points a table of the
 * other kind wrote are converted to this curve's kind; bytes after the stream are ignored. 0, or -1 and `sound`
 * unchanged for a curve other than the three (KVT_ERROR_OUT_OF_RANGE) or bytes that are no
 * table file (KVT_ERROR_NOT_A_TABLE; kvt_last_error says what is wrong). */
KVT_API int kvt_sound_load_table(kvt_sound* sound, int curve, const void* data, size_t size);

/* Locks (`on` non-zero) or unlocks a part of `sound` against kvt_sound_generate and
 * kvt_sound_mutate: a field by its name without a harmonic's index ("durationMs";
 * "harmonicVolume" for all eight harmonics) or one of the curves "wave", "envelope" and "fm".
 * Locks belong to the handle, not to the sound document: reading or writing a document leaves
 * them as they are, a new sound has none and kvt_sound_copy copies them.
 * 0, or -1 for an unknown name (KVT_ERROR_UNKNOWN_NAME; the message lists the names). */
KVT_API int kvt_sound_lock(kvt_sound* sound, const char* name, int on);

/* 1 when the part called `name` (as kvt_sound_lock takes it) is locked, 0 when not, -1 for an
 * unknown name (KVT_ERROR_UNKNOWN_NAME). */
KVT_API int kvt_sound_is_locked(const kvt_sound* sound, const char* name);

/* The number of sound categories. */
KVT_API size_t kvt_category_count(void);

/* Category `index` (0 .. kvt_category_count() - 1), e.g. "pickup"; NULL beyond the last. */
KVT_API const char* kvt_category_name(size_t index);

/* The one-line description of category `index`; NULL beyond the last. */
KVT_API const char* kvt_category_description(size_t index);

/* The window's controls, for programs that build an editor of their own (the web page is one):
 * every scroll bar, check box and radio group of the program's window that sets a field, in
 * the window's reading order, with the name a screen reader speaks for it there ("Base
 * frequency", "Harmonic 3 level", "Stereo") and the title of the group it sits in ("Base
 * Waveform"; "" for Loop, which sits beside Play). A control has a position: a scroll bar's
 * within its range, 0 or 1 for a check box (ticked), the chosen button of a radio group.
 * Setting a position changes the sound exactly as the window's control does: the bar's field
 * is written from the position, a frequency scale converts the frequency as its buttons do. */
#define KVT_CONTROL_SCROLL_BAR 0
#define KVT_CONTROL_CHECK_BOX 1
#define KVT_CONTROL_CHOICE 2

/* The number of controls. */
KVT_API size_t kvt_control_count(void);

/* The kind of control `control` (KVT_CONTROL_...), or -1 beyond the last. */
KVT_API int kvt_control_kind(size_t control);

/* The spoken name, the group's title, and the field the control sets (a name of
 * kvt_field_name: "baseFrequency", "harmonicOn[2]"); NULL beyond the last. */
KVT_API const char* kvt_control_name(size_t control);
KVT_API const char* kvt_control_group(size_t control);
KVT_API const char* kvt_control_field(size_t control);

/* The positions of `control`: *minimum .. *maximum, and the steps of an arrow key and of Page
 * Up or Page Down on a scroll bar (1 for the others). Any pointer may be NULL. 0, or -1 beyond
 * the last control. */
KVT_API int kvt_control_range(size_t control, int* minimum, int* maximum, int* line_step, int* page_step);

/* The caption of button `choice` of a radio group ("8 Bit", "44 kHz", "x100"); NULL for a
 * control that is no radio group or a choice beyond its last. */
KVT_API const char* kvt_control_choice(size_t control, size_t choice);

/* The position of `control` for `sound` in *position. 0, or -1 beyond the last control. */
KVT_API int kvt_sound_control(const kvt_sound* sound, size_t control, int* position);

/* Moves `control` of `sound` to `position`, as the window's control does. 0, or -1 and `sound`
 * unchanged beyond the last control or for a position outside its range. */
KVT_API int kvt_sound_set_control(kvt_sound* sound, size_t control, int position);

/* The text the window shows beside a scroll bar for `sound` ("480 Hz", "0.750 Sec", "-45°",
 * "1/5"; UTF-8), and "" for the other controls, written to out[0 .. capacity) with its closing
 * NUL, cut to fit. The text's length in bytes (without the NUL; more than capacity - 1 when it
 * was cut), or -1 beyond the last control. out may be NULL when capacity is 0. */
KVT_API int kvt_sound_control_text(const kvt_sound* sound, size_t control, char* out, size_t capacity);

/* The three curves of a sound, as the window's curve editor edits them: 64 points each. The
 * base waveform is periodic and signed (points -32752 .. 32752 as the mouse draws them), the
 * envelope and the FM curve are open and unipolar (0 .. 32752); a document may hold any int32. */
#define KVT_CURVE_WAVE 0
#define KVT_CURVE_ENVELOPE 1
#define KVT_CURVE_FM 2
#define KVT_CURVE_POINTS 64

/* The spoken name of a curve ("Base waveform curve", "Envelope curve", "FM curve") and what it
 * shows; NULL for a curve other than the three. */
KVT_API const char* kvt_curve_name(int curve);
KVT_API const char* kvt_curve_description(int curve);

/* Whether the curve is periodic (1: it repeats, the waveform) and signed (1: around 0); 0, or
 * -1 for a curve other than the three. Either pointer may be NULL. */
KVT_API int kvt_curve_kind(int curve, int* periodic, int* is_signed);

/* The points of a curve of `sound` into points[0 .. 63], or from points[0 .. 63] into it. 0, or
 * -1 (nothing changed) for a curve other than the three. */
KVT_API int kvt_sound_curve(const kvt_sound* sound, int curve, int32_t* points);
KVT_API int kvt_sound_set_curve(kvt_sound* sound, int curve, const int32_t* points);

/* The curve editor's drag: the editor shows `handles` handles (8, 16, 32 or 64); handle
 * `handle` stands on point kvt_curve_handle_point, and a drag sets that point to `value` and
 * redraws the points between it and its neighbouring handles on straight lines, exactly as the
 * window's editor does. kvt_curve_drag_value stores in *value the value the editor takes for
 * row `row` (0 at the top) of a plot `height` rows high, so that another front end's drag at
 * its own size maps as the window's does. The point, or 0; -1 (nothing changed) for a curve
 * other than the three, a handle count other than those four or a handle beyond the last. */
KVT_API int kvt_curve_handle_point(int curve, int handles, int handle);
KVT_API int kvt_sound_drag_curve(kvt_sound* sound, int curve, int handles, int handle, int32_t value);
KVT_API int kvt_curve_drag_value(int curve, int height, int row, int32_t* value);

/* The preset shapes of the preset window, in its order: kvt_curve_preset_name gives the
 * caption for the curve's kind ("Triangle" for the waveform, "Ramp Up" for the others; NULL
 * beyond the last). kvt_sound_apply_preset replaces the curve by the shape: the sine shapes
 * draw `multiplier` periods (1 .. 16), "Random" draws from `seed` (the same seed, the same
 * curve). 0, or -1 and `sound` unchanged for a curve other than the three, a preset beyond the
 * last or a multiplier outside 1 .. 16. */
KVT_API size_t kvt_curve_preset_count(void);
KVT_API const char* kvt_curve_preset_name(int curve, size_t preset);
KVT_API int kvt_sound_apply_preset(kvt_sound* sound, int curve, size_t preset, int multiplier, uint64_t seed);

/* The editor's Smooth (one pass of a three-point average, around the end on the waveform) and
 * Normalize (stretched to the full range; a flat curve stays). 0, or -1 for a curve other than
 * the three. */
KVT_API int kvt_sound_smooth_curve(kvt_sound* sound, int curve);
KVT_API int kvt_sound_normalize_curve(kvt_sound* sound, int curve);

/* Renders `sound` into a complete RIFF/WAVE file image: *wave receives the image, *size its
 * length in bytes. Free the image with kvt_free. 0, or -1 with *wave and *size unchanged when
 * memory runs out. Not for a real-time thread (see the top of this header). */
KVT_API int kvt_render(const kvt_sound* sound, void** wave, size_t* size);

/* The samples of a render, for a program that plays them itself (a game's mixer, say) rather
 * than reading a Wave file. kvt_render_format says before any render what a render of `sound`
 * gives: *frames frames of *channels interleaved samples (1 or 2; in a frame of two the left
 * sample first) at *rate frames per second (11025, 22050 or 44100). Any pointer may be NULL.
 * 0, or -1 for a NULL sound. */
KVT_API int kvt_render_format(const kvt_sound* sound, uint64_t* frames, int32_t* rate, int32_t* channels);

/* Render `sound` into the caller's buffer of `frames` frames (frames * channels samples, as
 * kvt_render_format gives them): the samples of kvt_render's Wave image, exactly, in another
 * type. 16-bit sounds give their samples as they are (kvt_render_int16) or divided by 32768
 * (kvt_render_float, -1.0 .. 0.99997); 8-bit sounds, whose Wave samples are unsigned bytes
 * around 128, give (byte - 128) * 256 (-32768 .. 32512) or (byte - 128) / 128.0. 0, or -1 with
 * nothing written when the buffer holds fewer frames than the sound has
 * (KVT_ERROR_BUFFER_TOO_SMALL) or memory runs out. Not for a real-time thread. */
KVT_API int kvt_render_int16(const kvt_sound* sound, int16_t* samples, size_t frames);
KVT_API int kvt_render_float(const kvt_sound* sound, float* samples, size_t frames);

/* What kvt_render_with does to a finished sound before it makes the Wave file, in this order:
 * resample it, cut its quiet ends, bring it to a level with one gain, and round it to the
 * sample format (nearest value, halves away from zero, no dither), so the same sound and
 * options give the same bytes every time. kvt_render_options_init turns every step off and sets
 * `size`; then turn on the steps you want. A later library may add fields at the end: it reads
 * only the `size` bytes a program was built with, and takes the fields beyond as off.
 *
 * Levels (docs/levels.md): with use_loudness the sound is scaled to an integrated loudness of
 * loudness_lufs (e.g. -16, -18, -23), held back so that its true peak stays at or under
 * true_peak_dbtp (the ceiling, -1.0 dBTP unless use_true_peak is set) and, with use_peak, its
 * sample peak at or under peak_dbfs. Without use_loudness, use_true_peak or use_peak brings that
 * peak to its level. Levels lie from -60 to 0; a silent sound is left as it is. */
typedef struct kvt_render_options {
    /* sizeof(kvt_render_options), set by kvt_render_options_init */
    size_t size;
    /* 1: bring the sound to loudness_lufs (LUFS) */
    int use_loudness;
    double loudness_lufs;
    /* 1: true_peak_dbtp (dBTP) is the ceiling, or alone the target */
    int use_true_peak;
    double true_peak_dbtp;
    /* 1: peak_dbfs (dBFS) is the sample-peak ceiling, or alone the target */
    int use_peak;
    double peak_dbfs;
    /* 1: cut the leading and trailing frames below trim_dbfs (-120 to below 0; -60 is usual)
     * and fade the new ends as the engine fades, so the sound still starts and ends at 0 */
    int use_trim;
    double trim_dbfs;
    /* 0: the sound's own rate; 8000 to 192000: resampled to it */
    int32_t rate;
    /* 0: the sound's own samples (8 or 16 bits); 8, 16, 24, or 32 for 32-bit float samples */
    int32_t bits;
} kvt_render_options;

/* Sets `size` and turns every step off (`options` NULL: does nothing). */
KVT_API void kvt_render_options_init(kvt_render_options* options);

/* Renders `sound` as kvt_render does and makes the Wave file of the result under `options`
 * (NULL: none, the same bytes as kvt_render): *wave receives it, *size its length; free it with
 * kvt_free. A 32-bit float file has a 58-byte header (format 3 with a "fact" chunk), the others
 * the 44-byte header of kvt_render. 0, or -1 with *wave and *size unchanged: an option out of
 * its range or a `size` this library cannot read (KVT_ERROR_OUT_OF_RANGE, with a sentence that
 * names the field), memory running out. */
KVT_API int kvt_render_with(const kvt_sound* sound, const kvt_render_options* options, void** wave,
                            size_t* size);

/* How loud a sound is, as kvt_sound_measure gives it. Levels are on the full scale (0 dBFS);
 * the levels of silence are -INFINITY. */
typedef struct kvt_levels {
    /* set by the caller to sizeof(kvt_levels); the library fills the fields that fit in it */
    size_t size;
    /* integrated loudness with the gating of ITU-R BS.1770 (LUFS); a sound shorter than 400 ms
     * is measured followed by silence */
    double integrated_lufs;
    double true_peak_dbtp; /* the peak between the samples (dBTP) */
    double sample_peak_dbfs;
    double duration_ms;
    double leading_quiet_ms;  /* before the first frame at or above quiet_dbfs */
    double trailing_quiet_ms; /* after the last such frame (a sound with none is all leading) */
    double quiet_dbfs;        /* the threshold of the two above: -60 */
} kvt_levels;

/* Measures `sound` as kvt_render_with would make it under `options` (NULL: as kvt_render makes
 * it) into *levels. 0, or -1 with *levels unchanged for the failures of kvt_render_with or a
 * levels->size smaller than a size_t (KVT_ERROR_OUT_OF_RANGE). */
KVT_API int kvt_sound_measure(const kvt_sound* sound, const kvt_render_options* options, kvt_levels* levels);

/* How many threads the renders that start after this call may use. This is a setting of the
 * whole process, not of a sound: it applies to every kvt_sound and every calling thread alike.
 * 0, the default, is one per processor core, at most 8; 1 renders on the calling thread alone.
 * A long render (heavier than about three seconds of a plain tone) is cut into ranges that the
 * library's worker threads make together with the calling thread; shorter ones always stay on
 * the calling thread. The bytes of a render are the same with any number of threads. The
 * workers are started by the first render that uses them and kept until the process ends.
 * 0, or -1 for a number below 0 or above 256 (KVT_ERROR_OUT_OF_RANGE). */
KVT_API int kvt_set_render_threads(int32_t threads);

/* Frees memory the library gave out (a kvt_render image, a text or JSON document). NULL does
 * nothing. */
KVT_API void kvt_free(void* p);

/* The library's version as "MAJOR.MINOR.PATCH", e.g. "1.1.0". */
KVT_API const char* kvt_version(void);

#ifdef __cplusplus
}
#endif

#endif /* KALVITONE_KALVITONE_H */
