#!/usr/bin/env python3
"""Turns the demo's layout tables into the ".lib" files of the system archive.

usage: make_tables.py CONTENT_DIR

Every tools/demo/tables/NAME.csv (UTF-8 text, written by hand) becomes CONTENT_DIR/lib/NAME.lib:
Shift-JIS with CR LF line ends, scrambled as the game stores its tables (the first byte of the
table key added to every byte).
"""
import glob
import os
import sys

TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tables")
# The first byte of the table key in Shift-JIS.
KEY_BYTE = "ぬ".encode("cp932")[0]


def scramble(data):
    return bytes((b + KEY_BYTE) & 0xFF for b in data)


def table_bytes(path):
    """A table's text as the game reads it, before scrambling."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    out = os.path.join(argv[1], "lib")
    os.makedirs(out, exist_ok=True)
    for path in sorted(glob.glob(os.path.join(TABLES, "*.csv"))):
        name = os.path.basename(path)[:-len(".csv")] + ".lib"
        with open(os.path.join(out, name), "wb") as f:
            f.write(scramble(table_bytes(path)))
        print("lib/" + name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
