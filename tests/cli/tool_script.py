"""What the tool's end-to-end scripts share: the program under test and the source folder, both
from the command line; a run of the program; the starter sounds' names; and a test case with a
folder of its own, which skips (saying why in a line "skipped: ...") where a reader program is
not installed.

A script calls main() at its end, which reads `PATH/TO/kalvitone-render SOURCE_DIR` and runs its
tests; PROGRAM and SOURCE are set from then on.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM = SOURCE = None


def run(*arguments, cwd):
    return subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True, text=True, timeout=300)


def starter_document(name):
    return os.path.join(SOURCE, "starter", "sounds", name + ".kvt")


def starter_names(pattern="*"):
    """The names of the starter sounds whose file names match `pattern`, sorted."""
    return sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(starter_document(pattern)))


def missing(*tools):
    return [tool for tool in tools if shutil.which(tool) is None]


class Case(unittest.TestCase):
    """A test with a fresh folder, self.dir, that the tool runs in."""

    folder_prefix = "kalvitone-"

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix=self.folder_prefix)
        self.dir = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def need(self, *tools):
        absent = missing(*tools)
        if absent:
            print(f"skipped: {self.id()}: {', '.join(absent)} not installed")
            self.skipTest(", ".join(absent) + " not installed")

    def render(self, *arguments):
        result = run(*arguments, cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result

    def path(self, name):
        return os.path.join(self.dir, name)


def main():
    global PROGRAM, SOURCE
    PROGRAM, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(module="__main__", argv=sys.argv[:1], verbosity=2)
