// The package's render options and measure against kalvitone-render's: for a few starter
// sounds under each set of options the Wave bytes are the tool's, and measure() gives the
// figures --analyze prints.
//
// One difference is allowed, and only where it arises: a resample to 32-bit float samples.
// The resampler's arithmetic here (WebAssembly, its math library) and on the desktop (glibc,
// and the resampler's AVX engine where the processor has AVX) differ in the last bits of a
// double, at most about 4e-15 of full scale; rounding to 8, 16 or 24 bits hides that, a float
// sample may keep it. Those files are compared sample by sample within 1e-12 (-240 dBFS).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { loadPackage, privateFolder, renderTool } from "./helpers.mjs";

const { loadKalvitone, decodeWave } = await loadPackage();
const kvt = await loadKalvitone();

// Short and long, quiet and loud, mono and stereo, one that the ceiling holds at -14 LUFS.
const Sounds = ["click-button", "coin-bright", "explosion-big-rumble", "siren-wail-loop", "whoosh-pass-left"];
const FloatTolerance = 1e-12;

const Cases = [
  { tool: ["--loudness", "-18"], options: { loudnessLufs: -18 } },
  { tool: ["--loudness", "-14", "--true-peak", "-1"], options: { loudnessLufs: -14, truePeakDbtp: -1 } },
  { tool: ["--true-peak", "-2"], options: { truePeakDbtp: -2 } },
  { tool: ["--trim"], options: { trimDbfs: -60 } },
  { tool: ["--rate", "48000", "--bits", "24"], options: { rate: 48000, bits: 24 } },
  { tool: ["--peak", "-3"], options: { peakDbfs: -3 } },
  { tool: ["--loudness", "-16", "--trim", "-50", "--rate", "22050", "--bits", "16"], options: { loudnessLufs: -16, trimDbfs: -50, rate: 22050, bits: 16 } },
  { tool: ["--bits", "32f"], options: { bits: 32 } },
  { tool: ["--rate", "48000", "--bits", "32f"], options: { rate: 48000, bits: 32 }, within: FloatTolerance },
];

const folder = privateFolder("kvt-levels-");
const documents = Sounds.map((name) => {
  const file = path.join(folder, `${name}.kvt`);
  writeFileSync(file, kvt.librarySound(name).toBytes());
  return file;
});

function tool(args) {
  return execFileSync(renderTool, args, { stdio: ["ignore", "pipe", "pipe"], maxBuffer: 1 << 26 });
}

// The largest difference between two Wave files' samples, both decoded alike.
function largestDifference(ours, theirs) {
  const a = decodeWave(ours).channels;
  const b = decodeWave(theirs).channels;
  assert.equal(a.length, b.length);
  let largest = 0;
  a.forEach((channel, c) => {
    assert.equal(channel.length, b[c].length);
    for (let i = 0; i < channel.length; i++) largest = Math.max(largest, Math.abs(channel[i] - b[c][i]));
  });
  return largest;
}

test("renderWav under options makes kalvitone-render's file for the same options", () => {
  for (const { tool: args, options, within } of Cases) {
    const out = path.join(folder, `out-${args.join("")}`);
    tool([...documents, "--out-dir", out, ...args]);
    for (const name of Sounds) {
      const theirs = readFileSync(path.join(out, `${name}.wav`));
      const ours = kvt.librarySound(name).renderWav(options);
      const label = `${name} ${args.join(" ")}`;
      if (within === undefined) assert.ok(Buffer.from(ours).equals(theirs), `${label}: the bytes differ`);
      else {
        assert.ok(Buffer.from(ours.subarray(0, 58)).equals(theirs.subarray(0, 58)), `${label}: the headers differ`);
        assert.ok(largestDifference(ours, theirs) <= within, `${label}: a sample differs by more than ${within}`);
      }
    }
  }
});

// measure()'s figures as --analyze prints them: to a hundredth, null for silence.
function toHundredths(measured) {
  const hundredths = (value) => (value === null ? null : Number(value.toFixed(2)) + 0);
  return Object.fromEntries(Object.entries(measured).map(([key, value]) => [key, hundredths(value)]));
}

test("measure() gives the figures --analyze prints, to its hundredths", () => {
  for (const { tool: args, options } of [{ tool: [], options: {} }, ...Cases.slice(0, 4)]) {
    const lines = tool([...documents, "--analyze", ...args]).toString().trim().split("\n");
    const analyzed = lines.map((line) => JSON.parse(line));
    assert.deepEqual(analyzed.map((entry) => entry.name), Sounds);
    for (const { name, ...figures } of analyzed) {
      assert.deepEqual(toHundredths(kvt.librarySound(name).measure(options)), figures, `${name} ${args.join(" ")}`);
    }
  }
});

test("the levels of a silent sound are null, as --analyze prints them", () => {
  const silent = kvt.defaultSound().set("volume", 0);
  const file = path.join(folder, "silent.kvt");
  writeFileSync(file, silent.toBytes());
  const { name, ...figures } = JSON.parse(tool([file, "--analyze"]).toString());
  assert.equal(name, "silent");
  const measured = silent.measure();
  assert.deepEqual(toHundredths(measured), figures);
  assert.deepEqual([measured.integratedLufs, measured.truePeakDbtp, measured.samplePeakDbfs], [null, null, null]);
});
