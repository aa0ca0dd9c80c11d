// The page's render worker: loads the package's module once, then renders each document it is
// sent and answers with the Wave file's bytes and the time the render took, then, in a second
// answer, with the sound's levels (measure(): loudness and true peak), which take longer than
// the render, so that the strip need not wait for them. A request may bring a spare buffer (a
// Wave file the page is done with): the file is written into it when it fits, which spares the
// browser a fresh buffer, and its memory, for every render.
import { loadKalvitone } from "./kalvitone/kalvitone.js";

const ready = loadKalvitone();

self.addEventListener("message", async ({ data }) => {
  try {
    const kvt = await ready;
    const sound = kvt.soundFromBytes(new Uint8Array(data.document));
    const start = performance.now();
    const wave = sound.renderWav({}, data.spare);
    const milliseconds = performance.now() - start;
    self.postMessage({ id: data.id, wave: wave.buffer, length: wave.length, milliseconds }, [wave.buffer]);
    try {
      self.postMessage({ id: data.id, levels: sound.measure() });
    } catch {
      self.postMessage({ id: data.id, levels: null });
    }
    sound.dispose();
  } catch (error) {
    self.postMessage({ id: data.id, error: error.message });
  }
});
