#!/usr/bin/env python3
"""The installed library as a C program outside this project uses it.

Usage: installed_library.py BUILD_DIR SOURCE_DIR PATH/TO/kalvitone-render VERSION

Installs the library's components of the build tree into a temporary prefix, then builds with a
plain C compiler against what is installed there only: the example (examples/) through
pkg-config, against the shared and the static library (kalvitone-static.pc), and through
find_package(Kalvitone); every example docs/library.md shows; the 8-thread program
concurrent_documents.c; game_sounds.c, a game's calls (starter sounds, samples into its own
buffers, a table file); and locked_variations.c, whose locked Randomize and Mutate must save
what the tool saves for the same locks. Each renders documents whose images or samples must
equal what kalvitone-render writes for them, byte for byte; the examples also meet a missing
file. The documents are random: the tool's
default document with its settings and curve points replaced by random values.
"""

import array
import glob
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD = SOURCE = RENDER = VERSION = None
CC = os.environ.get("CC", "cc")

# (document offsets, lowest, highest) of the settings; the second copy of harmonicMultiplier ..
# outputFilter at 984 is the one a reader keeps, so both copies get the same value.
SETTINGS = [
    ((792,), 0, 1), ((796,), 0, 2), ((800,), 0, 1), ((804,), 0, 2), ((808,), 20, 5000),
    ((812,), -90, 90), ((816,), 100, 1500), ((820,), 0, 32512), ((824,), 0, 1), ((828,), 0, 1),
    ((832,), 0, 49), ((836,), 0, 1), ((844,), 0, 500), ((848,), 1, 100), ((852,), 100, 1000),
    ((856,), 0, 1), ((1076,), 0, 1), ((1080,), 0, 1), ((1084,), 0, 1), ((1088,), 1, 256),
    ((1092,), 0, 32512), ((1096,), 0, 1),
]
SETTINGS += [((860 + 4 * i,), 0, 1) for i in range(8)]
SETTINGS += [((892 + 4 * i, 984 + 4 * i), -19, 19) for i in range(8)]
SETTINGS += [((924 + 4 * i, 1016 + 4 * i), 0, 32512) for i in range(8)]
SETTINGS += [((956 + 4 * i, 1048 + 4 * i), low, high)
             for i, (low, high) in enumerate([(1, 10), (0, 1), (0, 32512), (1, 250), (0, 32512), (0, 1), (1, 49)])]
CURVES = [(0, -32752, 32752), (264, 0, 32752), (528, 0, 32752)]  # stream offset, point range


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, timeout=300, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{command} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result.stdout


def random_document(template, rng):
    document = bytearray(template)
    for offsets, low, high in SETTINGS:
        value = rng.randint(low, high)
        for offset in offsets:
            struct.pack_into("<i", document, offset, value)
    for stream, low, high in CURVES:
        for k in range(64):
            struct.pack_into("<i", document, stream + 8 + 4 * k, rng.randint(low, high))
    return bytes(document)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def wave_samples(wave):
    """The samples of a PCM Wave image as 16-bit values: 8-bit ones (unsigned around 128) * 256."""
    bits = struct.unpack_from("<H", wave, 34)[0]
    data = wave[44:]
    if bits == 8:
        return [(b - 128) * 256 for b in data]
    return list(struct.unpack(f"<{len(data) // 2}h", data))


