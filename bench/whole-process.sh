#!/usr/bin/env bash
# The whole-process figures of kalvitone-render, as a user or a build script sees them: each
# comparison runs both sides in turn in the same run (bench/process/ProcessTimer.cpp), so a
# change in the machine's load falls on both, and prints the medians and their ratio.
#
#   bench/whole-process.sh [BUILD_DIR] [RUNS]      (default build, 30 runs)
#
#   W1, W2     kalvitone-render against the plain reference stages in a process of their own
#              (bench/process/ReferenceRender.cpp); both write the same bytes, which is checked
#   default    kalvitone-render -o default.wav against a static C program that does nothing
#   batch      240 random documents with -j 8 against -j 1, and against -j 1 on one thread
#              (--threads 1; when the tool has -j)
#   memory     peak memory of a 2000-document batch with -j 8 against that of the batch's
#              largest document (samples and image) rendered alone (when the tool has -j)
#
# Files are written in a temporary folder under TMPDIR (default /tmp); its file system is
# printed, since replacing a file costs more on some (ext4 flushes a file renamed over another).
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
build=$(realpath "${1:-build}")
runs=${2:-30}
tool="$build/cli/kalvitone-render"
reference="$build/bench/process/kalvitone_reference_render"
timer="$build/bench/process/kalvitone_process_timer"
for program in "$tool" "$reference" "$timer"; do
    [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "files in a $(stat -f -c %T .) folder; $runs runs of each side"

# `median_ms` of the timer's line $1 for its command $2 (1-based).
median() { sed -n "${2}p" <<<"$1" | sed 's/.*median_ms=\([0-9.]*\).*/\1/'; }
peak() { sed -n "${2}p" <<<"$1" | sed 's/.*peak_kb=\([0-9]*\).*/\1/'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

"$reference" heavy .
for sound in w1 w2; do
    times=$("$timer" --runs "$runs" "$tool" "$sound.kvt" -o "$sound.wav" :: "$reference" "$sound.kvt" "$sound-reference.wav")
    cmp -s "$sound.wav" "$sound-reference.wav" || { echo "$sound: the two sides wrote different files" >&2; exit 1; }
    echo "${sound^^}: kalvitone-render $(median "$times" 1) ms, reference stages $(median "$times" 2) ms," \
         "ratio $(ratio "$(median "$times" 1)" "$(median "$times" 2)") (target <= 0.10)"
done

printf 'int main(void) { return 0; }\n' > nothing.c
cc -O2 -static nothing.c -o nothing
times=$("$timer" --runs $((runs * 4)) ./nothing :: "$tool" -o default.wav)
echo "default render: $(median "$times" 2) ms, static C program $(median "$times" 1) ms," \
     "ratio $(ratio "$(median "$times" 2)" "$(median "$times" 1)") (target <= 3)"

if ! "$tool" --help | grep -q -- ' -j'; then
    echo "batch and memory: skipped, this kalvitone-render has no -j"
    exit 0
fi
mkdir batch240 batch2000 out
"$reference" random batch240 240 14 > /dev/null
# -j 1 renders each long sound on the engine's threads; -j 1 --threads 1 is one core throughout,
# as a batch was before renders used several threads.
times=$("$timer" --runs 3 --warmup 1 "$tool" batch240/*.kvt --out-dir out -j 8 :: \
        "$tool" batch240/*.kvt --out-dir out -j 1 :: "$tool" batch240/*.kvt --out-dir out -j 1 --threads 1)
echo "240 random documents: -j 8 $(median "$times" 1) ms, -j 1 $(median "$times" 2) ms," \
     "$(ratio "$(median "$times" 2)" "$(median "$times" 1)") times faster;" \
     "-j 1 --threads 1 $(median "$times" 3) ms, $(ratio "$(median "$times" 3)" "$(median "$times" 1)") times faster" \
     "(target >= 4 on 8 cores or more)"

largest=$("$reference" random batch2000 2000 2000)
times=$("$timer" --runs 1 --warmup 0 "$tool" batch2000/*.kvt --out-dir out -j 8 :: "$tool" "$largest" -o largest.wav)
batch_kb=$(peak "$times" 1)
one_kb=$(peak "$times" 2)
echo "2000 random documents with -j 8: peak $((batch_kb / 1024)) MB; the largest alone $((one_kb / 1024)) MB;" \
     "bound 8 x that + 16 MB = $(((8 * one_kb + 16384) / 1024)) MB"
