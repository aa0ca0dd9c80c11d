"""What the platform's script tests share: a private folder made at run time, and processes
that are stopped by their PID when the test ends, also when the test itself is killed (each
child gets SIGTERM when this process dies)."""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests: a tool is not installed

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_started = []


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def start(command, **kwargs):
    """Starts a process that is stopped (by its PID) at the latest when the test ends."""
    process = subprocess.Popen(command, preexec_fn=_die_with_parent, **kwargs)
    _started.append(process)
    return process


def run(command, timeout, **kwargs):
    """Runs a process to its end; it too dies with the test."""
    return subprocess.run(command, preexec_fn=_die_with_parent, timeout=timeout, **kwargs)


def stop(process, how=signal.SIGTERM, timeout=5):
    """Stops one process by its PID and waits for it."""
    if process.poll() is None:
        process.send_signal(how)
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def stop_all():
    for process in reversed(_started):
        stop(process)
    _started.clear()


def require(*tools):
    """Skips the test, naming every missing tool, unless all of `tools` are installed."""
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        sys.exit(SKIP)


class PrivateFolder:
    """A folder of mode 0700 for the test, removed with everything started in it."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="kalvitone-")
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))  # so that __exit__ still runs
        return self.path

    def __exit__(self, *_):
        stop_all()
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def find(haystack, needle, what):
    at = haystack.find(needle)
    if at < 0:
        fail(what)
    return at


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)
