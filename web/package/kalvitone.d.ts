// The types of the kalvitone package (kalvitone.js): the engine in WebAssembly behind the C
// library's functions. Every name, range and text comes from the library at run time.

/** A refused call; the message is the library's own sentence. */
export class KalvitoneError extends Error {
  /** The library's error code (kvt_last_error_code), 0 for a refusal of the package itself. */
  readonly code: number;
}

export interface LoadOptions {
  /** The module's bytes, when the caller has them already. */
  wasmBinary?: Uint8Array | ArrayBuffer;
  /** Where to fetch the module from (default: kalvitone-wasm.wasm beside kalvitone.js). */
  wasmUrl?: string | URL;
}

/** Loads the WebAssembly module and resolves to a ready Kalvitone. */
export function loadKalvitone(options?: LoadOptions): Promise<Kalvitone>;

export interface Field {
  /** "durationMs", "harmonicVolume[3]", ... */
  name: string;
  min: number;
  max: number;
  default: number;
  /** The window control's spoken name ("Duration"); "Reserved" for the field no control sets. */
  label: string;
  /** "ms", "Hz", "degrees", "%", "level" (32768 = 1.0) or "". */
  unit: string;
  /** The index of that control (see controls()), -1 for none. */
  control: number;
}

export interface Category {
  name: string;
  description: string;
}

export interface LibrarySound {
  name: string;
  category: string;
  description: string;
}

export interface Control {
  index: number;
  kind: "scrollBar" | "checkBox" | "choice";
  /** The accessible name ("Base frequency"). */
  name: string;
  group: string;
  field: string;
  min: number;
  max: number;
  lineStep: number;
  pageStep: number;
  /** A radio group's captions ("8 Bit", "16 Bit"); empty for the others. */
  choices: string[];
}

export type CurveKey = "wave" | "envelope" | "fm";
export type CurveRef = CurveKey | 0 | 1 | 2;

export interface Curve {
  index: number;
  key: CurveKey;
  name: string;
  description: string;
  periodic: boolean;
  signed: boolean;
  /** The preset shapes' captions. */
  presets: string[];
}

/**
 * What renderWav and measure do to the finished sound, in this order: resample, trim the quiet
 * ends, one gain to a level, round to the sample format (nearest value, no dither). Every option
 * left out (or undefined, or null) is off; the same names and ranges as the C library's
 * kvt_render_options and the same steps as kalvitone-render's options.
 */
export interface RenderOptions {
  /** Integrated loudness to reach, -60 .. 0 LUFS (--loudness); held under truePeakDbtp. */
  loudnessLufs?: number | null;
  /** The true-peak ceiling of loudnessLufs, -60 .. 0 dBTP (-1 when not given); alone, the target. */
  truePeakDbtp?: number | null;
  /** The sample-peak target, -60 .. 0 dBFS; with loudnessLufs, a ceiling. */
  peakDbfs?: number | null;
  /** Cut the leading and trailing frames below this level, -120 .. below 0 dBFS (-60 is usual). */
  trimDbfs?: number | null;
  /** 0: the sound's own rate; 8000 .. 192000: resampled to it. */
  rate?: number | null;
  /** 0: the sound's own samples (8 or 16 bits); 8, 16, 24, or 32 for 32-bit float samples. */
  bits?: 0 | 8 | 16 | 24 | 32 | null;
}

/** A sound's levels, as kalvitone-render --analyze prints them (without its rounding). */
export interface Levels {
  /** Integrated loudness (LUFS) with BS.1770 gating; null for silence. */
  integratedLufs: number | null;
  /** The peak between the samples (dBTP); null for silence. */
  truePeakDbtp: number | null;
  /** null for silence */
  samplePeakDbfs: number | null;
  durationMs: number;
  /** Before the first frame at or above quietBelowDbfs. */
  leadingQuietMs: number;
  /** After the last such frame (a sound with none is all leading). */
  trailingQuietMs: number;
  /** -60 */
  quietBelowDbfs: number;
}

