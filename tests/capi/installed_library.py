#!/usr/bin/env python3
"""The installed library as a C program outside this project uses it.

Usage: installed_library.py BUILD_DIR SOURCE_DIR PATH/TO/kalvitone-render VERSION

Installs the library's components of the build tree into a temporary prefix, then builds with a
plain C compiler against what is installed there only: the example (examples/) through
pkg-config, against the shared and the static library, and through find_package(Kalvitone);
and the 8-thread program concurrent_documents.c. Each renders documents whose images must equal
what kalvitone-render writes for them, byte for byte. The documents are random: the tool's
default document with its settings and curve points replaced by random values.
"""

import glob
import os
import random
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

    def test_example_with_pkg_config_shared_and_static(self):
        example = os.path.join(SOURCE, "examples", "render_document.c")
        shared = self.path("example-shared")
        run([CC, "-std=c99", "-Wall", "-Wextra", "-Werror", example, *self.pkg_config("--cflags", "--libs"),
             "-o", shared], env=self.env)
        self.check_example(shared)
        static = self.path("example-static")
        libs = [a for a in self.pkg_config("--static", "--libs") if a != "-lkalvitone"]
        run([CC, "-std=c99", example, *self.pkg_config("--cflags"), os.path.join(self.libdir, "libkalvitone.a"),
             *libs, "-o", static], env=self.env)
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


if __name__ == "__main__":
    BUILD, SOURCE, RENDER, VERSION = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
