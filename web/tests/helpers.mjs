// What the web tests share: where the built package and tool are, a private folder per test
// file, and a small seeded random source (so that a failing case can be made again).
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
export const buildWeb = path.join(repository, "build-web");
export const renderTool = process.env.KALVITONE_RENDER ?? path.join(repository, "build", "cli", "kalvitone-render");

export async function loadPackage() {
  return import(pathToFileURL(path.join(buildWeb, "package", "kalvitone.js")).href);
}

// A folder of its own, removed when the process ends.
export function privateFolder(prefix) {
  const folder = mkdtempSync(path.join(tmpdir(), prefix));
  process.on("exit", () => rmSync(folder, { recursive: true, force: true }));
  return folder;
}

// Mulberry32: 32-bit state, plain integer steps.
export function seededRandom(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    between: (low, high) => low + Math.floor(next() * (high - low + 1)),
    pick: (items) => items[Math.floor(next() * items.length)],
  };
}