class InstalledLibrary(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kalvitone-installed-")
        cls.prefix = os.path.join(cls.work, "prefix")
        for component in ("library", "development"):
            run(["cmake", "--install", BUILD, "--prefix", cls.prefix, "--component", component])
        [pc] = glob.glob(os.path.join(cls.prefix, "**", "pkgconfig", "kalvitone.pc"), recursive=True)
        cls.libdir = os.path.dirname(os.path.dirname(pc))
        cls.env = dict(os.environ, PKG_CONFIG_PATH=os.path.dirname(pc), LD_LIBRARY_PATH=cls.libdir)
        cls.documents = os.path.join(cls.work, "documents")
        os.mkdir(cls.documents)
        template = os.path.join(cls.work, "default.kvt")
        run([RENDER, "--save", template])
        rng = random.Random(13)
        for i in range(24):
            with open(os.path.join(cls.documents, f"sound{i:02}.kvt"), "wb") as f:
                f.write(random_document(read(template), rng))
        cls.expected = os.path.join(cls.work, "expected")
        run([RENDER, "--out-dir", cls.expected, *sorted(glob.glob(os.path.join(cls.documents, "*.kvt")))])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def pkg_config(self, *arguments):
        return run(["pkg-config", *arguments, "kalvitone"], env=self.env).split()

    def path(self, name):
        return os.path.join(self.work, name)

    def test_installs_the_libraries_header_and_package_files(self):
        relative = {os.path.relpath(p, self.prefix)
                    for p in glob.glob(os.path.join(self.prefix, "**"), recursive=True) if not os.path.isdir(p)}
        lib = os.path.relpath(self.libdir, self.prefix)
        for name in ["include/kalvitone/kalvitone.h", "include/kalvitone/kalvitone_version.h",
                     f"{lib}/libkalvitone.so.{VERSION}", f"{lib}/libkalvitone.so.1",
                     f"{lib}/libkalvitone.so", f"{lib}/libkalvitone.a", f"{lib}/pkgconfig/kalvitone.pc",
                     f"{lib}/pkgconfig/kalvitone-static.pc",
                     f"{lib}/cmake/Kalvitone/KalvitoneConfig.cmake",
                     f"{lib}/cmake/Kalvitone/KalvitoneConfigVersion.cmake"]:
            self.assertIn(name, relative)
        self.assertIn("SONAME", run(["readelf", "-d", os.path.join(self.libdir, "libkalvitone.so")]))
        self.assertIn("[libkalvitone.so.1]", run(["readelf", "-d", os.path.join(self.libdir, "libkalvitone.so")]))
        exported = run(["nm", "-D", "--defined-only", os.path.join(self.libdir, "libkalvitone.so")]).split("\n")
        names = [line.split()[-1] for line in exported if line.strip()]
        self.assertTrue(names and all(n.startswith("kvt_") for n in names), names)
        self.assertEqual(self.pkg_config("--modversion"), [VERSION])

    def check_example(self, program):
        for document in sorted(glob.glob(os.path.join(self.documents, "*.kvt")))[:6]:
            out = self.path("example.wav")
            run([program, document, out], env=self.env)
            name = os.path.splitext(os.path.basename(document))[0] + ".wav"
            self.assertEqual(read(out), read(os.path.join(self.expected, name)), document)
        missing = subprocess.run([program, self.path("no-such.kvt"), self.path("example.wav")],
                                 capture_output=True, text=True, env=self.env, timeout=60)
        self.assertEqual(missing.returncode, 1, missing.stderr)
        self.assertIn("no-such.kvt", missing.stderr)

    def test_example_with_pkg_config_shared_and_static(self):
        example = os.path.join(SOURCE, "examples", "render_document.c")
        shared = self.path("example-shared")
        run([CC, "-std=c99", "-Wall", "-Wextra", "-Werror", example, *self.pkg_config("--cflags", "--libs"),
             "-o", shared], env=self.env)
        self.check_example(shared)
        # As docs/library.md says: the static library through its own pkg-config file.
        static = self.path("example-static")
        static_flags = run(["pkg-config", "--cflags", "--libs", "kalvitone-static"], env=self.env).split()
        run([CC, "-std=c99", "-Wall", "-Wextra", "-Werror", example, *static_flags, "-o", static], env=self.env)
        self.assertNotIn("libkalvitone", run(["readelf", "-d", static]))
        self.check_example(static)

    def test_example_with_find_package(self):
        project = self.path("cmake-project")
        os.mkdir(project)
        shutil.copy(os.path.join(SOURCE, "examples", "render_document.c"), project)
        with open(os.path.join(project, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.16)\nproject(uses_kalvitone LANGUAGES C)\n"
                    "find_package(Kalvitone 1.0 REQUIRED)\nadd_executable(example render_document.c)\n"
                    "target_link_libraries(example PRIVATE Kalvitone::kalvitone)\n")
        build = os.path.join(project, "build")
        run(["cmake", "-S", project, "-B", build, f"-DCMAKE_PREFIX_PATH={self.prefix}", f"-DCMAKE_C_COMPILER={CC}"])
        run(["cmake", "--build", build])
        self.check_example(os.path.join(build, "example"))

    def test_eight_threads_render_what_the_tool_writes(self):
        program = self.path("concurrent")
        run([CC, "-std=c99", "-Wall", "-Wextra", "-Werror", "-pthread",
             os.path.join(SOURCE, "tests", "capi", "concurrent_documents.c"),
             *self.pkg_config("--cflags", "--libs"), "-o", program], env=self.env)
        out = self.path("concurrent-out")
        os.mkdir(out)
        documents = sorted(glob.glob(os.path.join(self.documents, "*.kvt")))
        run([program, out, *documents], env=self.env)
        for document in documents:
            name = os.path.splitext(os.path.basename(document))[0] + ".wav"
            self.assertEqual(read(os.path.join(out, name)), read(os.path.join(self.expected, name)), document)

    def test_game_calls_give_the_tools_samples(self):
        program = self.path("game_sounds")
        run([CC, "-std=c99", "-Wall", "-Wextra", "-Werror", os.path.join(SOURCE, "tests", "capi", "game_sounds.c"),
             *self.pkg_config("--cflags", "--libs"), "-o", program], env=self.env)
        out = self.path("game-out")
        os.mkdir(out)
        table = os.path.join(SOURCE, "starter", "curves", "decay-fast.tbl")
        names = sorted(os.path.splitext(os.path.basename(p))[0]
                       for p in glob.glob(os.path.join(SOURCE, "starter", "sounds", "*.kvt")))
        run([program, out, table, *names], env=self.env)
        for name in names:
            wave = self.path(name + ".wav")
            run([RENDER, "--sound", name, "-o", wave])
            samples = wave_samples(read(wave))
            self.assertEqual(list(array.array("h", read(os.path.join(out, name + ".s16")))), samples, name)
            self.assertEqual(list(array.array("f", read(os.path.join(out, name + ".f32")))),
                             [s / 32768.0 for s in samples], name)
            run([RENDER, "--sound", name, "--envelope", table, "-o", wave])
            self.assertEqual(list(array.array("h", read(os.path.join(out, name + "-table.s16")))),
                             wave_samples(read(wave)), name + " with " + table)

    def test_every_example_of_the_docs_builds_and_runs(self):
        with open(os.path.join(SOURCE, "docs", "library.md")) as f:
            examples = re.findall(r"```c\n(.*?)```", f.read(), re.S)
        self.assertTrue(examples)
        document = sorted(glob.glob(os.path.join(self.documents, "*.kvt")))[0]
        expected = os.path.join(self.expected, os.path.splitext(os.path.basename(document))[0] + ".wav")
        for k, code in enumerate(examples):
            with self.subTest(example=k):
                source = self.path(f"docs-example-{k}.c")
                with open(source, "w") as f:
                    f.write(code)
                program = self.path(f"docs-example-{k}")
                run([CC, "-std=c99", "-Wall", "-Wextra", "-Werror", source, *self.pkg_config("--cflags", "--libs"),
                     "-o", program], env=self.env)
                out = self.path(f"docs-example-{k}.out")
                run([program, document, out], env=self.env)
                self.assertTrue(os.path.getsize(out) > 0)
                if k == 0:  # the complete example: the tool's file, with its --set
                    run([RENDER, document, "--set", "durationMs=1500", "-o", self.path("docs-expected.wav")])
                    self.assertEqual(read(out), read(self.path("docs-expected.wav")))
                if "kvt_render_with" in code:  # the level example: the tool's file, with its options
                    run([RENDER, document, "--loudness", "-18", "--trim", "--rate", "48000", "--bits", "24",
                         "-o", self.path("docs-expected-levels.wav")])
                    self.assertEqual(read(out), read(self.path("docs-expected-levels.wav")))
                missing = subprocess.run([program, self.path("no-such.kvt"), out], capture_output=True, text=True,
                                         env=self.env, timeout=60)
                self.assertEqual(missing.returncode, 1, missing.stderr)
                self.assertIn("no-such.kvt", missing.stderr)


    def test_alias_targets_inside_a_build_tree(self):
        # A project that builds the library from its sources (add_subdirectory, as FetchContent
        # does), without the window: configuring it proves the targets exist there.
        project = self.path("subdirectory-project")
        os.mkdir(project)
        shutil.copy(os.path.join(SOURCE, "examples", "render_document.c"), project)
        with open(os.path.join(project, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.25)\nproject(uses_kalvitone LANGUAGES C CXX)\n"
                    "set(KALVITONE_BUILD_GUI OFF)\nset(KALVITONE_BUILD_TESTS OFF)\nset(KALVITONE_BUILD_BENCH OFF)\n"
                    f"add_subdirectory({os.path.abspath(SOURCE)} kalvitone)\n"
                    "add_executable(shared render_document.c)\n"
                    "target_link_libraries(shared PRIVATE Kalvitone::kalvitone)\n"
                    "add_executable(static render_document.c)\n"
                    "target_link_libraries(static PRIVATE Kalvitone::kalvitone_static)\n")
        run(["cmake", "-S", project, "-B", os.path.join(project, "build"), "-G", "Ninja",
             f"-DCMAKE_C_COMPILER={CC}"])

    def test_locked_variations_are_the_tools(self):
        program = self.path("locked")
        run([CC, "-std=c99", "-Wall", "-Wextra", "-Werror", os.path.join(SOURCE, "tests", "capi", "locked_variations.c"),
             *self.pkg_config("--cflags", "--libs"), "-o", program], env=self.env)
        out = self.path("locked-out")
        os.mkdir(out)
        names = "durationMs,harmonicVolume,wave"
        seeds = [str(s) for s in range(1, 9)]
        run([program, out, names, *seeds], env=self.env)
        for seed in seeds:
            tool = self.path(f"tool-{seed}.kvt")
            run([RENDER, "--generate", "random", "--seed", seed, "--mutate", "100", "--lock", names, "--save", tool])
            self.assertEqual(read(os.path.join(out, seed + ".kvt")), read(tool), seed)


if __name__ == "__main__":
    BUILD, SOURCE, RENDER, VERSION = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
