"""Runs one Windows test program in a Wine rig of its own, on a display of the depth given, and
passes its exit code on: for tests that must see another display than the one the shared rig has.

    run_in_rig.py [--depth N] [--env NAME=VALUE]... PROGRAM [ARGUMENT]...

A GoogleTest program must report at least one passed test, so that a filter that no longer matches
anything fails instead of passing unseen."""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qmrig  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--depth", type=int, default=24)
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--timeout", type=int, default=300)
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    with qmrig.Rig(depth=args.depth) as rig:
        for pair in args.env:
            name, value = pair.split("=", 1)
            rig.env[name] = value
        r = rig.wine([args.program] + args.arguments, timeout=args.timeout)
    sys.stdout.write(r.stdout)
    sys.stderr.write(r.stderr)
    if r.returncode != 0:
        return r.returncode
    if "[==========]" in r.stdout:
        passed = re.search(r"^\[  PASSED  \] (\d+) test", r.stdout, re.M)
        if not passed or int(passed.group(1)) == 0:
            sys.stderr.write("run_in_rig: no test ran\n")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
