// The package's surface under node's test runner: loading, documents in and out, fields by name
// with the controls' write-back, generators, the starter library, the controls and curves, the
// decoded samples, and errors that carry the library's reason and change nothing.
import assert from "node:assert/strict";
import { test } from "node:test";

import { KalvitoneError, decodeWave, loadKalvitone, summarizeWave } from "../kalvitone.js";

const kvt = await loadKalvitone();

test("the default sound renders a Wave file and keeps its 1100-byte document", () => {
  const sound = kvt.defaultSound();
  const wave = sound.renderWav();
  assert.equal(String.fromCharCode(...wave.subarray(0, 4)), "RIFF");
  const document = sound.toBytes();
  assert.equal(document.length, 1100);
  const again = kvt.soundFromBytes(document);
  assert.deepEqual(again.renderWav(), wave);
  assert.match(kvt.version, /^\d+\.\d+\.\d+$/);
});

test("a render into a buffer that holds the file reuses it; a shorter one is left alone", () => {
  const wave = kvt.defaultSound().renderWav();
  const roomy = new ArrayBuffer(wave.length + 100);
  const into = kvt.defaultSound().renderWav(roomy);
  assert.equal(into.buffer, roomy);
  assert.equal(into.byteOffset, 0);
  assert.deepEqual(into, wave);
  const short = new ArrayBuffer(wave.length - 1);
  const fresh = kvt.defaultSound().renderWav(short);
  assert.notEqual(fresh.buffer, short);
  assert.deepEqual(fresh, wave);
  assert.ok(new Uint8Array(short).every((byte) => byte === 0));
});

test("refused calls throw the library's reason and leave the sound as it was", () => {
  const sound = kvt.defaultSound();
  const before = sound.toBytes();
  const cases = [
    [() => kvt.soundFromBytes(new Uint8Array(300)), /not a sound document: the curve stream at byte 0 lacks its magic/, 3],
    [() => sound.set("loudness", 3), /unknown setting 'loudness'/, 5],
    [() => sound.set("durationMs", 1.5), /must be an integer/],
    [() => sound.get("harmonicOn[8]"), /harmonicOn/],
    [() => kvt.generate("kazoo", 1), /unknown category 'kazoo'; the categories are pickup, /],
    [() => sound.mutate(101, 1), /beyond 100%/],
    [() => sound.setControl("Duration", 5000), /the Duration takes 20 to 2000, not 5000/],
    [() => sound.dragCurve("fm", 12, 0, 1), /8, 16, 32 or 64 handles/],
    [() => sound.applyPreset("wave", "Ramp Up"), /no preset 'Ramp Up'/],
    [() => sound.setCurve("wave", new Int32Array(63)), /64 points/],
    [() => kvt.librarySound("no-such-sound"), /no starter sound/],
    [() => kvt.generate("laser", -1), /a seed is an integer/],
  ];
  // The third column: the library's error code (not a document, unknown name), where it is one.
  for (const [call, message, code] of cases)
    assert.throws(call, (error) => error instanceof KalvitoneError && message.test(error.message) && (code === undefined || error.code === code));
  assert.deepEqual(sound.toBytes(), before);
});

test("fields go in as kalvitone-render --set takes them: the controls write them back", () => {
  const sound = kvt.defaultSound();
  for (const [name, value, kept] of [
    ["volume", 20224, 20157],
    ["durationMs", 50, 100],
    ["durationMs", 2000, 2000],
    ["harmonicVolume[3]", 32512, 32512],
  ]) {
    sound.set(name, value);
    assert.equal(sound.get(name), kept, name);
  }
  const fields = kvt.fields();
  const duration = fields.find((field) => field.name === "durationMs");
  assert.deepEqual(duration, { name: "durationMs", min: 100, max: 10000, default: 750, label: "Duration", unit: "ms", control: duration.control });
  assert.equal(kvt.controls()[duration.control].name, "Duration");
  assert.equal(fields.length, fields.filter((field) => field.min <= field.default && field.default <= field.max).length);
});

