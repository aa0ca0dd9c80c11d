#!/usr/bin/env python3
"""End-to-end test of kalvitone-render --variations with --vary-pitch and --vary-level over the
starter library: every take keeps its sound's length, its loudness stays within the range of
the original's, the takes differ, a seed gives the same bytes again, and NAME.json lists the
files with figures that match the files (the levels read back with ffmpeg's EBU R 128 meter,
where it is installed).

Usage: variations_end_to_end.py PATH/TO/kalvitone-render SOURCE_DIR
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import wave

from tool_script import main, run, starter_document, starter_names

COUNT, PITCH, LEVEL = 8, 1, 1.5


def frames(path):
    with wave.open(path, "rb") as w:
        return w.getnframes()


class Variations(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="kalvitone-variations-")
        cls.dir = cls.folder.name
        cls.names = starter_names()
        documents = [starter_document(name) for name in cls.names]
        analyzed = run(*documents, "--analyze", cwd=cls.dir)
        assert analyzed.returncode == 0, analyzed.stderr
        cls.original = {line["name"]: line for line in map(json.loads, analyzed.stdout.splitlines())}
        for name in cls.names:
            result = run("--sound", name, "--variations", str(COUNT), "--vary-pitch", str(PITCH), "--vary-level",
                         str(LEVEL), "--seed", "1", "--out-dir", name, "-q", cwd=cls.dir)
            assert result.returncode == 0, name + ": " + result.stderr
            original = run("--sound", name, "-o", name + ".wav", cwd=cls.dir)
            assert original.returncode == 0, original.stderr

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def listed(self, name):
        with open(os.path.join(self.dir, name, name + ".json")) as f:
            return json.load(f)

    def test_every_take_keeps_the_length_and_the_loudness_within_the_range(self):
        for name in self.names:
            with self.subTest(sound=name):
                listed = self.listed(name)
                self.assertEqual(listed["sound"], name)
                entries = listed["variations"]
                self.assertEqual([e["file"] for e in entries], [f"{name}-{k:02}.wav" for k in range(1, COUNT + 1)])
                self.assertEqual([e["seed"] for e in entries], list(range(1, COUNT + 1)))
                length = frames(os.path.join(self.dir, name + ".wav"))
                contents = set()
                for e in entries:
                    path = os.path.join(self.dir, name, e["file"])
                    self.assertEqual(frames(path), length, e["file"])
                    self.assertLessEqual(abs(e["pitchSemitones"]), PITCH)
                    self.assertLessEqual(abs(e["levelDb"]), LEVEL)
                    self.assertAlmostEqual(e["durationMs"], self.original[name]["durationMs"], delta=0.01)
                    self.assertLessEqual(abs(e["integratedLufs"] - self.original[name]["integratedLufs"]),
                                         LEVEL + 0.3, e["file"])
                    with open(path, "rb") as f:
                        contents.add(f.read())
                self.assertEqual(len(contents), COUNT, "the takes differ")

    def test_a_seed_gives_the_same_bytes_again(self):
        name = "footstep-left"
        result = run("--sound", name, "--variations", str(COUNT), "--vary-pitch", str(PITCH), "--vary-level",
                     str(LEVEL), "--seed", "1", "--out-dir", "again", "-q", cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        for file in sorted(os.listdir(os.path.join(self.dir, name))):
            with self.subTest(file=file):
                with open(os.path.join(self.dir, name, file), "rb") as a, \
                        open(os.path.join(self.dir, "again", file), "rb") as b:
                    self.assertEqual(a.read(), b.read())

    def test_the_list_matches_another_meter(self):
        if shutil.which("ffmpeg") is None:
            print(f"skipped: {self.id()}: ffmpeg not installed")
            self.skipTest("ffmpeg not installed")
        for name in ("coin-bright", "laser-short", "engine-idle-loop"):
            for e in self.listed(name)["variations"][:2]:
                with self.subTest(file=e["file"]):
                    measured = subprocess.run(
                        ["ffmpeg", "-nostats", "-hide_banner", "-i", os.path.join(self.dir, name, e["file"]), "-af",
                         "apad=pad_dur=0.5,ebur128=peak=true", "-f", "null", "-"],
                        capture_output=True, text=True, timeout=60, check=True).stderr
                    summary = measured[measured.rfind("Summary:"):]
                    loudness = float(re.search(r"I:\s+(-?[\d.]+) LUFS", summary).group(1))
                    peak = float(re.search(r"True peak:\s+Peak:\s+(-?[\d.]+) dBFS", summary).group(1))
                    self.assertLessEqual(abs(loudness - e["integratedLufs"]), 0.2)
                    # ffmpeg oversamples 4 times, this meter to 192 kHz or more: their true peaks may differ by some tenths
                    self.assertLessEqual(abs(peak - e["truePeakDbtp"]), 0.6)


if __name__ == "__main__":
    main()
