// The package under node renders byte for byte what kalvitone-render writes: the starter
// sounds, and documents made at random through the package itself (generated and mutated
// sounds, every control at a random position, random curves and a few settings no control
// gives), rendered by the tool in one batch.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { loadPackage, privateFolder, renderTool, repository, seededRandom } from "./helpers.mjs";

const { loadKalvitone } = await loadPackage();
const kvt = await loadKalvitone();
const RandomDocuments = Number(process.env.KALVITONE_RANDOM_DOCUMENTS ?? 2000);

function randomSound(random) {
  const kind = random.between(0, 3);
  if (kind === 0) {
    const categories = kvt.categories().map((category) => category.name);
    return kvt.generate(random.pick(categories), random.between(0, 0xffffffff));
  }
  if (kind === 1) {
    return kvt.randomize(random.between(0, 0xffffffff)).mutate(random.between(0, 100), random.between(0, 0xffffffff));
  }
  const sound = kvt.defaultSound();
  for (const control of kvt.controls()) sound.setControl(control.index, random.between(control.min, control.max));
  for (const curve of ["wave", "envelope", "fm"]) {
    const points = Int32Array.from({ length: 64 }, () => random.between(-40000, 40000));
    sound.setCurve(curve, points);
  }
  if (kind === 3) {
    // Settings beyond the controls, as a damaged or hand-made document holds them.
    sound.set("sampleRateIndex", random.between(-2, 9)).set("sampleFormat", random.between(0, 3));
    sound.set("mono", random.between(-1, 2)).set("reserved", random.between(-1000, 1000));
  }
  // Long sounds are rare at random, as they are among real ones.
  if (random.next() < 0.8) sound.set("durationMs", random.between(100, 2000));
  return sound;
}

// Renders every document of `folder` with the tool, then compares each with the package.
function compareWithTool(folder, names) {
  const out = path.join(folder, "out");
  execFileSync(renderTool, [...names.map((name) => path.join(folder, `${name}.kvt`)), "--out-dir", out], {
    stdio: ["ignore", "ignore", "pipe"],
  });
  const differing = [];
  for (const name of names) {
    const sound = kvt.soundFromBytes(readFileSync(path.join(folder, `${name}.kvt`)));
    const ours = sound.renderWav();
    sound.dispose();
    if (!Buffer.from(ours).equals(readFileSync(path.join(out, `${name}.wav`)))) differing.push(name);
  }
  return differing;
}

test("the starter sounds render as kalvitone-render renders them", () => {
  const folder = path.join(repository, "starter", "sounds");
  const names = readdirSync(folder)
    .filter((file) => file.endsWith(".kvt"))
    .map((file) => file.slice(0, -4));
  assert.equal(names.length, kvt.librarySounds().length);
  const copies = privateFolder("kvt-starter-");
  for (const name of names) writeFileSync(path.join(copies, `${name}.kvt`), kvt.librarySound(name).toBytes());
  assert.deepEqual(compareWithTool(copies, names), []);
});

test(`${RandomDocuments} random documents render as kalvitone-render renders them`, () => {
  const folder = privateFolder("kvt-random-");
  const random = seededRandom(20270101);
  const names = [];
  for (let i = 0; i < RandomDocuments; i++) {
    const sound = randomSound(random);
    const name = `random-${String(i).padStart(4, "0")}`;
    writeFileSync(path.join(folder, `${name}.kvt`), sound.toBytes());
    sound.dispose();
    names.push(name);
  }
  assert.deepEqual(compareWithTool(folder, names), []);
});
