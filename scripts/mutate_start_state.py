#!/usr/bin/env python3
"""Mutation figures of a replay's start state.

Sets every byte of the start state of REPLAY to 0xFF, then every byte to 0x80 (a byte that
already holds the value is skipped), writes each mutant as a whole replay file and plays it with
SIM (quadrelon-sim, best the sanitized one of build-fuzz/) in GAMEDIR, and counts how each run
ended: refused (exit 2 naming its reason), played (exit 0 or 3), a sanitizer report, an abort
(any other status) or a hang (no end within --timeout seconds). Prints the counts, the refusals
by reason and every mutant that was not refused or played.

    scripts/mutate_start_state.py SIM GAMEDIR REPLAY [--jobs N] [--timeout S] [--whole N] [--stride N]

--whole N and --stride N mutate the first N bytes and then every N-th byte only: a start state
is some 60 KB (300 particles, the cells, the menus, the logo), and a run of the sanitized runner
takes about a second, so every byte (120,000 runs) takes a day and a half on two cores.

e.g. after scripts/fuzz.sh has built build-fuzz/ and scripts/build.sh the game folder (GAMEDIR
needs a Quadrelon.kfg: build/game/quadrelon-setup --dir build/game writes one):

    scripts/mutate_start_state.py build-fuzz/game/quadrelon-sim build/game \\
        fuzz/corpus/replay/basic-game-format-2.qrp --whole 256 --stride 97

With --whole 256 --stride 97 (the game's sizes and first cells whole, then a byte of every field
kind of the repeated records) about 1,700 runs: some 25 minutes on two busy cores. Not run in CI;
the replay fuzz target's hand-made corpus keeps the worst cases there.
"""

import argparse
import collections
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import zlib


def read_varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def start_state_span(body):
    """Where the start state lies in the inflated body (see README, Replays)."""
    at = 8  # start time
    for _ in range(3):  # well width, height, depth
        _, at = read_varint(body, at)
    length, at = read_varint(body, at)  # block set name
    at += length + 4  # and the CRC-32 of its file
    for _ in range(5):  # starting level, filling, bonuses, final score, finished
        _, at = read_varint(body, at)
    length, at = read_varint(body, at)
    return at, at + length


def split_replay(data):
    """The header (up to the body's size) and the inflated body."""
    if data[:4] != b"QRPL":
        sys.exit("not a replay file")
    length, at = read_varint(data, 6)  # after the magic and the format version
    at += length + 8  # the program version and the body's size
    return data[:at], bytearray(zlib.decompress(data[at:]))


def classify(result):
    if result is None:
        return "hang"
    code, err = result
    if "Sanitizer" in err or "runtime error:" in err:
        return "sanitizer report"
    if code == 2:
        return "refused"
    if code in (0, 3):
        return "played"
    return "abort"


def run(sim, game_dir, path, timeout):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0")
    try:
        done = subprocess.run([sim, "--dir", game_dir, "--replay", path, "--out", os.devnull],
                              capture_output=True, text=True, errors="replace", timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return None
    return done.returncode, done.stderr


def refusal_reason(err):
    for line in err.splitlines():
        if "replay '" in line:
            return line.split("': ", 1)[-1]
    return err.strip().splitlines()[-1] if err.strip() else "(no message)"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sim")
    parser.add_argument("game_dir")
    parser.add_argument("replay")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--whole", type=int, default=0)
    parser.add_argument("--stride", type=int, default=1)
    args = parser.parse_args()
    sim, game_dir = os.path.abspath(args.sim), os.path.abspath(args.game_dir)

    with open(args.replay, "rb") as f:
        header, body = split_replay(f.read())
    first, end = start_state_span(body)
    work = tempfile.mkdtemp(prefix="quadrelon-mutants-")
    cases = []
    for value in (0xFF, 0x80):
        for offset in range(first, end):
            if offset - first >= args.whole and (offset - first) % args.stride != 0:
                continue
            if body[offset] == value:
                continue
            mutant = bytearray(body)
            mutant[offset] = value
            path = os.path.join(work, f"{value:02x}-{offset - first:05d}.qrp")
            with open(path, "wb") as f:
                f.write(header + zlib.compress(bytes(mutant)))
            cases.append((value, offset - first, path))

    counts = collections.Counter()
    reasons = collections.Counter()
    notable = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = pool.map(lambda case: run(sim, game_dir, case[2], args.timeout), cases)
        for (value, offset, path), result in zip(cases, results):
            kind = classify(result)
            counts[kind] += 1
            if kind == "refused":
                reasons[refusal_reason(result[1])] += 1
            elif kind != "played":
                detail = "" if result is None else result[1].strip().splitlines()[-1:] or [""]
                notable.append(f"  {kind}: byte {offset} = 0x{value:02X}: {detail}")
            os.remove(path)
    os.rmdir(work)

    print(f"start state: {end - first} bytes; {len(cases)} runs (the first {args.whole} bytes, "
          f"then every {args.stride}.)")
    for kind in ("refused", "played", "sanitizer report", "abort", "hang"):
        print(f"  {kind}: {counts[kind]}")
    print("refusals by reason:")
    for reason, count in reasons.most_common():
        print(f"  {count:5d}  {reason}")
    if notable:
        print("not refused or played:")
        print("\n".join(notable))
    return 0 if counts["sanitizer report"] + counts["abort"] + counts["hang"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
