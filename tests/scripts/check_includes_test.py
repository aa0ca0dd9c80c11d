"""scripts/check-includes: each case is a small tree (a layer table and a few files, in a git
repository of its own, since the check lists the tree's files through git) and what the check
must say of it; then the check on the real tree, which must pass.

Usage: check_includes_test.py CHECK_INCLUDES SOURCE_ROOT
"""

import os
import subprocess
import sys
import tempfile

TABLE = """# Architecture

| layer | may include | holds |
|---|---|---|
| `model/` | the constant headers `resources/*Ids.h` | the model |
| `engine/` | `model/` | the engine |
| `cli/` | `engine/`, `model/`, `platform/Names.h`, POSIX | the tool |
| `platform/` | `engine/`, Qt | the platform |
| `resources/` | nothing | data |

Text after the table.
"""

# (name, files of the tree, exit status, what the report must hold); each tree holds TABLE as
# its page, unless its files give docs/architecture.md (or None: no page at all).
CASES = [
    ("a tree that follows its table", {
        "model/Sound.h": '#include <vector>\n#include <stdint.h>\n#include "resources/MainIds.h"\n',
        "engine/Render.cpp": '#include "engine/Render.h"\n#include "Render.h"\n#include "model/Sound.h"\n',
        "engine/Render.h": "#pragma once\n",
        "cli/Main.cpp": '#include "platform/Names.h"\n#include <unistd.h>\n#include <sys/wait.h>\n'
                        '#include "Main.moc"\n#include "KalvitoneVersion.h"\n',
        "platform/Names.h": "#include <QString>\n#include <QtTest/QTest>\n",
        "resources/MainIds.h": "#pragma once\n",
    }, 0, ["follow the layer table"]),
    ("the engine includes the tool", {
        "engine/Render.cpp": '#include "model/Sound.h"\n  #  include "cli/Main.h"\n',
        "model/Sound.h": "", "cli/Main.h": "",
    }, 1, ['engine/Render.cpp:2: engine/ may not include cli/ ("cli/Main.h")']),
    ("a layer two steps up is not allowed by the one between", {
        "model/Sound.h": '#include "engine/Render.h"\n', "engine/Render.h": "",
    }, 1, ["model/Sound.h:1: model/ may not include engine/"]),
    ("only the named file of a folder", {
        "cli/Main.cpp": '#include "platform/Names.h"\n#include "platform/Window.h"\n',
        "platform/Names.h": "", "platform/Window.h": "",
    }, 1, ['cli/Main.cpp:2: cli/ may not include platform/ ("platform/Window.h")']),
    ("only the files the pattern names", {
        "model/Sound.h": '#include "resources/MainIds.h"\n#include "resources/Dialog.h"\n',
        "resources/MainIds.h": "", "resources/Dialog.h": "",
    }, 1, ['model/Sound.h:2: model/ may not include resources/ ("resources/Dialog.h")']),
    ("an outside library the row does not name", {
        "engine/Render.cpp": "#include <cstdint>\n#include <QString>\n#include <unistd.h>\n",
    }, 1, ["engine/Render.cpp:2: engine/ may not use Qt (<QString>)",
           "engine/Render.cpp:3: engine/ may not use POSIX (<unistd.h>)"]),
    ("a header of no known library", {
        "cli/Main.cpp": "#include <mystery/lib.h>\n",
    }, 1, ["cli/Main.cpp:1: <mystery/lib.h> is no header this check knows"]),
    ("a folder without a row", {
        "extra/Thing.cpp": "#include <vector>\n",
    }, 1, ["extra/: holds C or C++ files but has no row in the table"]),
    ("no page", {"docs/architecture.md": None, "model/Sound.h": ""}, 2, ["cannot read docs/architecture.md"]),
    ("a page without the table", {"docs/architecture.md": "# Architecture\n\nNo table.\n", "model/Sound.h": ""},
     2, ['has no table with a "may include" column']),
]


def make_tree(directory, files):
    os.makedirs(os.path.join(directory, "docs"))
    for path, text in dict({"docs/architecture.md": TABLE}, **files).items():
        if text is None:
            continue
        os.makedirs(os.path.join(directory, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(directory, path), "w") as source:
            source.write(text)
    subprocess.run(["git", "init", "-q", directory], check=True)


def run_check(check, root):
    result = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def main():
    check, source_root = sys.argv[1], sys.argv[2]
    failures = []
    for name, files, status, expected in CASES:
        with tempfile.TemporaryDirectory() as directory:
            make_tree(directory, files)
            code, report = run_check(check, directory)
        missing = [line for line in expected if line not in report]
        if code != status or missing:
            failures.append(f"{name}: exit {code} (expected {status}), missing {missing}, report:\n{report}")
        if status == 1 and f"{len(expected)} includes break" not in report:
            failures.append(f"{name}: expected exactly {len(expected)} problems, report:\n{report}")

    code, report = run_check(check, source_root)
    if code != 0:
        failures.append(f"the tree itself: exit {code}, report:\n{report}")

    if failures:
        print("\n".join(failures))
        return 1
    print(f"check-includes: {len(CASES)} made trees and the source tree as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
