#!/usr/bin/env python3
"""End-to-end test of kalvitone-render's --seamless and --loop-points on the starter loops, read
back with programs we did not write where they are installed (sndfile-info, ogginfo, metaflac)
and with a reader of the Wave "smpl" chunk written here.

Usage: loops_end_to_end.py PATH/TO/kalvitone-render SOURCE_DIR

A case whose reader is not installed prints "skipped: ..." and passes; scripts/install-deps
installs them all.
"""

import math
import struct
import subprocess

import tool_script
from tool_script import main, run, starter_names


def chunks(path):
    """The chunks of a RIFF/WAVE file: {id: body}."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE"
    assert struct.unpack("<I", data[4:8])[0] + 8 == len(data), "RIFF size"
    found, at = {}, 12
    while at + 8 <= len(data):
        name, size = data[at:at + 4].decode("ascii"), struct.unpack("<I", data[at + 4:at + 8])[0]
        found[name] = data[at + 8:at + 8 + size]
        at += 8 + size + size % 2
    assert at == len(data), "chunks cover the file"
    return found


def frames_of(found):
    block_align = struct.unpack("<H", found["fmt "][12:14])[0]
    return len(found["data"]) // block_align


def mono_levels(found):
    """The samples of a 16- or 8-bit file's first channel on the scale of 1.0, and its rate."""
    fmt = found["fmt "]
    channels, rate = struct.unpack("<HI", fmt[2:8])
    bits = struct.unpack("<H", fmt[14:16])[0]
    data = found["data"]
    if bits == 16:
        values = [v / 32768 for v in struct.unpack("<%dh" % (len(data) // 2), data)]
    else:
        values = [(v - 128) / 128 for v in data]
    return values[::channels], rate


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values))


class Case(tool_script.Case):
    folder_prefix = "kalvitone-loops-"


class Seamless(Case):
    def test_each_starter_loop_keeps_its_level_around_the_join(self):
        loops = starter_names("*-loop")
        self.assertEqual(len(loops), 6, loops)
        for name in loops:
            with self.subTest(sound=name):
                self.render("--sound", name, "--seamless", "-o", name + ".wav")
                samples, rate = mono_levels(chunks(self.path(name + ".wav")))
                half = rate // 100  # 10 ms each side of the join
                join = samples[-half:] + samples[:half]
                difference = 20 * math.log10(rms(join) / rms(samples))
                self.assertLess(abs(difference), 1.0, f"the join is {difference:.2f} dB from the body")


class LoopPoints(Case):
    def test_a_wave_file_carries_one_endless_loop_over_all_its_frames(self):
        self.render("--sound", "siren-wail-loop", "--loop-points", "-o", "s.wav")
        found = chunks(self.path("s.wav"))
        smpl = found["smpl"]
        loops = struct.unpack("<I", smpl[28:32])[0]
        kind, start, end, _, count = struct.unpack("<IIIII", smpl[40:60])
        self.assertEqual((loops, kind, start, end, count), (1, 0, 0, frames_of(found) - 1, 0))

        self.render("--sound", "siren-wail-loop", "-o", "plain.wav")
        plain = chunks(self.path("plain.wav"))
        self.assertEqual(plain["data"], found["data"])
        self.assertNotIn("smpl", plain)

    def test_other_readers_find_the_loop(self):
        self.need("sndfile-info", "ogginfo", "metaflac")
        self.render("--sound", "engine-idle-loop", "--loop-points", "--seamless", "-o", "e.wav")
        frames = frames_of(chunks(self.path("e.wav")))
        info = subprocess.run(["sndfile-info", self.path("e.wav")], capture_output=True, text=True, timeout=60)
        self.assertEqual(info.returncode, 0, info.stdout)
        self.assertIn("Loop Count   : 1", info.stdout)
        self.assertRegex(info.stdout, rf"Type :\s*0\s+Start :\s*0\s+End :\s*{frames - 1}\s.*Count :\s*0\b")

        for extension, reader in (("ogg", ["ogginfo"]), ("flac", ["metaflac", "--list", "--block-type=VORBIS_COMMENT"])):
            with self.subTest(format=extension):
                self.render("--sound", "engine-idle-loop", "--loop-points", "--seamless", "-o", "e." + extension)
                shown = subprocess.run([*reader, self.path("e." + extension)], capture_output=True, text=True,
                                       timeout=60)
                self.assertEqual(shown.returncode, 0, shown.stdout + shown.stderr)
                self.assertIn("LOOPSTART=0", shown.stdout)
                self.assertIn(f"LOOPLENGTH={frames}", shown.stdout)

    def test_a_sound_whose_loop_is_off_is_written_as_without_the_options(self):
        for extension in ("wav", "flac"):
            with self.subTest(format=extension):
                self.render("--sound", "coin-bright", "-o", "plain." + extension)
                self.render("--sound", "coin-bright", "--loop-points", "--seamless", "-o", "marked." + extension)
                with open(self.path("plain." + extension), "rb") as a, open(self.path("marked." + extension), "rb") as b:
                    self.assertEqual(a.read(), b.read())

    def test_the_options_need_a_file_to_write(self):
        refused = run("--sound", "siren-wail-loop", "--seamless", "--print", cwd=self.dir)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("--seamless", refused.stderr)


if __name__ == "__main__":
    main()
