// Renders off the page's main thread: the worker (worker.js) has its own copy of the module and
// turns a document into its Wave file; each request resolves with { wave, milliseconds, levels },
// levels being a promise of the sound's measure() (null when it could not be made). A wave
// the page is done with can be handed back (recycle): the next request takes its buffer to the
// worker, which writes the next file into it.

export class Renderer {
  constructor() {
    this.worker = new Worker(new URL("./worker.js", import.meta.url), { type: "module" });
    this.pending = new Map();
    // The levels still to come, by request.
    this.levels = new Map();
    this.next = 1;
    this.spare = null;
    this.worker.addEventListener("message", ({ data }) => {
      if ("levels" in data) {
        this.levels.get(data.id)?.(data.levels);
        this.levels.delete(data.id);
        return;
      }
      const request = this.pending.get(data.id);
      if (!request) return;
      this.pending.delete(data.id);
      if (data.error) {
        request.reject(new Error(data.error));
        return;
      }
      const levels = new Promise((resolve) => this.levels.set(data.id, resolve));
      request.resolve({ wave: new Uint8Array(data.wave, 0, data.length), milliseconds: data.milliseconds, levels });
    });
    this.worker.addEventListener("error", (event) => {
      for (const request of this.pending.values()) request.reject(new Error(event.message || "the render worker failed"));
      this.pending.clear();
      for (const resolve of this.levels.values()) resolve(null);
      this.levels.clear();
    });
  }

  render(document) {
    const id = this.next++;
    const bytes = document.slice();
    const spare = this.spare;
    this.spare = null;
    const transfers = spare ? [bytes.buffer, spare] : [bytes.buffer];
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ id, document: bytes.buffer, spare }, transfers);
    });
  }

  // `wave` (from render) is no longer read by anyone: its buffer goes to the next render, and
  // the wave is emptied then.
  recycle(wave) {
    this.spare = wave.buffer;
  }
}
