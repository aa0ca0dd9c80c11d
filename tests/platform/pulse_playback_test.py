"""The default sound through a real sound server: a private PulseAudio with a null sink,
played by kalvitone-render --play through SDL's pulse driver, recorded from the sink's monitor
with parec. The recording must hold the tone: dominant frequency 480 Hz, well above silence.
Everything started here is stopped by its PID at the end."""

import array
import math
import os
import signal
import subprocess
import sys
import time

import support

tool = sys.argv[1]
support.require("pulseaudio", "pactl", "pacat", "parec")

RATE = 44100
SOUND_SECONDS = 0.750  # the default sound's length


def wait_for_recorded(path, seconds, since=0, timeout=30):
    """Waits until the recording at path holds `seconds` of stereo 16-bit sound more than `since`
    bytes, however slow the machine is."""
    wanted = since + int(seconds * RATE) * 4
    until = time.monotonic() + timeout
    while time.monotonic() < until:
        if os.path.exists(path) and os.path.getsize(path) >= wanted:
            return
        time.sleep(0.05)
    support.fail("the recorder wrote less than %.1f s within %d s" % (seconds, timeout))


def wait_for_server(env, timeout=15):
    until = time.monotonic() + timeout
    while time.monotonic() < until:
        if support.run(["pactl", "info"], timeout=5, env=env, capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    support.fail("the sound server did not answer within %d s" % timeout)


def mono(raw):
    samples = array.array("h")
    samples.frombytes(raw[: len(raw) // 4 * 4])
    if sys.byteorder != "little":
        samples.byteswap()
    return [(samples[i] + samples[i + 1]) / 2 for i in range(0, len(samples), 2)]


def sounding_part(x, window=441, level=300.0):
    """From the first to the last 10 ms window whose RMS is above `level`."""
    loud = [i for i in range(0, len(x) - window, window)
            if math.sqrt(sum(v * v for v in x[i:i + window]) / window) > level]
    return x[loud[0]: loud[-1] + window] if loud else []


def goertzel_power(x, frequency):
    k = 2 * math.cos(2 * math.pi * frequency / RATE)
    s1 = s2 = 0.0
    for v in x:
        s1, s2 = v + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2


def rising_crossings(x, threshold):
    count, below = 0, False
    for v in x:
        if v < -threshold:
            below = True
        elif v > threshold and below:
            count, below = count + 1, False
    return count


with support.PrivateFolder() as folder:
    for sub in ("home", "xdg", "pulse"):
        os.mkdir(os.path.join(folder, sub), 0o700)
    socket = os.path.join(folder, "pulse", "native")
    client_conf = os.path.join(folder, "client.conf")
    with open(client_conf, "w") as f:
        f.write("autospawn = no\n")  # never a server of the clients' own choosing
    env = dict(os.environ, HOME=os.path.join(folder, "home"), XDG_RUNTIME_DIR=os.path.join(folder, "xdg"),
               PULSE_SERVER="unix:" + socket, PULSE_CLIENTCONFIG=client_conf)

    server = support.start(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--system=false",
         "--use-pid-file=false", "--disallow-exit",
         "-L", "module-null-sink sink_name=null rate=44100 channels=2 format=s16le",
         "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % socket],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_server(env)

    # A silent stream keeps the sink awake; without it an idle null sink delays new streams.
    keep_alive = support.start(["pacat", "--playback", "--raw", "--format=s16le", "--rate=44100",
                                "--channels=2", "--latency-msec=10", "/dev/zero"], env=env)
    support.run(["pactl", "suspend-sink", "null", "1"], timeout=5, env=env)
    support.run(["pactl", "suspend-sink", "null", "0"], timeout=5, env=env)

    recording = os.path.join(folder, "recording.raw")
    recorder = support.start(["parec", "-d", "null.monitor", "--format=s16le", "--rate=44100",
                              "--channels=2", "--latency-msec=20", recording], env=env)
    # The silent stream keeps data flowing, so a growing recording means the recorder is live.
    wait_for_recorded(recording, 0.3)

    played = support.run([tool, "--play"], timeout=30, env=dict(env, SDL_AUDIODRIVER="pulseaudio"),
                         capture_output=True)
    # The tail of the sound may still sit in the server's buffers: record on past it.
    wait_for_recorded(recording, 0.3, since=os.path.getsize(recording))
    support.stop(recorder, signal.SIGINT)
    support.stop(keep_alive)
    support.stop(server)
    if played.returncode != 0:
        support.fail("--play ended with %d: %s" % (played.returncode, played.stderr.decode()))

    with open(recording, "rb") as f:
        tone = sounding_part(mono(f.read()))
    seconds = len(tone) / RATE
    if seconds < 0.5:
        support.fail("the recording holds %.3f s of sound, not the %.0f ms of the default sound" % (seconds, SOUND_SECONDS * 1000))
    rms = math.sqrt(sum(v * v for v in tone) / len(tone))
    if rms < 1000:
        support.fail("the tone is too quiet: RMS %.0f" % rms)

    # Dominant frequency: the strongest of 200..1500 Hz in 10 Hz steps over a quarter second
    # from the middle of the tone, and the zero crossings over the whole of it. The crossings
    # are counted against the sound's own length: on a loaded machine the server may insert a
    # few milliseconds of silence (an underrun), which lengthens the recording but drops nothing.
    middle = tone[len(tone) // 2 - RATE // 8: len(tone) // 2 + RATE // 8]
    strongest = max(range(200, 1510, 10), key=lambda f: goertzel_power(middle, f))
    crossing_rate = rising_crossings(tone, 0.1 * max(abs(v) for v in tone)) / SOUND_SECONDS
    print("sound %.3f s, RMS %.0f, strongest %d Hz, %.1f crossings per second"
          % (seconds, rms, strongest, crossing_rate))
    if strongest != 480 or abs(crossing_rate - 480) > 10:
        support.fail("the dominant frequency is not 480 Hz")

print("ok")
