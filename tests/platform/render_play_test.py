"""kalvitone-render --play and --loop through SDL's disk driver: the device is given the samples
of the exported Wave file, once; with --loop they repeat until Ctrl-C, which ends the tool
cleanly; a sound device that cannot be opened is reported and the tool fails."""

import os
import signal
import sys
import time

import support

tool = sys.argv[1]


def device_env(folder, name, driver="disk"):
    env = dict(os.environ)
    env.update(SDL_AUDIODRIVER=driver, SDL_DISKAUDIOFILE=os.path.join(folder, name),
               SDL_DISKAUDIODELAY="2")
    return env


def read(path):
    with open(path, "rb") as f:
        return f.read()


with support.PrivateFolder() as folder:
    wave = os.path.join(folder, "sound.wav")

    # --play with -o: the file is written, then played once.
    done = support.run([tool, "--play", "-o", wave], timeout=30, env=device_env(folder, "once.raw"),
                       capture_output=True)
    if done.returncode != 0:
        support.fail("--play ended with %d: %s" % (done.returncode, done.stderr.decode()))
    samples = read(wave)[44:]
    played = read(os.path.join(folder, "once.raw"))
    at = support.find(played, samples, "the device was not given the Wave file's samples")
    rest = played[:at] + played[at + len(samples):]
    if rest.strip(b"\x80"):
        support.fail("the device was given more than the sound and silence")

    # --loop until Ctrl-C.
    looping = support.start([tool, "--loop"], env=device_env(folder, "loop.raw"))
    time.sleep(2.0)  # the 750 ms sound more than twice
    looping.send_signal(signal.SIGINT)
    try:
        status = looping.wait(timeout=5)
    except Exception:
        support.fail("--loop did not end within 5 s of Ctrl-C")
    if status != 0:
        support.fail("--loop ended with %d after Ctrl-C" % status)
    played = read(os.path.join(folder, "loop.raw"))
    support.find(played, samples + samples, "the looped sound did not repeat")

    # No sound device: reported, and the tool fails.
    done = support.run([tool, "--play"], timeout=30, env=device_env(folder, "x.raw", "no-such-driver"),
                       capture_output=True)
    if done.returncode != 1 or b"Could not open the sound device!" not in done.stderr:
        support.fail("a missing device gave %d: %s" % (done.returncode, done.stderr.decode()))

print("ok")
