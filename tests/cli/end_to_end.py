#!/usr/bin/env python3
"""End-to-end test of the kalvitone-render binary.

Usage: end_to_end.py PATH/TO/kalvitone-render VERSION

Runs the real program in a temporary folder made at run time and reads its output back with
readers we did not write: Python's wave module for the Wave file, json for --print.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import wave

PROGRAM = None
VERSION = None


def run(*arguments, cwd):
    return subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True, text=True, timeout=60)


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self._folder = tempfile.TemporaryDirectory(prefix="kalvitone-render-")
        self.dir = self._folder.name

    def tearDown(self):
        self._folder.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def test_default_sound_is_a_standard_wave_file(self):
        result = run("-o", "default.wav", cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        with wave.open(self.path("default.wav"), "rb") as w:
            self.assertEqual(w.getnchannels(), 1)
            self.assertEqual(w.getsampwidth(), 1)
            self.assertEqual(w.getframerate(), 22050)
            self.assertEqual(w.getnframes(), 16537)
            self.assertEqual(w.getcomptype(), "NONE")
        self.assertEqual(os.path.getsize(self.path("default.wav")), 44 + 16537)

    def test_settings_change_the_format(self):
        result = run("--set", "sampleFormat=1", "--set", "mono=0", "--set", "sampleRateIndex=2",
                     "--set", "durationMs=100", "-o", "stereo.wav", cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        with wave.open(self.path("stereo.wav"), "rb") as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()),
                             (2, 2, 44100, 4410))

    def test_print_shows_the_set_after_the_write_back(self):
        result = run("--print", cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        params = json.loads(result.stdout)
        self.assertEqual(params["volume"], 20157)
        self.assertEqual(params["durationMs"], 750)
        self.assertEqual(params["harmonicMultiplier"], [-5, -4, -3, -2, 2, 3, 4, 5])
        self.assertEqual(params["waveTable"]["periodic"], 1)
        self.assertEqual(params["waveTable"]["unipolar"], 0)
        self.assertEqual(params["waveTable"]["values"][16], 32511)
        self.assertEqual(params["envelopeTable"]["values"][63], 32508)
        self.assertEqual(len(params), 3 + 33)
        self.assertEqual(os.listdir(self.dir), [], "--print alone renders nothing")

    def test_saved_document_renders_like_the_settings_it_came_from(self):
        settings = ["--set", "noiseOn=1", "--set", "echoOn=1", "--set", "baseFrequency=220"]
        self.assertEqual(run(*settings, "--save", "boom.kvt", "-o", "direct.wav", cwd=self.dir).returncode, 0)
        self.assertEqual(os.path.getsize(self.path("boom.kvt")), 1100)
        result = run("boom.kvt", "-o", "loaded.wav", cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("direct.wav"), "rb") as a, open(self.path("loaded.wav"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_bad_document_fails_with_its_name_and_leaves_no_output(self):
        self.assertEqual(run("--save", "good.kvt", cwd=self.dir).returncode, 0)
        with open(self.path("good.kvt"), "rb") as f:
            document = bytearray(f.read())
        document[264] ^= 0xFF
        with open(self.path("boom.kvt"), "wb") as f:
            f.write(document)
        result = run("boom.kvt", "-o", "out.wav", cwd=self.dir)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         "kalvitone-render: boom.kvt: not a sound document: "
                         "the curve stream at byte 264 lacks its magic\n")
        self.assertFalse(os.path.exists(self.path("out.wav")))

        result = run("missing.kvt", "-o", "out.wav", cwd=self.dir)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "kalvitone-render: missing.kvt: cannot read: No such file or directory\n")
        self.assertFalse(os.path.exists(self.path("out.wav")))

    def test_usage_errors_exit_2_and_write_nothing(self):
        for arguments in (["--set", "loudness=3", "-o", "out.wav"], ["--bogus", "-o", "out.wav"], []):
            with self.subTest(arguments=arguments):
                result = run(*arguments, cwd=self.dir)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.startswith("kalvitone-render: "), result.stderr)
                self.assertFalse(os.path.exists(self.path("out.wav")))

    def test_version(self):
        result = run("--version", cwd=self.dir)
        self.assertEqual((result.returncode, result.stdout), (0, f"kalvitone-render {VERSION}\n"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv[1])
    VERSION = sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
