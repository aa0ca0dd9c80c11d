// Assembles what scripts/web ships from the sources and the built module:
//   OUT/package/: the npm package (web/package, the module, the licence, the starter sounds as
//                 a module of their own, the version of the library);
//   OUT/site/:    the web page (web/page) with the package beside it in kalvitone/.
// Usage: node assemble.mjs SOURCE_DIR MODULE_DIR OUT_DIR
import { cp, mkdir, readFile, readdir, rm, writeFile } from "node:fs/promises";
import path from "node:path";
import { pathToFileURL } from "node:url";

const [source, moduleDir, out] = process.argv.slice(2).map((argument) => path.resolve(argument));
const packageSource = path.join(source, "web", "package");
const packageOut = path.join(out, "package");
const siteOut = path.join(out, "site");

// The starter sounds, each with its manifest line (name, category, how it was made, what it
// is), as base64 documents: a browser has no data folder to read them from.
async function starterModule() {
  const folder = path.join(source, "starter", "sounds");
  const manifest = new Map();
  for (const line of (await readFile(path.join(folder, "sounds.txt"), "utf8")).split("\n")) {
    if (!line.trim() || line.startsWith("#")) continue;
    const [name, category = "", , description = ""] = line.split("\t");
    manifest.set(name, { category, description });
  }
  const names = (await readdir(folder)).filter((file) => file.endsWith(".kvt")).sort();
  const sounds = [];
  for (const file of names) {
    const name = file.slice(0, -4);
    const { category = "", description = "" } = manifest.get(name) ?? {};
    const document = (await readFile(path.join(folder, file))).toString("base64");
    sounds.push({ name, category, description, document });
  }
  return (
    "// The starter library's sounds (generated from starter/sounds by scripts/web): each with its\n" +
    "// category, description and document in base64.\n" +
    `export const starterSounds = ${JSON.stringify(sounds, null, 1)};\n`
  );
}

await rm(packageOut, { recursive: true, force: true });
await mkdir(packageOut, { recursive: true });
for (const entry of await readdir(packageSource)) {
  if (entry === "node_modules") continue;
  await cp(path.join(packageSource, entry), path.join(packageOut, entry), { recursive: true });
}
for (const file of ["kalvitone-wasm.js", "kalvitone-wasm.wasm"])
  await cp(path.join(moduleDir, file), path.join(packageOut, file));
await cp(path.join(source, "LICENSE"), path.join(packageOut, "LICENSE"));
await writeFile(path.join(packageOut, "starter-sounds.js"), await starterModule());

// The package's version is the library's, from its one source (the project's version).
const { loadKalvitone } = await import(pathToFileURL(path.join(packageOut, "kalvitone.js")).href);
const kvt = await loadKalvitone();
const manifestPath = path.join(packageOut, "package.json");
const manifest = JSON.parse(await readFile(manifestPath, "utf8"));
manifest.version = kvt.version;
await writeFile(manifestPath, JSON.stringify(manifest, null, 2) + "\n");

await rm(siteOut, { recursive: true, force: true });
await mkdir(siteOut, { recursive: true });
await cp(path.join(source, "web", "page"), siteOut, { recursive: true });
await mkdir(path.join(siteOut, "kalvitone"));
for (const file of ["kalvitone.js", "kalvitone-wasm.js", "kalvitone-wasm.wasm", "starter-sounds.js"])
  await cp(path.join(packageOut, file), path.join(siteOut, "kalvitone", file));
