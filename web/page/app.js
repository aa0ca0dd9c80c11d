// The sound designer: one sound, edited through the window's controls and curves, made by the
// generators, Randomize, Mutate and the starter library, played through Web Audio, exported,
// saved, loaded and shared. The page's own module answers the controls at once; renders run in
// the worker (renderer.js), so the page never waits on one.
import { loadKalvitone } from "./kalvitone/kalvitone.js";
import { ControlPanel } from "./controls.js";
import { CurveEditor } from "./curve-editor.js";
import { History } from "./history.js";
import { Player } from "./player.js";
import { Renderer } from "./renderer.js";
import { drawWaveform, figuresText } from "./waveform.js";

const $ = (id) => document.getElementById(id);
const kvt = await loadKalvitone();
const renderer = new Renderer();
const player = new Player();
const history = new History();

let sound = kvt.defaultSound();
let soundName = "Kalvitone sound";
let lastWave = null;
let dragStart = null; // the document before a curve drag or edit that is still going on

const supportsText = kvt.hasSoundTexts;

function status(text) {
  $("status").textContent = text;
}

function randomSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

// A category's name as the window's toolbar shows it: "powerup" -> "Powerup".
function title(name) {
  return name.charAt(0).toUpperCase() + name.slice(1);
}

// --- the controls and curves ----------------------------------------------------------------

const panel = new ControlPanel(kvt, (control, position) => {
  change(control.name, `control:${control.index}`, () => sound.setControl(control.index, position));
});
const designer = $("designer");
designer.replaceChildren();
panel.build(designer, $("loop-slot"));

const editors = kvt.curves().map(
  (curve) =>
    new CurveEditor(kvt, curve, {
      sound: () => sound,
      begin: (label, merge = null) => {
        dragStart ??= { document: sound.toBytes(), label, merge };
      },
      change: () => showSound(false),
      commit: () => {
        if (dragStart) history.record(dragStart.document, dragStart.label, dragStart.merge);
        dragStart = null;
        updateUndo();
      },
    }),
);
// The window shows each curve in the group of the controls that belong to it: the base waveform
// in the first group, the envelope in the second, the FM curve in the third.
editors.forEach((editor, index) => panel.groups[index]?.append(editor.build()));

function showSound(redrawCurves = true) {
  panel.show(sound);
  if (redrawCurves) for (const editor of editors) editor.draw();
}

// One change of the sound: recorded for undo (a run with the same key is one step), then shown.
function change(label, key, body) {
  const before = sound.toBytes();
  try {
    body();
  } catch (error) {
    status(error.message);
    showSound();
    return;
  }
  history.record(before, label, key);
  showSound();
  updateUndo();
}

// Replaces the whole sound (a generator, the library, a load, a link): one undo step.
function replaceSound(next, label, name = soundName) {
  history.record(sound.toBytes(), label);
  history.seal();
  sound.dispose();
  sound = next;
  soundName = name;
  showSound();
  updateUndo();
}

function updateUndo() {
  $("undo").disabled = !history.canUndo;
  $("redo").disabled = !history.canRedo;
  $("undo").title = history.canUndo ? `Undo ${history.past.at(-1).label} (Ctrl+Z)` : "Undo (Ctrl+Z)";
  $("redo").title = history.canRedo ? `Redo ${history.future.at(-1).label} (Ctrl+Y)` : "Redo (Ctrl+Y)";
}

function undo() {
  const step = history.undo(sound.toBytes());
  if (step) restore(step, `Undone: ${step.label}`);
}

function redo() {
  const step = history.redo(sound.toBytes());
  if (step) restore(step, `Redone: ${step.label}`);
}

function restore(step, message) {
  sound.dispose();
  sound = kvt.soundFromBytes(step.document);
  showSound();
  updateUndo();
  status(message);
}

// --- making sounds --------------------------------------------------------------------------

const generators = $("generators");
for (const category of kvt.categories()) {
  if (category.name === "random") continue;
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = title(category.name);
  button.title = category.description;
  button.addEventListener("click", () => {
    const seed = randomSeed();
    replaceSound(kvt.generate(category.name, seed), title(category.name), `${category.name}-${seed}`);
    status(`${title(category.name)}, seed ${seed}`);
    play();
  });
  generators.append(button);
}

$("randomize").addEventListener("click", () => {
  const seed = randomSeed();
  replaceSound(kvt.randomize(seed), "Randomize", `random-${seed}`);
  status(`Randomize, seed ${seed}`);
  play();
});

$("mutate").addEventListener("click", () => {
  const spread = Number($("spread").value);
  const seed = randomSeed();
  change(`Mutate ${spread} %`, null, () => sound.mutate(spread, seed));
  status(`Mutate by ${spread} %, seed ${seed}`);
  play();
});

$("new-sound").addEventListener("click", () => {
  replaceSound(kvt.defaultSound(), "New", "Kalvitone sound");
  status("The default sound");
});

