#!/usr/bin/env python3
"""End-to-end test of kalvitone-render's level and format options, read back with programs we
did not write: ffmpeg's EBU R 128 meter (ebur128) and decoder, ffprobe, sndfile-info, flac -t,
Python's wave module and pygame's mixer.

Usage: levels_end_to_end.py PATH/TO/kalvitone-render SOURCE_DIR

A case whose reader is not installed prints "skipped: ..." and passes; scripts/install-deps
installs them all.
"""

import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import wave

import tool_script
from tool_script import main, run, starter_document, starter_names


def starter_sounds():
    return [starter_document(name) for name in starter_names()]


def ebur128(path):
    """Integrated loudness (LUFS) and true peak (dBTP) as ffmpeg measures the file followed by
    0.5 s of silence."""
    result = subprocess.run(
        ["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-af", "apad=pad_dur=0.5,ebur128=peak=true",
         "-f", "null", "-"], capture_output=True, text=True, timeout=60, check=True)
    summary = result.stderr[result.stderr.rfind("Summary:"):]
    loudness = float(re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary).group(1))
    peak = float(re.search(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", summary).group(1))
    return loudness, peak


def decoded_floats(path):
    """The samples of a file as ffmpeg decodes it, 32-bit float."""
    import array
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-"], capture_output=True,
                         timeout=60, check=True).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    return samples


def wave_samples(path):
    """The frames of a 16-bit Wave file as lists of ints, and its rate."""
    with wave.open(path, "rb") as w:
        width, channels, rate = w.getsampwidth(), w.getnchannels(), w.getframerate()
        data = w.readframes(w.getnframes())
    assert width == 2, "expected 16-bit samples"
    values = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data), 2)]
    return [values[i:i + channels] for i in range(0, len(values), channels)], rate


# Prints the length in seconds pygame's mixer gives each file named, a line each: NAME=RATE, the
# mixer opened at the file's own rate (SDL_mixer's converter of a FLAC stream to another rate
# drops a few per cent of it, a Wave's not; that is the mixer's, not the file's).
PYGAME_LENGTHS = """
import sys
import pygame
for argument in sys.argv[1:]:
    name, rate = argument.split("=")
    pygame.mixer.init(frequency=int(rate))
    print(pygame.mixer.Sound(name).get_length())
    pygame.mixer.quit()
"""


def pygame_python():
    """A Python that has pygame: this one, or the system's."""
    for python in (sys.executable, shutil.which("python3"), "/usr/bin/python3"):
        if python and os.path.exists(python) and subprocess.run(
                [python, "-c", "import pygame"], capture_output=True,
                env={**os.environ, "PYGAME_HIDE_SUPPORT_PROMPT": "1"}).returncode == 0:
            return python
    return None


class Case(tool_script.Case):
    folder_prefix = "kalvitone-levels-"


