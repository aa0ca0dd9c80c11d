#!/usr/bin/env python3
"""End-to-end test of kalvitone-render's library and generators, from the build tree and from an
installation.

Usage: starter_end_to_end.py PATH/TO/kalvitone-render SOURCE_DIR BUILD_DIR

The program is run as it is built (it finds the library copied into the build tree's
share/kalvitone) and installed into a temporary prefix (cmake --install), where it must find
share/kalvitone/sounds and share/kalvitone/curves. Wave files are read back with Python's own
wave module.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

PROGRAM = SOURCE = BUILD = None


def run(program, *arguments, cwd):
    return subprocess.run([program, *arguments], cwd=cwd, capture_output=True, text=True, timeout=120)


class Library(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # One installation into a temporary prefix for the tests of what is installed.
        cls.installation = tempfile.TemporaryDirectory(prefix="kalvitone-installed-")
        cls.prefix = os.path.join(cls.installation.name, "prefix")
        cls.installed = subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], capture_output=True,
                                       text=True, timeout=120)

    @classmethod
    def tearDownClass(cls):
        cls.installation.cleanup()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kalvitone-library-")
        self.dir = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def library_file(self, name):
        with open(os.path.join(SOURCE, "starter", "sounds", name + ".kvt"), "rb") as f:
            return f.read()

    def check_finds_library(self, program):
        listed = run(program, "--list-sounds", cwd=self.dir)
        self.assertEqual(listed.returncode, 0, listed.stderr)
        self.assertRegex(listed.stdout, r"(?m)^coin-bright +pickup +\S")
        loaded = run(program, "--sound", "coin-bright", "--save", "coin.kvt", "-o", "coin.wav", cwd=self.dir)
        self.assertEqual(loaded.returncode, 0, loaded.stderr)
        with open(os.path.join(self.dir, "coin.kvt"), "rb") as f:
            self.assertEqual(f.read(), self.library_file("coin-bright"))
        with wave.open(os.path.join(self.dir, "coin.wav"), "rb") as w:
            self.assertGreater(w.getnframes(), 0)

    def test_the_built_program_finds_the_library(self):
        self.check_finds_library(PROGRAM)

    def test_the_installed_program_finds_the_installed_library(self):
        prefix = self.prefix
        self.assertEqual(self.installed.returncode, 0, self.installed.stderr)
        for folder, extension in (("sounds", ".kvt"), ("curves", ".tbl")):
            names = sorted(os.listdir(os.path.join(SOURCE, "starter", folder)))
            self.assertEqual(sorted(os.listdir(os.path.join(prefix, "share", "kalvitone", folder))), names)
            self.assertTrue(any(n.endswith(extension) for n in names))
        self.check_finds_library(os.path.join(prefix, "bin", "kalvitone-render"))

    def test_the_installed_completions_offer_every_option_and_the_tools_own_names(self):
        self.assertEqual(self.installed.returncode, 0, self.installed.stderr)
        share = os.path.join(self.prefix, "share")
        files = {"bash": os.path.join(share, "bash-completion", "completions", "kalvitone-render"),
                 "zsh": os.path.join(share, "zsh", "vendor-completions", "_kalvitone-render"),
                 "fish": os.path.join(share, "fish", "vendor_completions.d", "kalvitone-render.fish")}
        # Every option --help lists, in each file: one added to the tool is added to them too.
        help_text = run(PROGRAM, "--help", cwd=self.dir).stdout
        options = {o for line in help_text.splitlines() if line.startswith("  -")
                   for o in re.findall(r"(?<![\w-])--?[a-z][a-z-]*", line[:30])}
        self.assertIn("--out-dir", options)
        for shell, path in files.items():
            with open(path) as f:
                text = f.read()
            for option in sorted(options):
                spelled = option if shell != "fish" else ("-l " if option[1] == "-" else "-s ") + option.lstrip("-")
                self.assertRegex(text, r"(?<![\w-])" + re.escape(spelled) + r"(?![\w-])", f"{shell}: {option}")

        # What the shells offer, the categories and sounds asked of the installed tool.
        env = dict(os.environ, PATH=os.path.join(self.prefix, "bin") + os.pathsep + os.environ["PATH"])
        cases = (  # the words before the one completed, that word's start, some of what is offered
            (["--for"], "--for", ["--format"]),
            (["--format", ""], "", ["wav", "flac", "ogg"]),
            (["--sound", "coin-b"], "coin-b", ["coin-bright"]),
            (["--generate", "las"], "las", ["laser"]),
        )
        for words, _, offered in cases:
            with self.subTest(shell="bash", words=words):
                script = (f"source {shlex.quote(files['bash'])}; COMP_WORDS=(kalvitone-render "
                          + " ".join(shlex.quote(w) for w in words)
                          + f"); COMP_CWORD={len(words)}; _kalvitone_render; printf '%s\\n' \"${{COMPREPLY[@]}}\"")
                got = subprocess.run(["bash", "-c", script], capture_output=True, text=True, env=env, timeout=30)
                self.assertEqual(got.stderr, "")
                self.assertTrue(set(offered) <= set(got.stdout.split()), got.stdout)
        if shutil.which("fish"):
            for words, _, offered in cases:
                with self.subTest(shell="fish", words=words):
                    line = "kalvitone-render " + " ".join(words)
                    got = subprocess.run(["fish", "--no-config", "-c",
                                          f"source {shlex.quote(files['fish'])}; complete -C {shlex.quote(line)}"],
                                         capture_output=True, text=True, env=env, timeout=30)
                    names = [entry.split("\t")[0] for entry in got.stdout.splitlines()]
                    self.assertTrue(set(offered) <= set(names), got.stdout + got.stderr)
        if shutil.which("zsh"):
            checked = subprocess.run(["zsh", "-n", files["zsh"]], capture_output=True, text=True, timeout=30)
            self.assertEqual((checked.returncode, checked.stderr), (0, ""))

    def test_an_unknown_name_is_a_usage_error_that_lists_the_valid_ones(self):
        for arguments, valid in ((["--sound", "coin-brite"], "coin-bright"), (["--generate", "coin"], "pickup")):
            result = run(PROGRAM, *arguments, "-o", "x.wav", cwd=self.dir)
            self.assertEqual(result.returncode, 2, arguments)
            self.assertIn(valid, result.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.dir, "x.wav")))

    def test_a_generated_sound_is_made_again_from_the_seed_it_shows(self):
        first = run(PROGRAM, "--generate", "zap", "--save", "first.kvt", cwd=self.dir)
        self.assertEqual(first.returncode, 0, first.stderr)
        seed = re.search(r"seed (\d+)", first.stderr).group(1)
        again = run(PROGRAM, "--generate", "zap", "--seed", seed, "--save", "again.kvt", cwd=self.dir)
        self.assertEqual(again.stderr, "")
        with open(os.path.join(self.dir, "first.kvt"), "rb") as a, open(os.path.join(self.dir, "again.kvt"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_variations_are_documents_with_their_renders(self):
        result = run(PROGRAM, "--generate", "bell", "--seed", "3", "--mutate", "25", "--variations", "3",
                     "--out-dir", "out", cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        names = sorted(os.listdir(os.path.join(self.dir, "out")))
        self.assertEqual(names, [f"bell-0{k}.{e}" for k in (1, 2, 3) for e in ("kvt", "wav")] + ["bell.json"])
        documents = set()
        for k in (1, 2, 3):
            with open(os.path.join(self.dir, "out", f"bell-0{k}.kvt"), "rb") as f:
                documents.add(f.read())
            with wave.open(os.path.join(self.dir, "out", f"bell-0{k}.wav"), "rb") as w:
                self.assertEqual(w.getsampwidth(), 2)
        self.assertEqual(len(documents), 3)

    def test_the_categories_are_listed_with_their_descriptions(self):
        result = run(PROGRAM, "--list-categories", cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        names = [line.split()[0] for line in result.stdout.splitlines()]
        for name in ("pickup", "laser", "explosion", "powerup", "hit", "jump", "blip", "random"):
            self.assertIn(name, names)
        self.assertTrue(all(len(line.split(None, 1)) == 2 for line in result.stdout.splitlines()))


if __name__ == "__main__":
    PROGRAM, SOURCE, BUILD = (os.path.abspath(a) for a in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=2)
