// Plays rendered sounds through Web Audio: the Wave file's samples into an AudioBuffer at the
// sound's own rate, once or looping; Stop ends what plays.
import { decodeWave } from "./kalvitone/kalvitone.js";

export class Player {
  constructor() {
    this.context = null;
    this.source = null;
  }

  play(wave, loop) {
    this.stop();
    this.context ??= new AudioContext();
    if (this.context.state === "suspended") this.context.resume();
    const { sampleRate, channels } = decodeWave(wave);
    const buffer = this.context.createBuffer(channels.length, Math.max(1, channels[0].length), sampleRate);
    channels.forEach((samples, channel) => buffer.copyToChannel(samples, channel));
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(this.context.destination);
    source.addEventListener("ended", () => {
      if (this.source === source) this.source = null;
    });
    source.start();
    this.source = source;
  }

  stop() {
    if (!this.source) return;
    this.source.stop();
    this.source.disconnect();
    this.source = null;
  }
}
