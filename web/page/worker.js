// The page's render worker: loads the package's module once, then renders each document it is
// sent and answers with the Wave file's bytes and the time the render took, then, in a second
// answer, with the sound's levels (measure(): loudness and true peak), which take longer than
// the render, so that the strip need not wait for them. The levels are measured only once the
// renders pause (no newer request within MeasureDelayMs), so that a run of renders, as a slider
// drag makes, never waits behind the measures of sounds already replaced; the others' levels
// come as null. A request may bring a spare buffer (a Wave file the page is done with): the
// file is written into it when it fits, which spares the browser a fresh buffer, and its
// memory, for every render.
import { loadKalvitone } from "./kalvitone/kalvitone.js";

const ready = loadKalvitone();
const MeasureDelayMs = 50;
let latest = 0;

self.addEventListener("message", async ({ data }) => {
  try {
    latest = data.id;
    const kvt = await ready;
    const sound = kvt.soundFromBytes(new Uint8Array(data.document));
    const start = performance.now();
    const wave = sound.renderWav({}, data.spare);
    const milliseconds = performance.now() - start;
    self.postMessage({ id: data.id, wave: wave.buffer, length: wave.length, milliseconds }, [wave.buffer]);
    setTimeout(() => {
      let levels = null;
      try {
        if (latest === data.id) levels = sound.measure();
      } catch {
        levels = null;
      }
      sound.dispose();
      self.postMessage({ id: data.id, levels });
    }, MeasureDelayMs);
  } catch (error) {
    self.postMessage({ id: data.id, error: error.message });
  }
});
