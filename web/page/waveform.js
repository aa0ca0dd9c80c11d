// The waveform strip: the last rendered sound drawn channel by channel (the lowest and highest
// sample of each column), with the window's figures below it: length, size, peak level, loudness
// and true peak (once they are measured), clipped samples and render time.
import { decodeWave, summarizeWave } from "./kalvitone/kalvitone.js";

const grouped = new Intl.NumberFormat("en-US", { maximumFractionDigits: 0 });

// A figure and its unit, kept on one line where the figures wrap (a narrow screen).
const figure = (value, unit) => `${value}\u00a0${unit}`;

// `levels`: the sound's measure(), or nothing while it is being measured.
export function figuresText(wave, milliseconds, levels = null) {
  const s = summarizeWave(wave);
  let peak = s.peakDbfs === null ? "silent" : `peak ${figure(s.peakDbfs.toFixed(1), "dBFS")}`;
  if (levels?.integratedLufs != null) peak += ` · ${figure(levels.integratedLufs.toFixed(1), "LUFS")}`;
  if (levels?.truePeakDbtp != null) peak += ` · true peak ${figure(levels.truePeakDbtp.toFixed(1), "dBTP")}`;
  const render = figure(milliseconds < 10 ? milliseconds.toFixed(1) : grouped.format(Math.floor(milliseconds)), "ms");
  return `${figure(s.seconds.toFixed(3), "s")} · ${figure(grouped.format(s.bytes), "bytes")} · ${peak} · ${figure(grouped.format(s.clippedSamples), "clipped")} · rendered in ${render}`;
}

export function drawWaveform(canvas, wave) {
  const ratio = window.devicePixelRatio || 1;
  const width = canvas.clientWidth;
  const height = canvas.clientHeight;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const g = canvas.getContext("2d");
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.clearRect(0, 0, width, height);
  if (!wave) return;
  const { channels } = decodeWave(wave);
  const lane = height / channels.length;
  channels.forEach((samples, channel) => {
    const middle = lane * channel + lane / 2;
    g.fillStyle = "#d7dde3";
    g.fillRect(0, middle, width, 1);
    g.fillStyle = "#0b57d0";
    const columns = Math.max(1, Math.floor(width));
    for (let column = 0; column < columns; column++) {
      const first = Math.floor((column * samples.length) / columns);
      const last = Math.max(first + 1, Math.floor(((column + 1) * samples.length) / columns));
      let low = 1;
      let high = -1;
      for (let i = first; i < last && i < samples.length; i++) {
        low = Math.min(low, samples[i]);
        high = Math.max(high, samples[i]);
      }
      if (high < low) continue;
      const top = middle - (high * lane) / 2;
      g.fillRect(column, top, 1, Math.max(1, ((high - low) * lane) / 2));
    }
  });
}