const library = $("library");
library.add(new Option("Starter sounds…", ""));
const byCategory = new Map();
for (const entry of kvt.librarySounds()) {
  if (!byCategory.has(entry.category)) byCategory.set(entry.category, []);
  byCategory.get(entry.category).push(entry);
}
for (const [category, entries] of byCategory) {
  const group = document.createElement("optgroup");
  group.label = title(category || "other");
  for (const entry of entries) {
    const option = new Option(entry.name, entry.name);
    option.title = entry.description;
    group.append(option);
  }
  library.append(group);
}
library.addEventListener("change", () => {
  if (!library.value) return;
  const name = library.value;
  replaceSound(kvt.librarySound(name), `Library ${name}`, name);
  status(kvt.librarySounds().find((entry) => entry.name === name).description);
  library.value = "";
});

// --- hearing and exporting ------------------------------------------------------------------

async function renderNow() {
  const { wave, milliseconds, levels } = await renderer.render(sound.toBytes());
  // The wave before it was only kept for the strip, and whoever asked for it has used it
  // (played or downloaded it) by now.
  if (lastWave) renderer.recycle(lastWave);
  lastWave = wave;
  drawWaveform($("waveform"), wave);
  $("figures").textContent = figuresText(wave, milliseconds);
  // The levels come after the render; a later render's figures are not overwritten by them.
  levels.then((measured) => {
    if (lastWave === wave && measured) $("figures").textContent = figuresText(wave, milliseconds, measured);
  });
  return wave;
}

async function play() {
  try {
    const wave = await renderNow();
    const loop = kvt.controls().find((control) => control.field === "loopOn");
    player.play(wave, sound.control(loop.index) === 1);
  } catch (error) {
    status(error.message);
  }
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

$("play").addEventListener("click", play);
$("stop").addEventListener("click", () => player.stop());
$("export-wave").addEventListener("click", async () => {
  try {
    download(await renderNow(), `${soundName}.wav`, "audio/wav");
    status(`Exported ${soundName}.wav`);
  } catch (error) {
    status(error.message);
  }
});
$("save-kvt").addEventListener("click", () => download(sound.toBytes(), `${soundName}.kvt`, "application/octet-stream"));
$("save-json").addEventListener("click", () =>
  download(JSON.stringify(sound.toJSON(), null, 2) + "\n", `${soundName}.json`, "application/json"),
);

// --- loading, dropping and sharing ----------------------------------------------------------

async function loadFile(file) {
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const text = file.name.toLowerCase().endsWith(".json") || bytes[0] === 0x7b;
    const next = text ? kvt.soundFromJSON(new TextDecoder().decode(bytes)) : kvt.soundFromBytes(bytes);
    replaceSound(next, `Load ${file.name}`, file.name.replace(/\.(kvt|json)$/i, ""));
    status(`Loaded ${file.name}`);
  } catch (error) {
    status(`${file.name}: ${error.message}`);
  }
}

$("load").addEventListener("click", () => $("load-file").click());
$("load-file").addEventListener("change", () => {
  const [file] = $("load-file").files;
  if (file) loadFile(file);
  $("load-file").value = "";
});
document.addEventListener("dragover", (event) => {
  if (![...event.dataTransfer.types].includes("Files")) return;
  event.preventDefault();
  document.body.classList.add("dragging");
});
document.addEventListener("dragleave", (event) => {
  if (event.relatedTarget === null) document.body.classList.remove("dragging");
});
document.addEventListener("drop", (event) => {
  document.body.classList.remove("dragging");
  const [file] = event.dataTransfer.files;
  if (!file) return;
  event.preventDefault();
  loadFile(file);
});

$("share").addEventListener("click", async () => {
  const link = `${location.origin}${location.pathname}#${sound.toText()}`;
  history.seal();
  window.history.replaceState(null, "", link);
  try {
    await navigator.clipboard.writeText(link);
    status("The link to this sound is on the clipboard and in the address bar.");
  } catch {
    status("The link to this sound is in the address bar.");
  }
});

function openLink() {
  const hash = decodeURIComponent(location.hash.slice(1));
  if (!hash.startsWith("kvt1:") || !supportsText) return;
  try {
    const next = kvt.soundFromText(hash);
    if (next.toBytes().every((byte, i) => byte === sound.toBytes()[i])) return next.dispose();
    replaceSound(next, "Open link", "shared sound");
    status("The sound of the link");
  } catch (error) {
    status(`The link's sound cannot be read: ${error.message}`);
  }
}
window.addEventListener("hashchange", openLink);

for (const id of ["share", "save-json"]) $(id).hidden = !supportsText;

// --- keys -----------------------------------------------------------------------------------

$("undo").addEventListener("click", undo);
$("redo").addEventListener("click", redo);
document.addEventListener("keydown", (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
  const key = event.key.toLowerCase();
  if (key === "z" && !event.shiftKey) undo();
  else if (key === "y" || (key === "z" && event.shiftKey)) redo();
  else return;
  event.preventDefault();
});

new ResizeObserver(() => drawWaveform($("waveform"), lastWave)).observe($("waveform"));
openLink();
showSound();
updateUndo();
designer.setAttribute("aria-busy", "false");
// The moment the designer answers input, for the benchmark's load time.
performance.mark("kalvitone-ready");
