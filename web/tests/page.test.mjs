// The web page in headless Chromium: what it exports is kalvitone-render's bytes for the same
// document, a dragged curve point changes the document as the window's editor does, undo and
// redo, every control reached and changed from the keyboard, share links, Web Audio gets the
// rendered samples, no serious accessibility fault (axe-core), and a phone's width holds the page.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { after, before, test } from "node:test";

import { downloadsTo, openPage, startBrowser, startServer } from "./browser.mjs";
import { loadPackage, privateFolder, renderTool } from "./helpers.mjs";

const { loadKalvitone } = await loadPackage();
const kvt = await loadKalvitone();
const supportsText = kvt.hasSoundTexts;

let server;
let chromium;
const downloads = privateFolder("kvt-downloads-");

before(async () => {
  server = await startServer();
  chromium = await startBrowser();
});

after(async () => {
  await chromium?.close();
  server?.stop();
});

// Clicks the button `name` and waits for the file it downloads; returns its bytes.
async function downloadBy(page, name) {
  for (const file of readdirSync(downloads)) rmSync(path.join(downloads, file));
  await page.locator(`::-p-aria(${name})`).click();
  for (let waited = 0; waited < 10000; waited += 50) {
    const files = readdirSync(downloads).filter((file) => !file.endsWith(".crdownload"));
    if (files.length === 1) return { name: files[0], bytes: readFileSync(path.join(downloads, files[0])) };
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`${name} downloaded nothing`);
}

// kalvitone-render's Wave file for a document.
function toolRender(document) {
  const input = path.join(privateFolder("kvt-tool-"), "sound.kvt");
  writeFileSync(input, document);
  return execFileSync(renderTool, [input, "-o", "-"], { maxBuffer: 1 << 26 });
}

const require = createRequire(import.meta.url);

async function opened(width = 1280) {
  const page = await openPage(chromium.browser, server.url, width);
  await downloadsTo(page, downloads);
  return page;
}

async function valueText(page, name) {
  return page.$eval(`[aria-label="${name}"]`, (input) => input.getAttribute("aria-valuetext"));
}

