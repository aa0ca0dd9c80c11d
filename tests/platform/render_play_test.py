"""kalvitone-render --play and --loop through SDL's disk driver: the device is given the samples
of the exported Wave file, once; with --loop they repeat until Ctrl-C or SIGTERM, which end
the tool as interrupted (130, 143); a sound device that cannot be opened is reported and the tool fails. A run that plays
nothing loads no sound library, and a tool without its helper programs still renders Wave
files but fails --play and FLAC with the reason."""

import os
import shutil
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


def wait_until_played(path, needle, process, timeout=30):
    """Waits until the device file holds needle and at least one byte, while process runs."""
    until = time.monotonic() + timeout
    while time.monotonic() < until:
        if process.poll() is not None:
            support.fail("the tool ended with %d before it was stopped" % process.returncode)
        if os.path.exists(path):
            played = read(path)
            if played and needle in played:
                return
        time.sleep(0.1)
    support.fail("the device was not given the sound within %d s" % timeout)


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

    # --loop until Ctrl-C or SIGTERM, and --play of a long sound cut short: the tool stops the
    # player and ends by the signal.
    # The signal goes once the device has been given what the case needs (the whole sound twice
    # for the first, any sound for the others), not after a fixed pause: a loaded machine may
    # take seconds to start the tool and its player.
    for arguments, sent, heard in ((["--loop"], signal.SIGINT, samples + samples),
                                   (["--loop"], signal.SIGTERM, b""),
                                   (["--play", "--set", "durationMs=10000"], signal.SIGINT, b"")):
        name = "%s-%s.raw" % (arguments[0][2:], sent.name)
        playing = support.start([tool, *arguments], env=device_env(folder, name))
        wait_until_played(os.path.join(folder, name), heard, playing)
        playing.send_signal(sent)
        try:
            status = playing.wait(timeout=5)
        except Exception:
            support.fail("%s did not end within 5 s of %s" % (arguments[0], sent.name))
        if status != -sent:
            support.fail("%s ended with %d after %s" % (arguments[0], status, sent.name))
        if sent == signal.SIGINT and arguments == ["--loop"]:
            played = read(os.path.join(folder, name))
            support.find(played, samples + samples, "the looped sound did not repeat")

    # No sound device: reported, and the tool fails.
    done = support.run([tool, "--play"], timeout=30, env=device_env(folder, "x.raw", "no-such-driver"),
                       capture_output=True)
    if done.returncode != 1 or b"Could not open the sound device!" not in done.stderr:
        support.fail("a missing device gave %d: %s" % (done.returncode, done.stderr.decode()))

    # No driver named, no sound server and no sound card: SDL tries ALSA, whose library must not
    # print its own lines; the failed open is reported once, in the player's words.
    if not os.path.exists("/dev/snd"):
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        quiet = dict(os.environ, PULSE_SERVER="unix:" + os.path.join(folder, "no-server"), XDG_RUNTIME_DIR=runtime)
        quiet.pop("SDL_AUDIODRIVER", None)
        done = support.run([tool, "--play"], timeout=30, env=quiet, capture_output=True)
        if (done.returncode != 1 or b"ALSA lib" in done.stderr
                or done.stderr.count(b"\n") != 1 or b"Could not open the sound device!" not in done.stderr):
            support.fail("no sound card gave %d: %s" % (done.returncode, done.stderr.decode()))

    # Rendering alone loads no sound library (the dynamic loader names every object it loads;
    # a statically linked tool loads none at all).
    done = support.run([tool, "-o", wave], timeout=30, capture_output=True,
                       env=dict(os.environ, LD_DEBUG="files"))
    sound = [name for name in ("libSDL2", "libasound", "libpulse", "libX11") if name.encode() in done.stderr]
    if done.returncode != 0 or sound:
        support.fail("rendering without --play ended with %d and loaded %s" % (done.returncode, sound))

    # A copy of the tool with no player beside it or in its program folder.
    alone = os.path.join(folder, "bin", "kalvitone-render")
    os.mkdir(os.path.dirname(alone))
    shutil.copy(tool, alone)
    done = support.run([alone, "--play", "-o", wave], timeout=30, env=device_env(folder, "alone.raw"),
                       capture_output=True)
    if (done.returncode != 1 or b"--play: kalvitone-render-play is not installed" not in done.stderr
            or read(wave)[44:] != samples):
        support.fail("a tool without its player gave %d: %s" % (done.returncode, done.stderr.decode()))
    flac = os.path.join(folder, "sound.flac")
    done = support.run([alone, "-o", flac], timeout=30, capture_output=True)
    if (done.returncode != 1 or b": cannot encode: kalvitone-render-encode is not installed" not in done.stderr
            or os.path.exists(flac)):
        support.fail("a tool without its encoder gave %d: %s" % (done.returncode, done.stderr.decode()))

print("ok")
