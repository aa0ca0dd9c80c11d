// The web build's speed and size, measured once and printed with their targets (a benchmark,
// not a test: it fails on nothing but a broken setup):
//   - W1 rendered in the page's render worker, against the native engine's one-thread render
//     of W1 in its own process (BM_HeavySoundW1/1 of kalvitone_bench), measured in the same run;
//   - the default sound rendered in the worker, and under node;
//   - the page's time from opening it on the local server to its designer answering input;
//   - the module and the JavaScript the page loads, gzipped.
// Usage: node web/bench/bench.mjs (scripts/web --bench); KALVITONE_BENCH names another
// kalvitone_bench than build/bench/kalvitone_bench.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { openPage, startBrowser, startServer } from "../tests/browser.mjs";
import { buildWeb, loadPackage, repository } from "../tests/helpers.mjs";

// Renders of W1 per figure: enough for the median to stand clear of a busy machine's spikes.
const Runs = 15;
const nativeBench = process.env.KALVITONE_BENCH ?? path.join(repository, "build", "bench", "kalvitone_bench");

const { loadKalvitone } = await loadPackage();
const kvt = await loadKalvitone();

// W1: the heaviest sound the controls allow (as the engine's benchmarks and golden tests make it).
function heavySoundW1() {
  const sound = kvt.defaultSound();
  const settings = {
    durationMs: 10000, sampleRateIndex: 2, sampleFormat: 1, mono: 0, stereoDirection: 45,
    fmOn: 1, fmLogOn: 1, fmAutoOn: 1, noiseOn: 1, noiseRate: 1, noiseFilter: 49, envelopeOn: 1,
    echoOn: 1, echoCount: 10, echoDelayMs: 1, echoMix: 32512, outputFilterOn: 1, outputFilter: 49,
    distortionOn: 1, boostOn: 1,
  };
  for (const [name, value] of Object.entries(settings)) sound.set(name, value);
  for (let h = 0; h < 8; h++) sound.set(`harmonicOn[${h}]`, 1);
  return sound;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function timeUnderNode(sound, runs) {
  sound.renderWav();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    sound.renderWav();
    times.push(performance.now() - start);
  }
  return median(times);
}

// The native one-thread W1 render in milliseconds, or null without the benchmark program.
function nativeW1() {
  if (!existsSync(nativeBench)) return null;
  const output = execFileSync(
    nativeBench,
    ["--benchmark_filter=^BM_HeavySoundW1/1/", "--benchmark_format=json", "--benchmark_repetitions=5"],
    { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] },
  );
  const runs = JSON.parse(output).benchmarks.filter((b) => b.run_type === "iteration");
  return median(runs.map((b) => b.real_time));
}

// Renders `document` through the page's own Renderer, in a fresh copy of its worker, handing
// each wave back as the page does once the next one has come: the median of `runs` renders (the
// worker's own time and the time from asking to holding the Wave file).
async function timeInWorker(page, document, runs) {
  return page.evaluate(
    async (bytes, count) => {
      const { Renderer } = await import("./renderer.js");
      const renderer = new Renderer();
      const copy = Uint8Array.from(bytes);
      const renderOnce = async () => {
        const start = performance.now();
        const { wave, milliseconds } = await renderer.render(copy);
        const roundTrip = performance.now() - start;
        renderer.recycle(wave);
        return { inside: milliseconds, roundTrip };
      };
      await renderOnce();
      const inside = [];
      const roundTrip = [];
      for (let i = 1; i <= count; i++) {
        const time = await renderOnce();
        inside.push(time.inside);
        roundTrip.push(time.roundTrip);
      }
      renderer.worker.terminate();
      const middle = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
      return { inside: middle(inside), roundTrip: middle(roundTrip) };
    },
    Array.from(document),
    runs,
  );
}

// From the start of the navigation to the designer's "kalvitone-ready" mark, in a fresh page.
async function timeToInteractive(browser, url, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const page = await openPage(browser, url);
    times.push(await page.evaluate(() => performance.getEntriesByName("kalvitone-ready")[0].startTime));
    await page.close();
  }
  return median(times);
}

function gzippedSize(folder, names) {
  return names.reduce((sum, name) => sum + gzipSync(readFileSync(path.join(folder, name)), { level: 9 }).length, 0);
}

const site = path.join(buildWeb, "site");
const packageFiles = ["kalvitone.js", "kalvitone-wasm.js", "kalvitone-wasm.wasm", "starter-sounds.js"].map((file) =>
  path.join("kalvitone", file),
);
const pageScripts = readdirSync(site).filter((file) => file.endsWith(".js"));

const w1 = heavySoundW1();
const w1Document = w1.toBytes();
const defaultDocument = kvt.defaultSound().toBytes();
const nodeDefault = timeUnderNode(kvt.defaultSound(), 50);
const nodeW1 = timeUnderNode(w1, Runs);
const native = nativeW1();

const server = await startServer();
const chromium = await startBrowser();
let worker;
let interactive;
try {
  const page = await openPage(chromium.browser, server.url);
  worker = {
    w1: await timeInWorker(page, w1Document, Runs),
    default: await timeInWorker(page, defaultDocument, 50),
  };
  await page.close();
  interactive = await timeToInteractive(chromium.browser, server.url, 5);
} finally {
  await chromium.close();
  server.stop();
}

const moduleAndPackage = gzippedSize(site, packageFiles);
const everything = moduleAndPackage + gzippedSize(site, pageScripts);
const ms = (value) => `${value.toFixed(2)} ms`;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const verdict = (ok) => (ok ? "within" : "OVER");
const rows = [];
if (native === null) {
  rows.push(["W1 in the worker / native one thread", "no native figure: build kalvitone_bench (scripts/build)", "<= 3", ""]);
} else {
  const ratio = worker.w1.roundTrip / native;
  rows.push([
    "W1 in the worker / native one thread",
    `${ratio.toFixed(2)} (${ms(worker.w1.roundTrip)} posted to received, ${ms(worker.w1.inside)} rendering; native ${ms(native)}; node ${ms(nodeW1)})`,
    "<= 3",
    verdict(ratio <= 3),
  ]);
}
rows.push([
  "the default sound in the worker",
  `${ms(worker.default.roundTrip)} posted to received, ${ms(worker.default.inside)} rendering; node ${ms(nodeDefault)}`,
  "<= 2 ms",
  verdict(worker.default.roundTrip <= 2),
]);
rows.push(["the page, opened to interactive", ms(interactive), "<= 1000 ms", verdict(interactive <= 1000)]);
rows.push([
  ".wasm and JavaScript, gzipped",
  `${kb(everything)} (the module and the package ${kb(moduleAndPackage)}, the page's scripts ${kb(everything - moduleAndPackage)})`,
  "<= 400 KB",
  verdict(everything <= 400 * 1024),
]);
for (const [what, figure, target, result] of rows) console.log(`${what}: ${figure}  [target ${target}: ${result}]`);