test("a generator, then Export Wave: the file is kalvitone-render's for the same document", async () => {
  const page = await opened();
  await page.locator("::-p-aria(Laser)").click();
  await page.waitForFunction(() => document.getElementById("figures").textContent.includes("rendered in"));
  const wave = await downloadBy(page, "Export Wave");
  const document = await downloadBy(page, "Save .kvt");
  assert.match(wave.name, /^laser-\d+\.wav$/);
  assert.equal(document.bytes.length, 1100);
  assert.ok(wave.bytes.equals(toolRender(document.bytes)));
  // The strip's figures are those of the file, with its loudness and true peak once measured.
  await page.waitForFunction(() => document.getElementById("figures").textContent.includes("LUFS"));
  const figures = await page.$eval("#figures", (p) => p.textContent);
  // Each figure keeps its number and unit together with a no-break space.
  assert.match(figures, new RegExp(`^\\d\\.\\d{3}\u00a0s · ${wave.bytes.length.toLocaleString("en-US")}\u00a0bytes · `));
  const levels = kvt.soundFromBytes(document.bytes).measure();
  const shown = ` · ${levels.integratedLufs.toFixed(1)}\u00a0LUFS · true peak ${levels.truePeakDbtp.toFixed(1)}\u00a0dBTP · `;
  assert.ok(figures.includes(shown), `${figures} lacks${shown}`);
  // More renders, of longer and shorter files, into the buffers of the waves before them.
  for (const generator of ["Explosion", "Blip", "Explosion"]) {
    await page.locator(`::-p-aria(${generator})`).click();
    const next = await downloadBy(page, "Export Wave");
    const nextDocument = await downloadBy(page, "Save .kvt");
    assert.ok(next.bytes.equals(toolRender(nextDocument.bytes)), generator);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a curve point dragged with the mouse changes the document as the window's editor does", async () => {
  const page = await opened();
  const canvas = await page.$('canvas[aria-label="Envelope curve"]');
  const box = await canvas.boundingBox();
  const handle = 5;
  const point = kvt.handlePoint("envelope", 16, handle);
  const x = box.x + (point * box.width) / 63;
  const height = Math.round(box.height);
  await page.mouse.move(x, box.y + box.height - 2);
  await page.mouse.down();
  await page.mouse.move(x + 15, box.y + 30, { steps: 5 }); // only the row counts while dragging
  await page.mouse.move(x + 20, box.y + 20, { steps: 3 });
  await page.mouse.up();
  const document = await downloadBy(page, "Save .kvt");
  const expected = kvt.defaultSound().dragCurve("envelope", 16, handle, kvt.dragValue("envelope", height, 20));
  assert.deepEqual(kvt.soundFromBytes(document.bytes).curve("envelope"), expected.curve("envelope"));
  // One drag, one undo step back to the default curve.
  await page.keyboard.down("Control");
  await page.keyboard.press("z");
  await page.keyboard.up("Control");
  const undone = await downloadBy(page, "Save .kvt");
  assert.ok(undone.bytes.equals(Buffer.from(kvt.defaultSound().toBytes())));
  await page.close();
});

test("undo and redo: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z; a run of keys on one slider is one step", async () => {
  const page = await opened();
  await page.focus('[aria-label="Duration"]');
  for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowRight");
  assert.equal(await valueText(page, "Duration"), "0.765 Sec");
  await page.focus('[aria-label="Echo delay"]');
  await page.keyboard.press("Home");
  assert.equal(await valueText(page, "Echo delay"), "1");
  const keys = async (...combo) => {
    for (const key of combo) await page.keyboard.down(key);
    for (const key of combo.reverse()) await page.keyboard.up(key);
  };
  await keys("Control", "z");
  assert.equal(await valueText(page, "Echo delay"), "140");
  assert.equal(await valueText(page, "Duration"), "0.765 Sec");
  await keys("Control", "z");
  assert.equal(await valueText(page, "Duration"), "0.750 Sec");
  assert.ok(await page.$eval("#undo", (button) => button.disabled));
  await keys("Control", "y");
  assert.equal(await valueText(page, "Duration"), "0.765 Sec");
  await keys("Control", "Shift", "Z");
  assert.equal(await valueText(page, "Echo delay"), "1");
  assert.ok(await page.$eval("#redo", (button) => button.disabled));
  await page.close();
});

test("the keyboard reaches and changes every control, curve and command", async () => {
  const page = await opened();
  const reached = new Set();
  let changed = 0;
  for (let presses = 0; presses < 400; presses++) {
    await page.keyboard.press("Tab");
    const focused = await page.evaluate(() => {
      const element = document.activeElement;
      const label = element.labels?.[0]?.textContent.trim();
      return {
        name: element.getAttribute("aria-label") ?? label ?? element.textContent.trim(),
        kind: element.type ?? element.getAttribute("role"),
        tag: element.tagName,
        state: element.getAttribute("aria-valuetext") ?? element.value + String(element.checked),
        last: element === document.querySelector("#share:not([hidden])") || element.id === "load",
      };
    });
    if (focused.tag === "BODY" || reached.has(`${focused.name}|${focused.kind}`)) {
      if (reached.size > 0 && focused.tag === "BODY") break;
      if (reached.size > 0) break;
    }
    reached.add(`${focused.name}|${focused.kind}`);
    const key = { range: "End", checkbox: " ", radio: "ArrowRight", slider: "ArrowUp" }[focused.kind];
    if (!key) continue;
    await page.keyboard.press(key);
    let after = await page.evaluate(
      () => document.activeElement.getAttribute("aria-valuetext") ?? document.activeElement.value + String(document.activeElement.checked),
    );
    if (after === focused.state && focused.kind === "range") {
      await page.keyboard.press("Home");
      after = await page.evaluate(() => document.activeElement.getAttribute("aria-valuetext"));
    }
    assert.notEqual(after, focused.state, `${focused.name} did not change by keyboard`);
    changed++;
  }
  const names = [...reached].map((entry) => entry.split("|")[0]);
  for (const control of kvt.controls()) {
    if (control.kind === "choice") assert.ok(control.choices.some((choice) => names.includes(choice)), control.name);
    else assert.ok(names.includes(control.name), `${control.name} is not reached by Tab`);
  }
  for (const curve of kvt.curves()) assert.ok(names.includes(curve.name), curve.name);
  for (const command of ["Laser", "Randomize", "Mutate", "Play", "Stop", "Export Wave", "Save .kvt", "Load…"])
    assert.ok(names.includes(command), command);
  assert.ok(changed >= kvt.controls().length);
  await page.close();
});

test("Play hands Web Audio the rendered samples, looping when Loop is ticked", async () => {
  const page = await chromium.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const start = AudioBufferSourceNode.prototype.start;
    window.played = [];
    AudioBufferSourceNode.prototype.start = function (...args) {
      const buffer = this.buffer;
      window.played.push({
        rate: buffer.sampleRate,
        loop: this.loop,
        channels: Array.from({ length: buffer.numberOfChannels }, (_, c) => Array.from(buffer.getChannelData(c))),
      });
      return start.apply(this, args);
    };
  });
  await page.goto(server.url);
  await page.waitForSelector("main[aria-busy=false]");
  await page.locator('::-p-aria(Loop)').click();
  await page.locator("::-p-aria(Play)").click();
  await page.waitForFunction(() => window.played.length === 1);
  const [played] = await page.evaluate(() => window.played);
  const expected = kvt.defaultSound().set("loopOn", 1).renderSamples();
  assert.equal(played.rate, expected.sampleRate);
  assert.equal(played.loop, true);
  assert.deepEqual(
    played.channels,
    expected.channels.map((channel) => Array.from(channel)),
  );
  await page.close();
});