test("generators, mutations and the starter library are the same for the same seed", () => {
  assert.deepEqual(kvt.generate("laser", 42).toBytes(), kvt.generate("laser", 42).toBytes());
  assert.notDeepEqual(kvt.generate("laser", 42).toBytes(), kvt.generate("laser", 43).toBytes());
  assert.deepEqual(kvt.randomize(7).toBytes(), kvt.generate("random", 7).toBytes());
  const categories = kvt.categories();
  assert.equal(categories.at(-1).name, "random");
  assert.ok(categories.every((category) => category.description.length > 0));

  const base = kvt.librarySound("coin-bright");
  const mutated = base.copy().mutate(30, 5);
  assert.deepEqual(mutated.toBytes(), base.copy().mutate(30, 5).toBytes());
  assert.notDeepEqual(mutated.toBytes(), base.toBytes());
  const locked = base.copy().mutate(100, 5, ["durationMs", "baseFrequency"]);
  assert.equal(locked.get("durationMs"), base.get("durationMs"));
  assert.equal(locked.get("baseFrequency"), base.get("baseFrequency"));

  const library = kvt.librarySounds();
  assert.equal(library.length, 42);
  assert.deepEqual(
    library.map((entry) => entry.name),
    library.map((entry) => entry.name).sort(),
  );
  assert.ok(library.find((entry) => entry.name === "coin-bright" && entry.category === "pickup"));
});

test("the window's controls and their texts come from the library", () => {
  const controls = kvt.controls();
  const named = (name) => controls.find((control) => control.name === name);
  assert.deepEqual(
    ["Base frequency", "Duration", "Echo delay", "Harmonic 3 level", "Stereo", "Sample rate"].map((name) => named(name)?.group),
    ["Base Waveform", "Envelope", "Echo", "Harmonics", "Output", "Resolution"],
  );
  assert.deepEqual(named("Sample rate").choices, ["11 kHz", "22 kHz", "44 kHz"]);
  const sound = kvt.defaultSound();
  assert.equal(sound.controlText("Duration"), "0.750 Sec");
  sound.setControl("Base frequency", 960);
  assert.equal(sound.get("baseFrequency"), 480);
  assert.equal(sound.controlText("Base frequency"), "480 Hz");
  assert.equal(sound.control("baseFrequency"), 960);
  assert.equal(sound.controlText("Stereo"), "");
});

test("curves: points, the editor's drag, presets, Smooth and Normalize", () => {
  const curves = kvt.curves();
  assert.deepEqual(
    curves.map(({ key, periodic, signed }) => [key, periodic, signed]),
    [
      ["wave", true, true],
      ["envelope", false, false],
      ["fm", false, false],
    ],
  );
  assert.equal(curves[0].presets[0], "Triangle");
  assert.equal(curves[1].presets[0], "Ramp Up");
  const sound = kvt.defaultSound();
  const value = kvt.dragValue("envelope", 101, 0);
  sound.dragCurve("envelope", 8, 3, value);
  assert.equal(sound.curve("envelope")[kvt.handlePoint("envelope", 8, 3)], value);
  sound.applyPreset("envelope", "Constant");
  assert.equal(new Set(sound.curve("envelope")).size, 1);
  const random = sound.copy().applyPreset("wave", "Random", { seed: 3 }).curve("wave");
  assert.deepEqual(sound.copy().applyPreset("wave", "Random", { seed: 3 }).curve("wave"), random);
  const step = new Int32Array(64).fill(1000, 32);
  sound.setCurve("fm", step).smoothCurve("fm").normalizeCurve("fm");
  const smoothed = sound.curve("fm");
  assert.ok(smoothed[31] > 0 && smoothed[31] < smoothed[32]);
  assert.equal(Math.max(...smoothed), 32512);
});

test("samples and the strip's figures agree with the Wave file", () => {
  for (const [format, rate, stereo] of [
    [0, 0, 0],
    [1, 2, 1],
  ]) {
    const sound = kvt.defaultSound().set("sampleFormat", format).set("sampleRateIndex", rate).set("mono", stereo ? 0 : 1);
    const wave = sound.renderWav();
    const samples = sound.renderSamples();
    const summary = summarizeWave(wave);
    assert.equal(samples.sampleRate, [11025, 22050, 44100][rate]);
    assert.equal(samples.channels.length, stereo ? 2 : 1);
    assert.equal(samples.channels[0].length, summary.frames);
    assert.equal(summary.bytes, wave.length);
    assert.ok(Math.abs(summary.seconds - 0.75) < 0.001);
    const peak = Math.max(...samples.channels.map((channel) => channel.reduce((m, v) => Math.max(m, Math.abs(v)), 0)));
    assert.equal(summary.peak, peak);
    assert.deepEqual(decodeWave(wave).channels, samples.channels);
  }
  // A sound pushed past full scale sits at its format's ends.
  const loud = kvt.defaultSound().set("boostOn", 1).set("distortionOn", 1).set("volume", 32512);
  assert.ok(summarizeWave(loud.renderWav()).clippedSamples > 0);
});

