#!/usr/bin/env python3
"""End-to-end test of the kalvitone-render binary.

Usage: end_to_end.py PATH/TO/kalvitone-render VERSION

Runs the real program in a temporary folder made at run time and reads its output back with
readers we did not write: Python's wave module for the Wave file, json for --print, and sox
(where it is installed) for FLAC and Ogg Vorbis.
"""

import glob
import json
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import wave

PROGRAM = None
VERSION = None


def run(*arguments, cwd):
    return subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True, text=True, timeout=60)


def output_of(*arguments):
    """The bytes the program writes to OUT, a regular file in a folder of its own."""
    with tempfile.TemporaryDirectory(prefix="kalvitone-render-") as folder:
        subprocess.run([PROGRAM, *arguments], cwd=folder, capture_output=True, check=True, timeout=60)
        with open(os.path.join(folder, "OUT"), "rb") as f:
            return f.read()


# Set-up and expectations of the file cases: what a name in the case's folder is.
class Link:  # a symbolic link to `target`
    def __init__(self, target):
        self.target = target

    def __eq__(self, other):
        return isinstance(other, Link) and other.target == self.target

    def __repr__(self):
        return f"Link({self.target!r})"


class HardLink:  # set-up only: a second name of `other`
    def __init__(self, other):
        self.other = other


class ReadOnly:  # set-up only: a file of `content` with mode 444
    def __init__(self, content):
        self.content = content


class Script:  # set-up only: a shell script of `body`, executable unless `mode` says otherwise
    def __init__(self, body, mode=0o755):
        self.body = body
        self.mode = mode


FIFO = "named pipe"     # set-up only
ABSENT = "absent"       # expectation: no such name
STDOUT = "<stdout>"     # expectation key: what the program wrote to its (captured) standard output
USAGE_HINT = "Run with --help for more information.\n"
ENCODER = "h/kalvitone-render-encode"  # a stand-in for the encoder helper, in the folder "h"