test("a share link opened in a new page gives the same sound", { skip: !supportsText }, async () => {
  const page = await opened();
  await page.locator("::-p-aria(Explosion)").click();
  await page.locator("::-p-aria(Share link)").click();
  const link = await page.evaluate(() => location.href);
  assert.match(link, /#kvt1:[A-Za-z0-9_-]+$/);
  const original = await downloadBy(page, "Export Wave");
  const second = await chromium.browser.newPage();
  await downloadsTo(second, downloads);
  await second.goto(link);
  await second.waitForSelector("main[aria-busy=false]");
  const shared = await downloadBy(second, "Export Wave");
  assert.ok(shared.bytes.equals(original.bytes));
  await second.close();
  await page.close();
});

test("axe-core finds no serious or critical violation, at 1280 and at 360 px", async () => {
  const axe = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  for (const width of [1280, 360]) {
    const page = await chromium.browser.newPage();
    await page.setBypassCSP(true);
    await page.setViewport({ width, height: 900 });
    await page.goto(server.url);
    await page.waitForSelector("main[aria-busy=false]");
    await page.addScriptTag({ content: axe });
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document);
      return result.violations.map(({ id, impact, nodes }) => ({ id, impact, where: nodes.map((n) => n.target.join(" ")) }));
    });
    assert.deepEqual(
      violations.filter((v) => v.impact === "serious" || v.impact === "critical"),
      [],
      `at ${width} px`,
    );
    await page.close();
  }
});

test("a phone's 360 px hold the page without sideways scrolling", async () => {
  const page = await opened(360);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, `the page is ${overflow} px wider than the screen`);
  assert.ok(existsSync(downloads));
  await page.close();
});

test("every slider's shown value, at either end of its range, stays inside its panel's padding", async () => {
  for (const width of [360, 1280]) {
    const page = await opened(width);
    const outside = await page.evaluate(() => {
      const found = [];
      for (const input of document.querySelectorAll("main input[type=range]")) {
        const group = input.closest(".group");
        const inner = group.getBoundingClientRect().right - parseFloat(getComputedStyle(group).paddingRight);
        for (const end of [input.min, input.max]) {
          input.value = end;
          input.dispatchEvent(new Event("input", { bubbles: true }));
          const text = document.createRange();
          text.selectNodeContents(input.output);
          const right = text.getBoundingClientRect().right;
          if (right > inner) found.push(`${input.getAttribute("aria-label")} "${input.output.value}" by ${(right - inner).toFixed(1)} px`);
        }
      }
      return found;
    });
    assert.deepEqual(outside, [], `at ${width} px`);
    await page.close();
  }
});