test("a disposed sound refuses every call; disposing twice is harmless", () => {
  const sound = kvt.defaultSound();
  sound.dispose();
  sound.dispose();
  assert.throws(() => sound.renderWav(), /disposed/);
  assert.throws(() => sound.get("volume"), /disposed/);
});

test("texts and JSON documents read back, where the library has them", { skip: !kvt.hasSoundTexts }, () => {
  const sound = kvt.librarySound("laser-echo");
  const text = sound.toText();
  assert.match(text, /^kvt1:[A-Za-z0-9_-]+$/);
  assert.deepEqual(kvt.soundFromText(text).toBytes(), sound.toBytes());
  assert.deepEqual(kvt.soundFromText(`https://example.invalid/#${text}`).toBytes(), sound.toBytes());
  assert.deepEqual(kvt.soundFromJSON(sound.toJSON()).toBytes(), sound.toBytes());
  assert.throws(() => kvt.soundFromText(text.slice(0, -3)), KalvitoneError);
});

test("render options: a wrong one throws a clear Error before anything renders; off ones change nothing", () => {
  const sound = kvt.librarySound("coin-bright");
  const plain = sound.renderWav();
  const cases = [
    [{ loudness: -18 }, /unknown render option 'loudness'; the options are loudnessLufs, truePeakDbtp, peakDbfs, trimDbfs, rate, bits/],
    [{ loudnessLufs: "-18" }, /loudnessLufs is a number, not -18/],
    [{ loudnessLufs: 3 }, /^loudnessLufs 3 is not from -60 to 0$/],
    [{ truePeakDbtp: NaN }, /^truePeakDbtp nan is not from -60 to 0$/],
    [{ trimDbfs: 0 }, /^trimDbfs 0 is not from -120 to below 0$/],
    [{ rate: 44100.5 }, /rate is a whole number, not 44100.5/],
    [{ rate: 2 ** 32 + 48000 }, /rate is a whole number/],
    [{ rate: 4000 }, /^rate 4000 is not 0 or from 8000 to 192000$/],
    [{ bits: 12 }, /^bits 12 is not 0, 8, 16, 24 or 32$/],
    [-18, /the render options are an object/],
  ];
  for (const [options, message] of cases) {
    for (const call of [() => sound.renderWav(options), () => sound.measure(options)])
      assert.throws(call, (error) => error instanceof KalvitoneError && message.test(error.message), `${JSON.stringify(options)}`);
  }
  assert.deepEqual(sound.renderWav({ loudnessLufs: undefined, peakDbfs: null, rate: 0, bits: 0 }), plain);
  assert.deepEqual(sound.renderWav(), plain);
});

test("the Wave readers take the wider sample formats the options make", () => {
  const sound = kvt.librarySound("coin-bright");
  const sixteen = decodeWave(sound.renderWav());
  for (const bits of [24, 32]) {
    const wide = decodeWave(sound.renderWav({ bits }));
    assert.equal(wide.bitsPerSample, bits);
    assert.equal(wide.sampleRate, sixteen.sampleRate);
    // Widened samples are the same values: the engine's 16-bit samples, exactly.
    assert.deepEqual(wide.channels, sixteen.channels);
    const summary = summarizeWave(sound.renderWav({ bits }));
    assert.equal(summary.peak, summarizeWave(sound.renderWav()).peak);
  }
  // At the top of full scale, every format counts the sample as clipped.
  const loud = kvt.librarySound("coin-bright").set("volume", 32767);
  for (const bits of [16, 24, 32]) assert.ok(summarizeWave(loud.renderWav({ peakDbfs: 0, bits })).clippedSamples >= 1, `${bits} bits`);
});

