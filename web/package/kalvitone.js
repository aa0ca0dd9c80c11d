// kalvitone: the Kalvitone engine for JavaScript. Everything here goes through the C library's
// kvt_ functions, compiled to WebAssembly (kalvitone-wasm.js and .wasm): the same model, engine
// and sound design as the desktop program, so a document renders to the same bytes here as in
// kalvitone-render. This file only moves values across the boundary: it holds no field, range,
// label or rule of its own.
//
// Memory: a Sound owns a handle in the module's memory; dispose() frees it at once, and a
// FinalizationRegistry frees the handle of a Sound that was dropped without it.

import createKalvitoneModule from "./kalvitone-wasm.js";
import { starterSounds } from "./starter-sounds.js";

const DocumentSize = 1100;
const CurvePoints = 64;

// The render options as the library's kvt_render_options holds them in the module (32-bit
// size_t and int, doubles on 8 bytes; web/wasm/Module.cpp checks these offsets when it is
// built): each option's byte offset, the offset of its "use" flag for the levels, and the
// field's name in the library's messages. An option left out (or undefined, or null) is off,
// as kvt_render_options_init leaves it.
const RenderOptionsSize = 72;
const RenderOptions = {
  loudnessLufs: { use: 4, at: 8, field: "loudness_lufs" },
  truePeakDbtp: { use: 16, at: 24, field: "true_peak_dbtp" },
  peakDbfs: { use: 32, at: 40, field: "peak_dbfs" },
  trimDbfs: { use: 48, at: 56, field: "trim_dbfs" },
  rate: { at: 64, field: "rate" },
  bits: { at: 68, field: "bits" },
};
// kvt_levels: its size, then seven doubles from byte 8 on, in this order.
const LevelsSize = 64;
const LevelFigures = ["integratedLufs", "truePeakDbtp", "samplePeakDbfs", "durationMs", "leadingQuietMs", "trailingQuietMs", "quietBelowDbfs"];
// The figures that are levels: -infinity (silence) comes out as null, as --analyze prints it.
const LevelsOfSilence = new Set(["integratedLufs", "truePeakDbtp", "samplePeakDbfs"]);

/** A refused call: the message is the library's own sentence. */
export class KalvitoneError extends Error {
  constructor(message, code = 0) {
    super(message);
    this.name = "KalvitoneError";
    /** The library's error code (kvt_last_error_code); 0 for a refusal of this package itself. */
    this.code = code;
  }
}

