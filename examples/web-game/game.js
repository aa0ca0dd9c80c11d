// A small game that makes its sounds with the kalvitone package when it loads: a coin sound
// from the starter library, a laser for a miss, a power-up every fifth catch. Each sound is
// rendered once into an AudioBuffer; playing one only starts a buffer source.
import { loadKalvitone } from "kalvitone";

const kvt = await loadKalvitone();
const audio = new AudioContext();

function bufferOf(sound) {
  const { sampleRate, channels } = sound.renderSamples();
  sound.dispose();
  const buffer = audio.createBuffer(channels.length, channels[0].length, sampleRate);
  channels.forEach((samples, channel) => buffer.copyToChannel(samples, channel));
  return buffer;
}

const sounds = {
  coin: bufferOf(kvt.librarySound("coin-bright")),
  miss: bufferOf(kvt.generate("laser", 7).set("durationMs", 250)),
  bonus: bufferOf(kvt.generate("powerup", 3)),
};

function play(name) {
  audio.resume();
  const source = audio.createBufferSource();
  source.buffer = sounds[name];
  source.connect(audio.destination);
  source.start();
}

const field = document.getElementById("field");
const target = document.getElementById("target");
const score = document.getElementById("score");
let caught = 0;

function moveTarget() {
  target.style.left = `${Math.random() * (field.clientWidth - 48)}px`;
  target.style.top = `${Math.random() * (field.clientHeight - 48)}px`;
}

target.addEventListener("click", (event) => {
  event.stopPropagation();
  caught++;
  play(caught % 5 === 0 ? "bonus" : "coin");
  score.textContent = `Caught: ${caught}`;
  moveTarget();
});
field.addEventListener("click", () => play("miss"));

score.textContent = "Click the coin.";
target.hidden = false;
moveTarget();
