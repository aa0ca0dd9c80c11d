#!/usr/bin/env python3
"""End-to-end test of kalvitone-render's sound texts and JSON documents.

Usage: sound_text_end_to_end.py PATH/TO/kalvitone-render SOURCE_DIR

Every starter sound goes through its text (--print-text, then the text as the document argument
and on standard input) and through its JSON document (--save NAME.json, then the file), and each
render must be byte for byte the binary document's. Bad texts and documents end in status 1 with
their sentence and write nothing.
"""

import glob
import json
import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM = SOURCE = None
R = "kalvitone-render: "


def run(*arguments, cwd, stdin=None):
    return subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True, input=stdin, timeout=120)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class SoundTexts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kalvitone-texts-")
        self.dir = self.folder.name
        self.starters = sorted(glob.glob(os.path.join(SOURCE, "starter", "sounds", "*.kvt")))

    def tearDown(self):
        self.folder.cleanup()

    def path(self, *names):
        return os.path.join(self.dir, *names)

    def test_starter_sounds_render_alike_from_their_texts_and_json(self):
        self.assertEqual(len(self.starters), 42)
        printed = run("--print-text", *self.starters, cwd=self.dir)
        self.assertEqual(printed.returncode, 0, printed.stderr)
        texts = printed.stdout.decode().splitlines()
        self.assertEqual(len(texts), 42)
        self.assertEqual(run(*self.starters, "--out-dir", "kvt", cwd=self.dir).returncode, 0)

        os.mkdir(self.path("json"))
        for document, text in zip(self.starters, texts):
            name = os.path.splitext(os.path.basename(document))[0]
            with self.subTest(name=name):
                self.assertLessEqual(len(text), 1024)
                result = run(text, "-o", "from-text.wav", "--save", os.path.join("json", name + ".json"),
                             cwd=self.dir)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(read(self.path("from-text.wav")), read(self.path("kvt", name + ".wav")))
                json.loads(read(self.path("json", name + ".json")))  # a JSON reader we did not write

        jsons = sorted(glob.glob(self.path("json", "*.json")))
        self.assertEqual(run(*jsons, "--out-dir", "from-json", cwd=self.dir).returncode, 0)
        for wav in sorted(os.listdir(self.path("kvt"))):
            with self.subTest(wav=wav):
                self.assertEqual(read(self.path("from-json", wav)), read(self.path("kvt", wav)))

    def test_standard_input_takes_a_text_a_link_or_json(self):
        document = self.starters[0]
        expected = run(document, "-o", "-", cwd=self.dir).stdout
        text = run(document, "--print-text", cwd=self.dir).stdout
        as_json = run(document, "--print", cwd=self.dir).stdout
        for what, given in (("text", text), ("link", b"https://example.org/kalvitone/#" + text),
                            ("JSON", as_json), ("document", read(document))):
            with self.subTest(what=what):
                result = run("-", "-o", "-", cwd=self.dir, stdin=given)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, expected)

    def test_bad_texts_and_documents_fail_with_their_sentence(self):
        text = run(self.starters[0], "--print-text", cwd=self.dir).stdout.decode().strip()
        with open(self.path("missing.json"), "w") as f:
            document = json.loads(run(self.starters[0], "--print", cwd=self.dir).stdout)
            del document["durationMs"]
            json.dump(document, f)
        cases = [
            ("a text cut short", [text[:-9], "-o", "out.wav"], None,
             R + text[:16] + "...: this text is cut short\n"),
            ("a changed character", [text[:40] + ("A" if text[40] != "A" else "B") + text[41:], "-o", "out.wav"],
             None, R + text[:16] + "...: this text is damaged\n"),
            ("a wrong prefix on standard input", ["-", "-o", "out.wav"], b"kvt2:" + text[5:].encode(),
             R + "-: this is not a Kalvitone sound text\n"),
            ("a JSON document without a key", ["missing.json", "-o", "out.wav"], None,
             R + 'missing.json: the key "durationMs" is missing\n'),
        ]
        for what, arguments, stdin, stderr in cases:
            with self.subTest(what=what):
                result = run(*arguments, cwd=self.dir, stdin=stdin)
                self.assertEqual((result.returncode, result.stderr.decode()), (1, stderr))
                self.assertFalse(os.path.exists(self.path("out.wav")))

    def test_a_text_names_no_file_of_out_dir(self):
        text = run(self.starters[0], "--print-text", cwd=self.dir).stdout.decode().strip()
        result = run(text, "--out-dir", "out", cwd=self.dir)
        self.assertEqual(result.returncode, 2)
        self.assertIn("use -o for a sound text", result.stderr.decode())


if __name__ == "__main__":
    PROGRAM, SOURCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