// The .wasm next to this file: read from the disk under node, fetched in a browser or worker.
async function wasmBytes(url) {
  if (url.protocol === "file:") {
    const { readFile } = await import(/* webpackIgnore: true */ "node:fs/promises");
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new KalvitoneError(`cannot load ${url}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

/**
 * Loads the WebAssembly module and resolves to a ready Kalvitone.
 * options.wasmBinary: the module's bytes, when the caller has them already;
 * options.wasmUrl: where to fetch them from (default: kalvitone-wasm.wasm beside this file).
 */
export async function loadKalvitone(options = {}) {
  const binary =
    options.wasmBinary ?? (await wasmBytes(new URL(options.wasmUrl ?? "./kalvitone-wasm.wasm", import.meta.url)));
  const module = await createKalvitoneModule({
    wasmBinary: binary,
    print: () => {},
    printErr: () => {},
  });
  return new Kalvitone(module);
}

class Kalvitone {
  #m;
  #registry;
  #controls;
  #curves;
  #fields;

  constructor(module) {
    this.#m = module;
    // A dropped Sound's handle is freed when the Sound is collected.
    this.#registry = new FinalizationRegistry((handle) => module._kvt_sound_free(handle));
  }

  /** The library's version, "1.0.0". */
  get version() {
    return this.#text(this.#m._kvt_version());
  }

  /** Whether this build of the library has the sound texts and JSON documents. */
  get hasSoundTexts() {
    return typeof this.#m._kvt_sound_to_text === "function";
  }

  /** A sound with the default settings, as the program's first render after a start. */
  defaultSound() {
    return this.#adopt(this.#m._kvt_sound_new());
  }

  /** A sound from the bytes of a sound document (.kvt); refused with the library's reason. */
  soundFromBytes(bytes) {
    const sound = this.defaultSound();
    try {
      this.#withBytes(bytes, (pointer, size) => this.#check(this.#m._kvt_sound_load(sound.handle, pointer, size)));
    } catch (error) {
      sound.dispose();
      throw error;
    }
    return sound;
  }

  /** A sound from its text ("kvt1:...", or a link ending in "#kvt1:..."). */
  soundFromText(text) {
    return this.#fromString("_kvt_sound_from_text", String(text));
  }

  /** A sound from its JSON document: an object, or its text. */
  soundFromJSON(json) {
    return this.#fromString("_kvt_sound_from_json", typeof json === "string" ? json : JSON.stringify(json));
  }

  /** A sound of `category` (see categories()) made from `seed`: the same everywhere. */
  generate(category, seed = 0) {
    const sound = this.defaultSound();
    try {
      this.#withString(category, (name) => this.#check(this.#m._kvt_sound_generate(sound.handle, name, seedOf(seed))));
    } catch (error) {
      sound.dispose();
      throw error;
    }
    return sound;
  }

  /** Randomize: a sound of no particular category, from `seed`. */
  randomize(seed = 0) {
    return this.generate("random", seed);
  }

  /** The starter library's sound `name` ("coin-bright"; see librarySounds()). */
  librarySound(name) {
    const entry = starterSounds.find((sound) => sound.name === name);
    if (!entry) throw new KalvitoneError(`there is no starter sound '${name}'`);
    return this.soundFromBytes(decodeBase64(entry.document));
  }

  /** The starter library: [{ name, category, description }], sorted by name. */
  librarySounds() {
    return starterSounds.map(({ name, category, description }) => ({ name, category, description }));
  }

  /** The sound categories: [{ name, description }], "random" (Randomize) last. */
  categories() {
    const all = [];
    for (let i = 0; i < this.#m._kvt_category_count(); i++)
      all.push({ name: this.#text(this.#m._kvt_category_name(i)), description: this.#text(this.#m._kvt_category_description(i)) });
    return all;
  }

  /**
   * Every field, in the order of the settings: [{ name, min, max, default, label, unit, control }].
   * min and max are the values the window's control for the field can give (for the frequency,
   * over all three scales); label is that control's spoken name ("Base frequency"), unit "ms",
   * "Hz", "degrees", "%", "level" or "", control the index of the control (-1 for none).
   */
  fields() {
    if (!this.#fields) {
      const m = this.#m;
      const all = [];
      for (let i = 0; i < m._kvt_field_count(); i++) {
        // kvt_field: name, label, unit (pointers), control kind, control, minimum, maximum,
        // default value (32-bit integers).
        const at = m._kvt_field_info(i) >> 2;
        const word = (k) => m.HEAP32[at + k];
        all.push({
          name: this.#text(word(0)),
          min: word(5),
          max: word(6),
          default: word(7),
          label: this.#text(word(1)),
          unit: this.#text(word(2)),
          control: word(4),
        });
      }
      this.#fields = all;
    }
    return this.#fields.map((field) => ({ ...field }));
  }


  /**
   * The window's controls, in its reading order: [{ index, kind, name, group, field, min, max,
   * lineStep, pageStep, choices }]. kind is "scrollBar", "checkBox" or "choice"; positions run
   * min .. max; choices holds a radio group's captions ("8 Bit", "16 Bit").
   */
  controls() {
    if (!this.#controls) {
      const m = this.#m;
      const kinds = ["scrollBar", "checkBox", "choice"];
      const out = m._malloc(16);
      const all = [];
      for (let i = 0; i < m._kvt_control_count(); i++) {
        m._kvt_control_range(i, out, out + 4, out + 8, out + 12);
        const [min, max, lineStep, pageStep] = this.#ints(out, 4);
        const kind = kinds[m._kvt_control_kind(i)];
        const choices = [];
        if (kind === "choice") for (let c = min; c <= max; c++) choices.push(this.#text(m._kvt_control_choice(i, c)));
        all.push({
          index: i,
          kind,
          name: this.#text(m._kvt_control_name(i)),
          group: this.#text(m._kvt_control_group(i)),
          field: this.#text(m._kvt_control_field(i)),
          min,
          max,
          lineStep,
          pageStep,
          choices,
        });
      }
      m._free(out);
      this.#controls = all;
    }
    return this.#controls.map((control) => ({ ...control, choices: [...control.choices] }));
  }

  /**
   * The three curves: [{ index, key, name, description, periodic, signed, presets }], key being
   * "wave", "envelope" or "fm"; presets are the preset shapes' captions for the curve's kind.
   */
  curves() {
    if (!this.#curves) {
      const m = this.#m;
      const out = m._malloc(8);
      this.#curves = ["wave", "envelope", "fm"].map((key, index) => {
        m._kvt_curve_kind(index, out, out + 4);
        const [periodic, signed] = this.#ints(out, 2);
        const presets = [];
        for (let p = 0; p < m._kvt_curve_preset_count(); p++) presets.push(this.#text(m._kvt_curve_preset_name(index, p)));
        return {
          index,
          key,
          name: this.#text(m._kvt_curve_name(index)),
          description: this.#text(m._kvt_curve_description(index)),
          periodic: periodic === 1,
          signed: signed === 1,
          presets,
        };
      });
      m._free(out);
    }
    return this.#curves.map((curve) => ({ ...curve, presets: [...curve.presets] }));
  }

  /** The point of a curve that handle `handle` of `handles` (8, 16, 32 or 64) stands on. */
  handlePoint(curve, handles, handle) {
    return this.#check(this.#m._kvt_curve_handle_point(curveIndex(curve), handles, handle));
  }

  /** The value the curve editor takes for row `row` (0 at the top) of a plot `height` rows high. */
  dragValue(curve, height, row) {
    const out = this.#m._malloc(4);
    try {
      this.#check(this.#m._kvt_curve_drag_value(curveIndex(curve), height, row, out));
      return this.#ints(out, 1)[0];
    } finally {
      this.#m._free(out);
    }
  }

  // The Sound class's access to the module; not part of the public surface.
  get _module() {
    return this.#m;
  }

  _adopt(handle) {
    return this.#adopt(handle);
  }

  _check(result) {
    return this.#check(result);
  }

  _withString(text, body) {
    return this.#withString(text, body);
  }

  _withBytes(bytes, body) {
    return this.#withBytes(bytes, body);
  }

  _text(pointer) {
    return this.#text(pointer);
  }

  _ints(pointer, count) {
    return this.#ints(pointer, count);
  }

  _bytes(pointer, size, into) {
    return this.#bytes(pointer, size, into);
  }

  _release(sound) {
    this.#registry.unregister(sound);
  }

  _withRenderOptions(options, body) {
    return this.#withRenderOptions(options, body);
  }

  #adopt(handle) {
    if (!handle) throw this.#lastError();
    const sound = new Sound(this, handle);
    this.#registry.register(sound, handle, sound);
    return sound;
  }

  #fromString(functionName, text) {
    const call = this.#m[functionName];
    if (!call) throw new KalvitoneError("this build of the library cannot read sound texts yet");
    const sound = this.defaultSound();
    try {
      this.#withString(text, (pointer) => this.#check(call(sound.handle, pointer)));
    } catch (error) {
      sound.dispose();
      throw error;
    }
    return sound;
  }

  // The error of the library's last refused call on this thread, with its message and code.
  #lastError() {
    const message = this.#text(this.#m._kvt_last_error()) || "the library refused the call";
    return new KalvitoneError(message, this.#m._kvt_last_error_code());
  }

  #check(result) {
    if (result < 0) throw this.#lastError();
    return result;
  }

  #text(pointer) {
    return pointer ? this.#m.UTF8ToString(pointer) : "";
  }

  #ints(pointer, count) {
    return Array.from(new Int32Array(this.#m.HEAPU8.buffer, pointer, count));
  }

  // A copy of `size` bytes of the module's memory: into the start of the ArrayBuffer `into` when
  // it holds them, else into a new one. Copied with set() rather than slice(): V8 often takes a
  // slow path for slice() on a view of WebAssembly memory (milliseconds for an image).
  #bytes(pointer, size, into) {
    const copy = into instanceof ArrayBuffer && into.byteLength >= size ? new Uint8Array(into, 0, size) : new Uint8Array(size);
    copy.set(this.#m.HEAPU8.subarray(pointer, pointer + size));
    return copy;
  }

  #withString(text, body) {
    const m = this.#m;
    const size = m.lengthBytesUTF8(text) + 1;
    const pointer = m._malloc(size);
    try {
      m.stringToUTF8(text, pointer, size);
      return body(pointer);
    } finally {
      m._free(pointer);
    }
  }

  // Calls body with a kvt_render_options in the module's memory made from `options` (see
  // RenderOptions; null or undefined: all off). A wrong name or type is refused here; the ranges are the library's, and its
  // message for one names the option as this package does.
  #withRenderOptions(options, body) {
    options ??= {};
    if (typeof options !== "object" || Array.isArray(options))
      throw new KalvitoneError(`the render options are an object such as { loudnessLufs: -18 }, not ${options}`);
    const m = this.#m;
    const pointer = m._malloc(RenderOptionsSize);
    try {
      m._kvt_render_options_init(pointer);
      for (const [name, value] of Object.entries(options)) {
        const option = RenderOptions[name];
        if (!option)
          throw new KalvitoneError(`unknown render option '${name}'; the options are ${Object.keys(RenderOptions).join(", ")}`);
        if (value === undefined || value === null) continue;
        if (option.use === undefined) {
          if (!Number.isInteger(value) || value < -(2 ** 31) || value >= 2 ** 31)
            throw new KalvitoneError(`the render option ${name} is a whole number, not ${value}`);
          m.HEAP32[(pointer + option.at) >> 2] = value;
        } else {
          if (typeof value !== "number") throw new KalvitoneError(`the render option ${name} is a number, not ${value}`);
          m.HEAP32[(pointer + option.use) >> 2] = 1;
          m.HEAPF64[(pointer + option.at) >> 3] = value;
        }
      }
      return body(pointer);
    } catch (error) {
      if (error instanceof KalvitoneError) {
        const [name] = Object.entries(RenderOptions).find(([, option]) => error.message.startsWith(`${option.field} `)) ?? [];
        if (name) error.message = name + error.message.slice(RenderOptions[name].field.length);
      }
      throw error;
    } finally {
      m._free(pointer);
    }
  }

  #withBytes(bytes, body) {
    const m = this.#m;
    const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
    const pointer = m._malloc(Math.max(1, view.length));
    try {
      m.HEAPU8.set(view, pointer);
      return body(pointer, view.length);
    } finally {
      m._free(pointer);
    }
  }
}

/** One sound's complete settings, in the module's memory until dispose(). */
class Sound {
  #kvt;
  #handle;

  constructor(kvt, handle) {
    this.#kvt = kvt;
    this.#handle = handle;
  }

  /** The library's handle (a pointer into the module's memory); 0 once disposed. */
  get handle() {
    if (!this.#handle) throw new KalvitoneError("this sound has been disposed");
    return this.#handle;
  }

  get #m() {
    return this.#kvt._module;
  }

  /** A field by name ("durationMs", "harmonicVolume[3]"). */
  get(name) {
    const m = this.#m;
    const out = m._malloc(8);
    try {
      this.#kvt._withString(name, (pointer) => this.#kvt._check(m._kvt_sound_get(this.handle, pointer, out)));
      // An int64_t: its low and high words.
      return m.HEAP32[(out >> 2) + 1] * 2 ** 32 + m.HEAPU32[out >> 2];
    } finally {
      m._free(out);
    }
  }

  /** Sets a field as kalvitone-render --set does (then the window's controls write it back). */
  set(name, value) {
    if (!Number.isInteger(value)) throw new KalvitoneError(`the value of ${name} must be an integer, not ${value}`);
    this.#kvt._withString(name, (pointer) => this.#kvt._check(this.#m._kvt_sound_set(this.handle, pointer, BigInt(value))));
    return this;
  }

  /**
   * A variation of this sound: every control moved by at most `spread` percent (0 .. 100) of
   * its range, chosen by `seed`. The fields named in `locks` keep their values.
   */
  mutate(spread, seed = 0, locks = []) {
    const kept = locks.map((name) => [name, this.get(name)]);
    this.#kvt._check(this.#m._kvt_sound_mutate(this.handle, spread, seedOf(seed)));
    for (const [name, value] of kept) this.set(name, value);
    return this;
  }

  /** A second, independent sound with the same settings. */
  copy() {
    return this.#kvt._adopt(this.#m._kvt_sound_copy(this.handle));
  }

  /** The 1100-byte sound document (.kvt). */
  toBytes() {
    const m = this.#m;
    const pointer = m._malloc(DocumentSize);
    try {
      this.#kvt._check(m._kvt_sound_save(this.handle, pointer, DocumentSize));
      return this.#kvt._bytes(pointer, DocumentSize);
    } finally {
      m._free(pointer);
    }
  }

  /** The sound as a short text, "kvt1:...". */
  toText() {
    return this.#ownedString("_kvt_sound_to_text");
  }

  /** The sound's JSON document, as an object. */
  toJSON() {
    return JSON.parse(this.#ownedString("_kvt_sound_to_json"));
  }

  /**
   * The complete RIFF/WAVE file: the same bytes kalvitone-render writes for this sound with the
   * same options. `options` (all off when left out): loudnessLufs, truePeakDbtp (the ceiling of
   * loudnessLufs, -1 when it is not given; alone, the target), peakDbfs, trimDbfs, rate (0: the
   * sound's own) and bits (0: the sound's own; 8, 16, 24, or 32 for float samples). With
   * `buffer`, an ArrayBuffer at least as long as the file, the file is written at its start and
   * the result is a view of it: a program that renders again and again can reuse one buffer
   * instead of having a new one allocated (and its memory mapped) for every render. A shorter
   * buffer is left alone and the file comes in a new one, as without it. renderWav(buffer) is
   * renderWav({}, buffer).
   */
  renderWav(options = {}, buffer = undefined) {
    if (options instanceof ArrayBuffer) [options, buffer] = [{}, options];
    const m = this.#m;
    const out = m._malloc(8);
    try {
      this.#kvt._withRenderOptions(options, (given) => this.#kvt._check(m._kvt_render_with(this.handle, given, out, out + 4)));
      const [pointer, size] = this.#kvt._ints(out, 2).map((v) => v >>> 0);
      const wave = this.#kvt._bytes(pointer, size, buffer);
      m._kvt_free(pointer);
      return wave;
    } finally {
      m._free(out);
    }
  }

  /**
   * The levels of the file renderWav(options) makes, as kalvitone-render --analyze prints them:
   * { integratedLufs, truePeakDbtp, samplePeakDbfs, durationMs, leadingQuietMs,
   * trailingQuietMs, quietBelowDbfs } (the quiet ends are the time below quietBelowDbfs, -60);
   * the levels of silence are null.
   */
  measure(options = {}) {
    const m = this.#m;
    const levels = m._malloc(LevelsSize);
    try {
      m.HEAPU32[levels >> 2] = LevelsSize;
      this.#kvt._withRenderOptions(options, (given) => this.#kvt._check(m._kvt_sound_measure(this.handle, given, levels)));
      const figures = {};
      LevelFigures.forEach((name, i) => {
        const value = m.HEAPF64[(levels >> 3) + 1 + i];
        figures[name] = LevelsOfSilence.has(name) && !Number.isFinite(value) ? null : value;
      });
      return figures;
    } finally {
      m._free(levels);
    }
  }

  /**
   * The rendered samples: { sampleRate, bitsPerSample, channels: [Float32Array, ...] }, each
   * sample on the -1 .. 1 scale (see decodeWave), under the same options as renderWav.
   */
  renderSamples(options = {}) {
    return decodeWave(this.renderWav(options));
  }

  /** The position of a window control (its index or name; see Kalvitone.controls()). */
  control(control) {
    const m = this.#m;
    const out = m._malloc(4);
    try {
      this.#kvt._check(m._kvt_sound_control(this.handle, this.#controlIndex(control), out));
      return this.#kvt._ints(out, 1)[0];
    } finally {
      m._free(out);
    }
  }

  /** Moves a window control to `position`, as the window's control does. */
  setControl(control, position) {
    this.#kvt._check(this.#m._kvt_sound_set_control(this.handle, this.#controlIndex(control), position));
    return this;
  }

  /** The text the window shows beside a scroll bar ("480 Hz", "0.750 Sec"); "" for the others. */
  controlText(control) {
    const m = this.#m;
    const capacity = 64;
    const out = m._malloc(capacity);
    try {
      this.#kvt._check(m._kvt_sound_control_text(this.handle, this.#controlIndex(control), out, capacity));
      return m.UTF8ToString(out);
    } finally {
      m._free(out);
    }
  }

  /** The 64 points of a curve ("wave", "envelope", "fm" or 0 .. 2). */
  curve(curve) {
    const m = this.#m;
    const out = m._malloc(CurvePoints * 4);
    try {
      this.#kvt._check(m._kvt_sound_curve(this.handle, curveIndex(curve), out));
      return Int32Array.from(this.#kvt._ints(out, CurvePoints));
    } finally {
      m._free(out);
    }
  }

  /** Replaces the 64 points of a curve. */
  setCurve(curve, points) {
    if (points.length !== CurvePoints) throw new KalvitoneError(`a curve has ${CurvePoints} points, not ${points.length}`);
    const m = this.#m;
    const pointer = m._malloc(CurvePoints * 4);
    try {
      new Int32Array(m.HEAPU8.buffer, pointer, CurvePoints).set(points);
      this.#kvt._check(m._kvt_sound_set_curve(this.handle, curveIndex(curve), pointer));
    } finally {
      m._free(pointer);
    }
    return this;
  }

  /** The curve editor's drag of handle `handle` of `handles` to `value`. */
  dragCurve(curve, handles, handle, value) {
    this.#kvt._check(this.#m._kvt_sound_drag_curve(this.handle, curveIndex(curve), handles, handle, value));
    return this;
  }

  /** A preset shape (its index or caption; see Kalvitone.curves()) into a curve. */
  applyPreset(curve, preset, { multiplier = 1, seed = 0 } = {}) {
    const index = curveIndex(curve);
    const presets = this.#kvt.curves()[index].presets;
    const number = typeof preset === "number" ? preset : presets.indexOf(preset);
    if (number < 0) throw new KalvitoneError(`there is no preset '${preset}' for this curve; there are ${presets.join(", ")}`);
    this.#kvt._check(this.#m._kvt_sound_apply_preset(this.handle, index, number, multiplier, seedOf(seed)));
    return this;
  }

  /** The curve editor's Smooth. */
  smoothCurve(curve) {
    this.#kvt._check(this.#m._kvt_sound_smooth_curve(this.handle, curveIndex(curve)));
    return this;
  }

  /** The curve editor's Normalize. */
  normalizeCurve(curve) {
    this.#kvt._check(this.#m._kvt_sound_normalize_curve(this.handle, curveIndex(curve)));
    return this;
  }

  /** Frees the sound's memory in the module; the sound cannot be used afterwards. */
  dispose() {
    if (!this.#handle) return;
    this.#kvt._release(this);
    this.#m._kvt_sound_free(this.#handle);
    this.#handle = 0;
  }

  #controlIndex(control) {
    if (typeof control === "number") return control;
    const found = this.#kvt.controls().find((entry) => entry.name === control || entry.field === control);
    if (!found) throw new KalvitoneError(`there is no control '${control}'`);
    return found.index;
  }

  // A string the library allocates for the caller (a text or a JSON document), freed here.
  #ownedString(functionName) {
    const m = this.#m;
    const call = m[functionName];
    if (!call) throw new KalvitoneError("this build of the library cannot write sound texts yet");
    const out = m._malloc(8);
    try {
      this.#kvt._check(call(this.handle, out, out + 4));
      const [pointer] = this.#kvt._ints(out, 1);
      const text = m.UTF8ToString(pointer >>> 0);
      m._kvt_free(pointer);
      return text;
    } finally {
      m._free(out);
    }
  }
}

/**
 * What the waveform strip says of a rendered Wave file: { seconds, bytes, sampleRate, channels,
 * bitsPerSample, frames, peak (0 .. 1), peakDbfs (null when silent), clippedSamples }. A
 * sample at either end of its format's range counts as clipped (a float sample at or beyond
 * full scale).
 */
export function summarizeWave(wave) {
  const layout = waveLayout(wave);
  const { read, count, top } = sampleReader(layout);
  let peak = 0;
  let clipped = 0;
  for (let i = 0; i < count; i++) {
    const x = read(i);
    peak = Math.max(peak, Math.abs(x));
    if (x <= -1 || x >= top) clipped++;
  }
  const frames = Math.floor(count / layout.channels);
  return {
    seconds: layout.sampleRate ? frames / layout.sampleRate : 0,
    bytes: wave.length,
    sampleRate: layout.sampleRate,
    channels: layout.channels,
    bitsPerSample: layout.bits,
    frames,
    peak,
    peakDbfs: peak > 0 ? 20 * Math.log10(peak) : null,
    clippedSamples: clipped,
  };
}

/**
 * The samples of a Wave file the engine writes: { sampleRate, bitsPerSample, channels:
 * [Float32Array, ...] } on the -1 .. 1 scale: 8-bit samples as (s - 128) / 128, 16- and 24-bit
 * ones as s / 2^(bits - 1), 32-bit float ones as they are.
 */
export function decodeWave(wave) {
  const layout = waveLayout(wave);
  const { read, count } = sampleReader(layout);
  const frames = Math.floor(count / layout.channels);
  const channels = Array.from({ length: layout.channels }, () => new Float32Array(frames));
  for (let frame = 0, i = 0; frame < frames; frame++)
    for (let c = 0; c < layout.channels; c++) channels[c][frame] = read(i++);
  return { sampleRate: layout.sampleRate, bitsPerSample: layout.bits, channels };
}

// How to read the samples of a waveLayout: read(i) gives sample i (interleaved) on the -1 .. 1
// scale; count is how many there are; top is the highest value the format stores (below 1 for
// integers, 1 for floats).
function sampleReader({ data, bits, float }) {
  const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
  const bytes = bits / 8;
  const count = Math.floor(data.length / bytes);
  const scale = 2 ** (bits - 1);
  const top = float ? 1 : (scale - 1) / scale;
  if (float) return { read: (i) => view.getFloat32(i * 4, true), count, top };
  if (bits === 8) return { read: (i) => (data[i] - 128) / scale, count, top };
  if (bits === 16) return { read: (i) => view.getInt16(i * 2, true) / scale, count, top };
  const read = (i) => (data[i * 3] | (data[i * 3 + 1] << 8) | (view.getInt8(i * 3 + 2) << 16)) / scale;
  return { read, count, top };
}

// The format and the sample bytes of a RIFF/WAVE file of integer (8, 16, 24 bits) or 32-bit
// float samples.
function waveLayout(wave) {
  const bytes = wave instanceof Uint8Array ? wave : new Uint8Array(wave);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tag = (at) => String.fromCharCode(...bytes.subarray(at, at + 4));
  if (bytes.length < 12 || tag(0) !== "RIFF" || tag(8) !== "WAVE") throw new KalvitoneError("not a Wave file");
  let format = null;
  for (let at = 12; at + 8 <= bytes.length; ) {
    const size = view.getUint32(at + 4, true);
    const body = at + 8;
    if (tag(at) === "fmt " && size >= 16) {
      format = {
        float: view.getUint16(body, true) === 3,
        channels: view.getUint16(body + 2, true),
        sampleRate: view.getUint32(body + 4, true),
        bits: view.getUint16(body + 14, true),
      };
    } else if (tag(at) === "data" && format) {
      const known = format.float ? format.bits === 32 : [8, 16, 24].includes(format.bits);
      if (!known || format.channels < 1)
        throw new KalvitoneError(`${format.bits}-bit ${format.float ? "float " : ""}samples are not samples this engine writes`);
      const data = bytes.subarray(body, Math.min(bytes.length, body + size));
      return { ...format, data };
    }
    at = body + size + (size & 1);
  }
  throw new KalvitoneError("the Wave file has no samples");
}

function curveIndex(curve) {
  const index = typeof curve === "number" ? curve : ["wave", "envelope", "fm"].indexOf(curve);
  if (index < 0) throw new KalvitoneError(`there is no curve '${curve}'; the curves are wave, envelope and fm`);
  return index;
}

// Seeds cross the boundary as 64-bit unsigned integers (a BigInt for the module's int64 arguments).
function seedOf(seed) {
  const whole = typeof seed === "bigint" || Number.isSafeInteger(seed);
  if (!whole || seed < 0 || BigInt(seed) > 0xffffffffffffffffn)
    throw new KalvitoneError(`a seed is an integer from 0 to 18446744073709551615, not ${seed}`);
  return BigInt(seed);
}

function decodeBase64(text) {
  if (typeof atob === "function") return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  return new Uint8Array(Buffer.from(text, "base64"));
}