class Loudness(Case):
    def test_every_starter_sound_reaches_the_target_or_is_held_under_the_ceiling(self):
        self.need("ffmpeg")
        sounds = starter_sounds()
        self.assertTrue(sounds)
        result = self.render(*sounds, "--out-dir", "a", "--loudness", "-18", "-j", "8")
        held = set(re.findall(r"^(\S+): .* held by the -1(?:\.0)? dBTP ceiling$", result.stderr, re.M))
        names = [os.path.splitext(os.path.basename(sound))[0] for sound in sounds]
        with concurrent.futures.ThreadPoolExecutor(4) as meters:
            measured = list(meters.map(lambda name: ebur128(os.path.join(self.dir, "a", name + ".wav")), names))
        for name, (loudness, peak) in zip(names, measured):
            with self.subTest(sound=name):
                if name in held:
                    self.assertLess(loudness, -18 + 0.5)
                    self.assertLessEqual(peak, -1.0)
                else:
                    self.assertLessEqual(abs(loudness + 18), 0.5)

        self.render(*sounds, "--out-dir", "b", "--loudness", "-18", "-j", "1")
        for sound in sounds:
            name = os.path.splitext(os.path.basename(sound))[0] + ".wav"
            with open(os.path.join(self.dir, "a", name), "rb") as a, open(os.path.join(self.dir, "b", name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)

    def test_a_loud_ogg_decodes_within_full_scale(self):
        self.need("ffmpeg")
        result = self.render("--sound", "coin-bright", "--set", "volume=32767", "--loudness", "-14",
                             "-o", "tp.ogg")
        self.assertIn("coin-bright: -14.0 LUFS asked", result.stderr)
        samples = decoded_floats(os.path.join(self.dir, "tp.ogg"))
        self.assertTrue(samples)
        self.assertLessEqual(max(abs(x) for x in samples), 1.0)


class Analyze(Case):
    def test_a_batch_prints_a_line_per_sound_that_agrees_with_another_meter(self):
        self.need("ffmpeg")
        names = ["click-button", "coin-bright", "siren-wail-loop"]
        sounds = [starter_document(name) for name in names]
        result = run(*sounds, "missing.kvt", "--analyze", cwd=self.dir)
        self.assertEqual(result.returncode, 1)
        self.assertIn("missing.kvt: cannot read", result.stderr)
        lines = [json.loads(line) for line in result.stdout.splitlines()]
        self.assertEqual([line["name"] for line in lines], names)
        self.render(*sounds, "--out-dir", "plain")
        for line in lines:
            with self.subTest(sound=line["name"]):
                loudness, peak = ebur128(os.path.join(self.dir, "plain", line["name"] + ".wav"))
                # The other meter prints tenths and oversamples 44.1 kHz four times, not five,
                # so it can read a true peak lower.
                self.assertLessEqual(abs(line["integratedLufs"] - loudness), 0.1)
                self.assertGreaterEqual(line["truePeakDbtp"], peak - 0.1)
                self.assertLessEqual(line["truePeakDbtp"], peak + 0.5)
                self.assertLessEqual(line["samplePeakDbfs"], line["truePeakDbtp"])
        self.assertGreater(lines[0]["trailingQuietMs"], 100)

    def test_with_a_target_it_measures_the_sound_the_target_would_write(self):
        result = self.render("--sound", "coin-bright", "--loudness", "-20", "--analyze")
        self.assertAlmostEqual(json.loads(result.stdout)["integratedLufs"], -20, delta=0.01)


class Trim(Case):
    def test_click_button_keeps_little_after_its_last_loud_sample_and_ends_at_zero(self):
        self.render("--sound", "click-button", "--set", "sampleFormat=1", "--trim", "-o", "t.wav")
        frames, rate = wave_samples(os.path.join(self.dir, "t.wav"))
        self.assertTrue(frames)
        self.assertEqual(frames[0], [0] * len(frames[0]))
        self.assertEqual(frames[-1], [0] * len(frames[-1]))
        loud = 32768 * 10 ** (-60 / 20)
        last = max(i for i, frame in enumerate(frames) if max(abs(s) for s in frame) >= loud)
        self.assertLessEqual((len(frames) - 1 - last) * 1000 / rate, 10)


    def test_every_trimmed_starter_sound_starts_and_ends_at_zero(self):
        sounds = starter_sounds()
        self.render(*sounds, "--out-dir", "t", "--trim", "-j", "8")
        for sound in sounds:
            name = os.path.splitext(os.path.basename(sound))[0]
            with self.subTest(sound=name), wave.open(os.path.join(self.dir, "t", name + ".wav"), "rb") as w:
                width, channels = w.getsampwidth(), w.getnchannels()
                frame = width * channels
                data = w.readframes(w.getnframes())
                # Zero is 128 in an 8-bit file, 0 in a 16-bit one.
                zero = bytes([128] * channels) if width == 1 else bytes(frame)
                self.assertGreater(len(data), 0)
                self.assertEqual(data[:frame], zero)
                self.assertEqual(data[-frame:], zero)


class Formats(Case):
    def test_resampled_24_bit_files_pass_other_readers(self):
        self.need("sndfile-info", "ffprobe", "flac")
        for name in ("r.wav", "r.flac"):
            with self.subTest(file=name):
                self.render("--sound", "coin-bright", "--rate", "48000", "--bits", "24", "-o", name)
                path = os.path.join(self.dir, name)
                info = subprocess.run(["sndfile-info", path], capture_output=True, text=True, timeout=60)
                self.assertEqual(info.returncode, 0, info.stdout)
                self.assertRegex(info.stdout, r"Sample Rate\s*:\s*48000")
                probe = subprocess.run(
                    ["ffprobe", "-v", "error", "-show_entries", "stream=sample_rate,bits_per_raw_sample,"
                     "bits_per_sample", "-of", "default=noprint_wrappers=1", path],
                    capture_output=True, text=True, timeout=60)
                self.assertEqual(probe.returncode, 0, probe.stderr)
                self.assertIn("sample_rate=48000", probe.stdout)
                self.assertRegex(probe.stdout, r"bits_per_(raw_)?sample=24")
                if name.endswith(".flac"):
                    test = subprocess.run(["flac", "-t", "-s", path], capture_output=True, text=True, timeout=60)
                    self.assertEqual(test.returncode, 0, test.stderr)

    def test_pygame_loads_every_flac_with_its_length(self):
        python = pygame_python()
        if python is None:
            print(f"skipped: {self.id()}: pygame not installed")
            self.skipTest("pygame not installed")
        cases = [
            ("default-8-bit", []),
            ("coin-16-bit", ["--sound", "coin-bright"]),
            ("coin-24-bit-48k", ["--sound", "coin-bright", "--bits", "24", "--rate", "48000"]),
            ("coin-loud", ["--sound", "coin-bright", "--loudness", "-16"]),
        ]
        expected, files = {}, []
        for name, arguments in cases:
            self.render(*arguments, "-o", name + ".wav")
            self.render(*arguments, "-o", name + ".flac")
            with wave.open(os.path.join(self.dir, name + ".wav"), "rb") as w:
                expected[name] = w.getnframes() / w.getframerate()
                files.append(f"{name}.flac={w.getframerate()}")
        lengths = subprocess.run([python, "-c", PYGAME_LENGTHS, *files],
                                 cwd=self.dir, capture_output=True, text=True, timeout=60,
                                 env={**os.environ, "SDL_AUDIODRIVER": "dummy", "PYGAME_HIDE_SUPPORT_PROMPT": "1"})
        self.assertEqual(lengths.returncode, 0, lengths.stderr)
        for (name, seconds), line in zip(expected.items(), lengths.stdout.split()):
            with self.subTest(case=name):
                self.assertAlmostEqual(float(line), seconds, delta=0.005)

    def test_an_unknown_extension_is_refused_unless_the_format_is_named(self):
        refused = run("-o", "x.mp3", cwd=self.dir)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("wav, flac, ogg", refused.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "x.mp3")))
        self.render("-o", "x.mp3", "--format", "wav")
        with open(os.path.join(self.dir, "x.mp3"), "rb") as f:
            self.assertEqual(f.read(4), b"RIFF")


if __name__ == "__main__":
    main()