export interface Samples {
  sampleRate: number;
  /** 8, 16, 24, or 32 (float samples) */
  bitsPerSample: number;
  /** One array per channel, samples on the -1 .. 1 scale. */
  channels: Float32Array[];
}

export interface WaveSummary {
  seconds: number;
  bytes: number;
  sampleRate: number;
  channels: number;
  bitsPerSample: number;
  frames: number;
  /** 0 .. 1 */
  peak: number;
  /** null when silent */
  peakDbfs: number | null;
  clippedSamples: number;
}

export interface Kalvitone {
  /** The library's version, "1.0.0". */
  readonly version: string;
  /** Whether this build has the sound texts and JSON documents. */
  readonly hasSoundTexts: boolean;
  defaultSound(): Sound;
  soundFromBytes(bytes: Uint8Array | ArrayBuffer): Sound;
  /** "kvt1:...", or a link ending in "#kvt1:...". */
  soundFromText(text: string): Sound;
  soundFromJSON(json: object | string): Sound;
  /** A sound of a category (see categories()) from a seed (0 .. 2^64 - 1). */
  generate(category: string, seed?: number | bigint): Sound;
  randomize(seed?: number | bigint): Sound;
  librarySound(name: string): Sound;
  librarySounds(): LibrarySound[];
  categories(): Category[];
  fields(): Field[];
  controls(): Control[];
  curves(): Curve[];
  /** The point of a curve that handle `handle` of `handles` (8, 16, 32 or 64) stands on. */
  handlePoint(curve: CurveRef, handles: number, handle: number): number;
  /** The value the curve editor takes for row `row` (0 at the top) of a plot `height` rows high. */
  dragValue(curve: CurveRef, height: number, row: number): number;
}

/** One sound's settings, in the module's memory until dispose(). */
export interface Sound {
  readonly handle: number;
  get(name: string): number;
  /** Sets a field as kalvitone-render --set does; returns the sound. */
  set(name: string, value: number): Sound;
  /** A variation: every control moved by at most `spread` percent; `locks` keep their values. */
  mutate(spread: number, seed?: number | bigint, locks?: string[]): Sound;
  copy(): Sound;
  /** The 1100-byte sound document (.kvt). */
  toBytes(): Uint8Array;
  toText(): string;
  toJSON(): object;
  /**
   * The RIFF/WAVE file: the same bytes as kalvitone-render. Given an ArrayBuffer at least as long
   * as the file, writes it there and returns a view of its start (a buffer reused from render to
   * render); a shorter one is left alone and a new buffer is returned. A wrong option throws a
   * KalvitoneError that names it.
   */
  renderWav(options?: RenderOptions, buffer?: ArrayBuffer): Uint8Array;
  /** renderWav({}, buffer) */
  renderWav(buffer: ArrayBuffer): Uint8Array;
  /** The levels of the file renderWav(options) makes. */
  measure(options?: RenderOptions): Levels;
  renderSamples(options?: RenderOptions): Samples;
  control(control: number | string): number;
  setControl(control: number | string, position: number): Sound;
  /** The text beside a scroll bar ("480 Hz", "0.750 Sec"); "" for the others. */
  controlText(control: number | string): string;
  curve(curve: CurveRef): Int32Array;
  setCurve(curve: CurveRef, points: ArrayLike<number>): Sound;
  dragCurve(curve: CurveRef, handles: number, handle: number, value: number): Sound;
  applyPreset(curve: CurveRef, preset: number | string, options?: { multiplier?: number; seed?: number | bigint }): Sound;
  smoothCurve(curve: CurveRef): Sound;
  normalizeCurve(curve: CurveRef): Sound;
  /** Frees the sound's memory; the sound cannot be used afterwards. */
  dispose(): void;
}

/** What the waveform strip says of a Wave file. */
export function summarizeWave(wave: Uint8Array | ArrayBuffer): WaveSummary;
/** The samples of a Wave file of 8-, 16-, 24-bit or 32-bit float samples. */
export function decodeWave(wave: Uint8Array | ArrayBuffer): Samples;
