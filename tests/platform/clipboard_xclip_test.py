"""Copy under a real X server: a probe program copies the default sound and, while it serves
the clipboard, has xclip paste it as audio/wav and audio/x-wav; both must be byte-identical to
the exported Wave file of the same sound. xvfb-run starts and stops the X server."""

import os
import subprocess
import sys

import support

probe = sys.argv[1]
support.require("xvfb-run", "Xvfb", "xclip")

with support.PrivateFolder() as folder:
    runtime = os.path.join(folder, "xdg")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    # xvfb-run -a picks a free display number; when another test takes the same one at the same
    # moment the server fails to start, and a second try picks another.
    for attempt in range(3):
        done = support.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", probe,
                            os.path.join(folder, "export.wav")], timeout=60, env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        sys.stdout.write(done.stdout.decode())
        sys.stderr.write(done.stderr.decode())
        if b"Xvfb failed to start" not in done.stderr:
            break
    if done.returncode != 0:
        support.fail("the probe ended with %d" % done.returncode)

print("ok")
