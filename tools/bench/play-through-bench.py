#!/usr/bin/env python3
"""The measures of a play-through of the demo game under Wine: the play-through of
tests/system/test_play_through.py, played by the same synthetic input on play-bench.exe (the
game program with a clock on its frame loop). For each run of the game it prints the frame
times (median, 99th percentile and worst), the time from the window's appearance to its first
picture, the frames and seconds spent in skip mode and the peak working set.

usage: play-through-bench.py [--runs N]      (QM_BUILD_DIR: the win32 tree, build/win32 by default)

Each pass plays in a rig of its own; it takes about a minute.
"""
import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
os.environ.setdefault("QM_BUILD_DIR", os.path.join(ROOT, "build", "win32"))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "python"))
sys.path.insert(0, os.path.join(ROOT, "tests", "system"))
import qmgame  # noqa: E402
import qmrig  # noqa: E402
import test_play_through  # noqa: E402


def bench_exe():
    return os.path.join(qmrig.build_dir(), "tools", "bench", "win32", "play-bench.exe")


def one_pass():
    """The figures of each run of the game in one play-through, a list of dicts."""
    figures = []
    with qmrig.Rig() as rig:
        install = os.path.join(rig.state, "install")
        qmrig.demo_install(install)
        rig.import_reg(qmgame.install_reg(install))
        for run in test_play_through.RUNS:
            game = qmgame.Game(rig, install, exe=bench_exe())
            run(game)
            if game.wait_exit(timeout=60) != 0:
                raise RuntimeError("play-bench did not end with 0")
            words = game.output.split()
            figures.append({k: float(v) for k, v in zip(words[::2], words[1::2])})
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=1, help="play-throughs (default 1)")
    args = parser.parse_args()
    for n in range(args.runs):
        for k, f in enumerate(one_pass()):
            print("pass %d run %d: %d frames, frame median %.1f ms, 99th %.1f ms, worst %.1f ms; "
                  "first picture %.0f ms after the window; skip %d frames in %.2f s (%.0f a "
                  "second); peak working set %.1f MB" % (
                      n + 1, k + 1, f["frames"], f["median_ms"], f["p99_ms"], f["worst_ms"],
                      f["first_picture_ms"], f["skip_frames"], f["skip_seconds"],
                      f["skip_frames_per_s"], f["peak_working_set_kb"] / 1024), flush=True)


if __name__ == "__main__":
    main()