def process_state(pid):
    """The state letter of a process ("R", "T" stopped, "Z"), None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


class EndToEnd(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The reference bytes, from the program's output to a new regular file.
        cls.wave = output_of("-o", "OUT")
        cls.document = output_of("--save", "OUT")
        cls.short_document = output_of("--set", "durationMs=100", "--save", "OUT")
        cls.short_wave = output_of("--set", "durationMs=100", "-o", "OUT")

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
        self.assertEqual((params["format"], params["version"]), ("kalvitone-sound", 1))
        self.assertEqual(len(params), 2 + 3 + 33)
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

    def file_cases(self):
        """The tool's file faults: (what, set-up, shell command, exit status, standard error,
        expected names). The command runs in a fresh folder holding the set-up; a row with
        `as_user` runs as a user who is not root (chmod does not stop root)."""
        wave_ = self.wave
        doc = self.document
        nothing = "; nothing was written\n"
        R = "kalvitone-render: "
        return [
            # Outputs reached through descriptors, devices and pipes are written through.
            ("-o /dev/stdout appends to the log behind it", {"run.log": b"log\n"},
             "kalvitone-render -o /dev/stdout >> run.log", 0, "", {"run.log": b"log\n" + wave_}),
            ("-o /proc/self/fd/1 the same", {"run.log": b"log\n"},
             "kalvitone-render -o /proc/self/fd/1 >> run.log", 0, "", {"run.log": b"log\n" + wave_}),
            ("--save /dev/stderr appends to the notes", {"notes.txt": b"notes\n"},
             "kalvitone-render --save /dev/stderr 2>> notes.txt", 0, "", {"notes.txt": b"notes\n" + doc}),
            ("-o - into a pipe", {}, "kalvitone-render -o -", 0, "", {STDOUT: wave_}),
            ("--save - into a file", {}, "kalvitone-render --save - > saved.kvt", 0, "", {"saved.kvt": doc}),
            ("-o /dev/null", {}, "kalvitone-render -o /dev/null", 0, "", {}),
            ("-o into a named pipe", {"ff": FIFO}, "timeout 10 cat ff > got.wav & kalvitone-render -o ff; wait", 0, "",
             {"got.wav": wave_}),
            ("--save onto a full device", {}, "kalvitone-render --save /dev/full", 1,
             R + "/dev/full: cannot write: No space left on device\n", {}),
            ("a file beyond the size limit (ulimit -f)", {}, "ulimit -f 1; kalvitone-render -o big.wav", 1,
             R + "big.wav: cannot write: File too large\n", {"big.wav": ABSENT}),
            # An output that is an input or another output.
            ("a document as its own output", {"same.kvt": doc}, "kalvitone-render same.kvt -o same.kvt --format wav", 2,
             R + "-o same.kvt would write over the document same.kvt" + nothing, {"same.kvt": doc}),
            ("--save and -o to one file", {}, "kalvitone-render --save both.out -o both.out --format wav", 2,
             R + "-o both.out and --save both.out are the same file" + nothing, {"both.out": ABSENT}),
            ("a batch document in --out-dir", {"od/y.wav": doc}, "kalvitone-render od/y.wav --out-dir od", 2,
             R + "the output od/y.wav of od/y.wav would write over the document od/y.wav" + nothing,
             {"od/y.wav": doc}),
            ("a hard link of the document", {"doc.kvt": doc, "hard.kvt": HardLink("doc.kvt")},
             "kalvitone-render doc.kvt -o hard.kvt --format wav", 2,
             R + "-o hard.kvt would write over the document doc.kvt" + nothing, {"doc.kvt": doc}),
            ("a table file as --save", {"t.kvt": doc}, "kalvitone-render --wave t.kvt --save t.kvt", 2,
             R + "--save t.kvt would write over the --wave file t.kvt" + nothing, {"t.kvt": doc}),
            ("standard output is the document", {"same.kvt": doc}, "kalvitone-render same.kvt -o - >> same.kvt", 2,
             R + "-o - would write over the document same.kvt" + nothing, {"same.kvt": doc}),
            # A write-protected file.
            ("-o over a read-only file", {"ro.wav": ReadOnly(b"old")}, "kalvitone-render -o ro.wav", 1,
             R + "ro.wav: cannot write: Permission denied\n", {"ro.wav": b"old"}),
            ("--save over a read-only file", {"ro.kvt": ReadOnly(b"old")}, "kalvitone-render --save ro.kvt", 1,
             R + "ro.kvt: cannot write: Permission denied\n", {"ro.kvt": b"old"}),
            ("-o over a link to a read-only file", {"ro.wav": ReadOnly(b"old"), "l.wav": Link("ro.wav")},
             "kalvitone-render -o l.wav", 1, R + "l.wav: cannot write: Permission denied\n",
             {"ro.wav": b"old", "l.wav": Link("ro.wav")}),
            ("a batch reports a file once it is in place",
             {"a.kvt": doc, "b.kvt": doc, "od/b.wav": ReadOnly(b"old")},
             "kalvitone-render a.kvt b.kvt --out-dir od -j 1", 1,
             "[1/2] a.kvt -> od/a.wav\n" + R + "od/b.wav: cannot write: Permission denied\n"
             "rendered 1 of 2 documents to od; 1 failed\n", {"od/a.wav": wave_, "od/b.wav": b"old"}),
            # Temporary files a killed run left: those of a process that is gone are removed by
            # the next write in their folder (no process has the largest id), a live one's stay.
            ("a dead run's temporary file", {".kalvitone-2147483647-00000000000000ff.tmp": b"cut",
                                             ".kalvitone-1-00000000000000ff.tmp": b"live"},
             "kalvitone-render -o out.wav", 0, "",
             {".kalvitone-2147483647-00000000000000ff.tmp": ABSENT, ".kalvitone-1-00000000000000ff.tmp": b"live",
              "out.wav": wave_}),
            ("a user's own sound by name", {"data/kalvitone/sounds/mine.kvt": self.short_document},
             "XDG_DATA_HOME=$PWD/data kalvitone-render --sound mine -o out.wav", 0, "", {"out.wav": self.short_wave}),
            # Empty names.
            ("an empty document name", {}, "kalvitone-render '' -o e.wav", 2,
             R + "a document's file name is empty\n" + USAGE_HINT, {"e.wav": ABSENT}),
            ("an empty name in a batch", {"a.kvt": doc}, "kalvitone-render a.kvt '' --out-dir od", 2,
             R + "a document's file name is empty\n" + USAGE_HINT, {"od": ABSENT}),
            *[(f"an empty {option}", {"a.kvt": doc}, f"kalvitone-render a.kvt {option} '' {rest}", 2,
               R + f"{option}: the file name is empty\n" + USAGE_HINT, {"e.wav": ABSENT})
              for option, rest in (("-o", ""), ("--save", "-o e.wav"), ("--wave", "-o e.wav"),
                                   ("--envelope", "-o e.wav"), ("--fm", "-o e.wav"), ("--out-dir", ""))],
            # Symbolic links.
            ("a link to nothing creates its target", {"l": Link("missing.wav")}, "kalvitone-render -o l", 0, "",
             {"l": Link("missing.wav"), "missing.wav": wave_}),
            ("a link loop", {"self": Link("self")}, "kalvitone-render -o self", 1,
             R + "self: cannot write: Too many levels of symbolic links\n", {"self": Link("self")}),
            ("a link to a file replaces the file", {"real.kvt": b"old", "link.kvt": Link("real.kvt")},
             "kalvitone-render --save link.kvt", 0, "", {"real.kvt": doc, "link.kvt": Link("real.kvt")}),
            # Standard output that fails.
            ("--print into a full disk", {}, "kalvitone-render --print > /dev/full", 1,
             R + "standard output: cannot write: No space left on device\n", {}),
            ("--print with standard output closed", {}, "kalvitone-render --print >&-", 1,
             R + "standard output: cannot write: Bad file descriptor\n", {}),
            # Inputs that are not regular files.
            ("a named pipe as document", {"ff": FIFO}, "kalvitone-render ff -o f.wav", 1,
             R + "ff: cannot read: Not a regular file (a named pipe)\n", {"f.wav": ABSENT}),
            ("a named pipe as table file", {"ff": FIFO}, "kalvitone-render --fm ff -o f.wav", 1,
             R + "ff: cannot read: Not a regular file (a named pipe)\n", {"f.wav": ABSENT}),
            ("- reads the document from a pipe", {"short.kvt": self.short_document},
             "cat short.kvt | kalvitone-render - -o -", 0, "", {STDOUT: self.short_wave}),
            ("- read twice", {}, "kalvitone-render - --wave - -o x.wav < /dev/null", 2,
             R + "standard input (-) can be read only once\n" + USAGE_HINT, {"x.wav": ABSENT}),
            ("- in a batch", {"a.kvt": doc}, "kalvitone-render a.kvt - --out-dir od < /dev/null", 2,
             R + "--out-dir names each output after its document; use -o for standard input (-)\n" + USAGE_HINT,
             {"od": ABSENT}),
            ("two outputs on standard output", {}, "kalvitone-render --print -o -", 2,
             R + "only one of -o -, --save -, --print, --print-text and --analyze can write to standard output\n" + USAGE_HINT, {}),
            # Helper programs that fail (KALVITONE_HELPER_DIR puts these in place of the real ones).
            ("a failing encoder with SIGCHLD ignored by the parent", {ENCODER: Script("echo broke >&2; exit 1")},
             "KALVITONE_HELPER_DIR=h env --ignore-signal=CHLD kalvitone-render -o out.flac", 1,
             R + "out.flac: cannot encode: broke\n", {"out.flac": ABSENT}),
            *[(what, {ENCODER: script}, "KALVITONE_HELPER_DIR=h kalvitone-render -o out.flac", 1,
               R + "out.flac: cannot encode: " + reason + "\n", {"out.flac": ABSENT})
              for what, script, reason in (
                  ("an encoder that writes nothing", Script("cat > /dev/null"), "the encoder wrote nothing"),
                  ("an encoder that gives the Wave file back", Script("cat"),
                   "the encoder's output is not a FLAC file"),
                  ("an encoder that may not be run", Script("cat", mode=0o644),
                   ENCODER + " is not executable (Permission denied)"))],
        ]

    def set_up_case(self, folder, setup, owner):
        for name, what in setup.items():
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if isinstance(what, Link):
                os.symlink(what.target, path)
            elif isinstance(what, HardLink):
                os.link(os.path.join(folder, what.other), path)
            elif what == FIFO:
                os.mkfifo(path)
            elif isinstance(what, Script):
                with open(path, "w") as f:
                    f.write("#!/bin/sh\n" + what.body + "\n")
                os.chmod(path, what.mode)
            else:
                with open(path, "wb") as f:
                    f.write(what.content if isinstance(what, ReadOnly) else what)
                if isinstance(what, ReadOnly):
                    os.chmod(path, 0o444)
            if owner is not None:
                os.chown(path, owner, -1, follow_symlinks=False)

    def test_file_cases(self):
        for what, setup, command, status, stderr, expected, *flags in self.file_cases():
            with self.subTest(what, command=command):
                folder = tempfile.mkdtemp(dir=self.dir)
                prefix, owner, program = [], None, PROGRAM
                if "as_user" in flags and os.geteuid() == 0:
                    setpriv = shutil.which("setpriv")
                    if setpriv is None:
                        self.skipTest("root ignores file modes and setpriv, to run as nobody, is missing")
                    prefix = [setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
                    owner = 65534
                    os.chmod(self.dir, 0o755)
                    os.chown(folder, owner, -1)
                    # A copy the other user can reach: the build tree may lie in a folder only
                    # its owner may enter (a clone in a fresh mktemp -d, say).
                    program = os.path.join(self.dir, "kalvitone-render")
                    if not os.path.exists(program):
                        shutil.copy2(PROGRAM, program)
                self.set_up_case(folder, setup, owner)
                shell = command.replace("kalvitone-render", shlex.quote(program), 1)
                # A session of its own, so that a command that blocks is ended with all it started.
                with subprocess.Popen(prefix + ["sh", "-c", shell], cwd=folder, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, start_new_session=True) as process:
                    try:
                        stdout, stderr_bytes = process.communicate(timeout=20)
                    except subprocess.TimeoutExpired:
                        os.killpg(process.pid, signal.SIGKILL)
                        process.communicate()
                        self.fail("the program blocked")
                result = subprocess.CompletedProcess(command, process.returncode, stdout, stderr_bytes)
                self.assertEqual((result.returncode, result.stderr.decode()), (status, stderr))
                for name, content in expected.items():
                    if name == STDOUT:
                        self.assertEqual(result.stdout, content)
                        continue
                    path = os.path.join(folder, name)
                    if content == ABSENT:
                        self.assertFalse(os.path.lexists(path), name)
                    elif isinstance(content, Link):
                        self.assertEqual(Link(os.readlink(path)) if os.path.islink(path) else None, content, name)
                    else:
                        with open(path, "rb") as f:
                            self.assertEqual(f.read(), content, name)
                left = glob.glob(os.path.join(folder, "**", ".kalvitone-*"), recursive=True)
                self.assertEqual([p for p in left if expected.get(os.path.relpath(p, folder), ABSENT) == ABSENT], [])

    def test_closed_pipes_fail_the_write_that_meets_them(self):
        """A write to a pipe whose reader has gone fails and is reported; the tool does not die
        of SIGPIPE. A batch whose progress cannot be shown still writes every file."""
        for name in ("a.kvt", "b.kvt"):
            with open(self.path(name), "wb") as f:
                f.write(self.short_document)
        R = "kalvitone-render: "
        cases = (  # arguments, the stream that is a closed pipe, exit status, standard error, files made
            (["-o", "-"], "stdout", 1, R + "-: cannot write: Broken pipe\n", []),
            (["--print"], "stdout", 1, R + "standard output: cannot write: Broken pipe\n", []),
            (["a.kvt", "b.kvt", "--out-dir", "od"], "stderr", 0, None, ["od/a.wav", "od/b.wav"]),
        )
        for arguments, closed, status, stderr, files in cases:
            with self.subTest(arguments=arguments, closed=closed):
                reader, writer = os.pipe()
                os.close(reader)
                streams = {"stdout": subprocess.PIPE, "stderr": subprocess.PIPE, closed: writer}
                result = subprocess.run([PROGRAM, *arguments], cwd=self.dir, timeout=60, **streams)
                os.close(writer)
                self.assertEqual(result.returncode, status)
                if stderr is not None:
                    self.assertEqual(result.stderr.decode(), stderr)
                for name in files:
                    with open(self.path(name), "rb") as f:
                        self.assertEqual(f.read(), self.short_wave, name)
                self.assertEqual(glob.glob(os.path.join(self.dir, "**", ".kalvitone-*"), recursive=True), [])

    def test_saves_are_on_the_disk_and_renders_only_with_sync(self):
        """--save syncs the file and its folder before it succeeds; a render does only with --sync
        (the system calls seen by strace)."""
        strace = shutil.which("strace")
        if strace is None or subprocess.run([strace, "-o", os.devnull, "true"]).returncode != 0:
            self.skipTest("strace, which sees the syncs, is missing or may not trace here")
        for name in ("a.kvt", "b.kvt"):
            with open(self.path(name), "wb") as f:
                f.write(self.short_document)
        cases = (  # arguments, syncs that succeed
            (["--save", "d.kvt"], 2),
            (["-o", "o.wav"], 0),
            (["--save", "d.kvt", "-o", "o.wav"], 2),
            (["--sync", "-o", "o.wav"], 2),
            (["a.kvt", "b.kvt", "--out-dir", "od", "-j", "2", "--sync", "-q"], 4),
        )
        trace = self.path("trace")
        # The leak checker of a sanitized build cannot run under a tracer and would end the program.
        traced = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        for arguments, syncs in cases:
            with self.subTest(arguments=arguments):
                result = subprocess.run([strace, "-f", "-qq", "-e", "trace=fsync,fdatasync", "-o", trace, PROGRAM,
                                         *arguments], cwd=self.dir, capture_output=True, text=True, timeout=60,
                                        env=traced)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                with open(trace) as f:
                    self.assertEqual(sum(1 for line in f if line.rstrip().endswith("= 0")), syncs)

    def test_an_ending_signal_stops_the_helper_it_waits_for(self):
        """The helper is stopped and waited for, SIGKILL after a grace when it ignores SIGTERM,
        and the tool ends by the signal, leaving no file."""
        cases = (  # helper, arguments, what the stand-in does after writing its id
            ("kalvitone-render-encode", ["-o", "out.flac"], "trap '' TERM; exec sleep 60"),
            ("kalvitone-render-play", ["--loop"], "exec sleep 60"),
        )
        for helper, arguments, body in cases:
            with self.subTest(helper=helper):
                folder = tempfile.mkdtemp(dir=self.dir)
                self.set_up_case(folder, {"h/" + helper: Script("echo $$ > helper.pid; " + body)}, None)
                pid_file = os.path.join(folder, "helper.pid")
                process = subprocess.Popen([PROGRAM, *arguments], cwd=folder, stderr=subprocess.PIPE,
                                           env=dict(os.environ, KALVITONE_HELPER_DIR=os.path.join(folder, "h")))
                deadline = time.monotonic() + 30
                while not os.path.exists(pid_file) or os.path.getsize(pid_file) == 0:
                    self.assertLess(time.monotonic(), deadline, "the helper never started")
                    time.sleep(0.01)
                with open(pid_file) as f:
                    helper_pid = int(f.read())
                process.send_signal(signal.SIGTERM)
                self.assertEqual(process.wait(timeout=10), -signal.SIGTERM, process.stderr.read())
                process.stderr.close()
                self.assertIsNone(process_state(helper_pid), "the helper outlived the tool")
                self.assertEqual([n for n in os.listdir(folder) if n not in ("h", "helper.pid")], [])

    def test_interrupted_batch_leaves_no_temporary_file(self):
        # Stops the batch until it is caught with a temporary file, then interrupts it there.
        long_sound = output_of("--set", "durationMs=10000", "--set", "sampleFormat=1", "--set", "mono=0",
                               "--set", "sampleRateIndex=2", "--save", "OUT")
        documents = []
        for i in range(60):
            documents.append(self.path(f"d{i:02}.kvt"))
            with open(documents[-1], "wb") as f:
                f.write(long_sound)
        out = self.path("out")
        # Every signal whose default ends the process; the tool then ends by it.
        for sent in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGUSR1, signal.SIGALRM, signal.SIGXCPU):
            with self.subTest(signal=sent.name):
                caught = False
                for _ in range(20):
                    shutil.rmtree(out, ignore_errors=True)
                    process = subprocess.Popen([PROGRAM, *documents, "--out-dir", out], stderr=subprocess.DEVNULL)
                    while not caught and process.poll() is None:
                        os.kill(process.pid, signal.SIGSTOP)
                        while process_state(process.pid) not in ("T", "Z", None):
                            pass
                        caught = bool(glob.glob(os.path.join(out, ".kalvitone-*.tmp")))
                        if caught:
                            os.kill(process.pid, sent)
                        os.kill(process.pid, signal.SIGCONT)
                        time.sleep(0.001)
                    result = process.wait(timeout=60)
                    if caught:
                        break
                self.assertTrue(caught, "the batch was never caught writing")
                self.assertEqual(glob.glob(os.path.join(out, ".kalvitone-*")), [])
                self.assertEqual(result, -sent)

    # Sounds of every sample layout: 8 and 16 bits, one and two channels (with a channel delay),
    # the three rates; short, so that the whole table runs quickly.
    LAYOUTS = (
        ("8-bit mono 22050", []),
        ("16-bit mono 11025", ["sampleFormat=1", "sampleRateIndex=0"]),
        ("8-bit stereo 44100 to the left", ["mono=0", "sampleRateIndex=2", "stereoDirection=-60"]),
        ("16-bit stereo 44100 with noise and echo",
         ["sampleFormat=1", "mono=0", "sampleRateIndex=2", "noiseOn=1", "echoOn=1"]),
    )

    def render_layout(self, settings, name):
        arguments = [a for setting in ["durationMs=300", *settings] for a in ("--set", setting)]
        result = run(*arguments, "-o", name, cwd=self.dir)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        return self.path(name)

    def test_flac_decodes_to_the_wave_files_samples_and_ogg_keeps_the_layout(self):
        sox = shutil.which("sox")
        if sox is None:
            self.skipTest("sox, the decoder of this test, is not installed")
        for what, settings in self.LAYOUTS:
            with self.subTest(what):
                with wave.open(self.render_layout(settings, "sound.wav"), "rb") as w:
                    layout = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())
                    frames = w.readframes(w.getnframes())
                flac = self.render_layout(settings, "sound.flac")
                subprocess.run([sox, flac, "-t", "wav", self.path("decoded.wav")], check=True)
                if layout[1] == 1:  # 8-bit sounds are written as 16-bit FLAC: (v - 128) * 256
                    layout = (layout[0], 2, *layout[2:])
                    frames = b"".join(((v - 128) * 256).to_bytes(2, "little", signed=True) for v in frames)
                with wave.open(self.path("decoded.wav"), "rb") as w:
                    self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()),
                                     layout)
                    self.assertEqual(w.readframes(w.getnframes()), frames, "FLAC is not lossless")
                ogg = self.render_layout(settings, "sound.ogg")
                info = subprocess.run([sox, "--i", "-t", ogg], capture_output=True, text=True, check=True)
                self.assertEqual(info.stdout.strip(), "vorbis")
                counts = [subprocess.run([sox, "--i", option, ogg], capture_output=True, text=True,
                                         check=True).stdout.strip() for option in ("-c", "-r", "-s")]
                self.assertEqual(counts, [str(layout[0]), str(layout[2]), str(layout[3])])

    def test_the_format_follows_the_extension_or_format_and_wave_stays_as_it_was(self):
        cases = (  # arguments, file, its first bytes
            (["-o", "a.flac"], "a.flac", b"fLaC"),
            (["-o", "A.OGG"], "A.OGG", b"OggS"),
            (["-o", "a.snd", "--format", "flac"], "a.snd", b"fLaC"),
            (["-o", "a.wav"], "a.wav", self.wave),
            (["-o", "a", "--format", "wav"], "a", self.wave),
            (["-o", "a.wav", "--format", "wav"], "a.wav", self.wave),
            (["--save", "d.kvt"], None, None),
            (["d.kvt", "--out-dir", "out", "--format", "ogg"], "out/d.ogg", b"OggS"),
            (["d.kvt", "--out-dir", "out"], "out/d.wav", self.wave),
        )
        for arguments, name, start in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments, cwd=self.dir)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                if name is not None:
                    with open(self.path(name), "rb") as f:
                        self.assertEqual(f.read(len(start)), start)
        result = subprocess.run([PROGRAM, "-o", "-", "--format", "flac"], capture_output=True, timeout=60)
        self.assertEqual((result.returncode, result.stdout[:4]), (0, b"fLaC"))

    def test_version(self):
        result = run("--version", cwd=self.dir)
        self.assertEqual((result.returncode, result.stdout), (0, f"kalvitone-render {VERSION}\n"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv[1])
    VERSION = sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
