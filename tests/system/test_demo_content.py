"""Every name the demo game's scripts and lists refer to exists where the game will look for it:
pictures in the picture sub-archives, sounds in the sound sub-archives, scripts and their labels
in the script archive, movies in the movie folder, variables in "variable.csv". A typo in the
demo fails here, not in front of the player. Nothing is run: the test reads the content as the
installation builders pack it."""
import csv
import io
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402

PICTURE_ARCHIVES = ["system", "effect", "ev1", "ev2", "std", "bg"]
SOUND_ARCHIVES = ["bgm", "se", "vo"]
PICTURE = re.compile(r"\.(bmp|png|jpg)$", re.I)
# Animation clips and other data files lie in the data archive.
DATA = re.compile(r"\.dat$", re.I)
SOUND = re.compile(r"\.(ogg|wav|mp3)$", re.I)
SCRIPT = re.compile(r"\.txt$", re.I)
# The variable commands whose first argument names a variable.
VARIABLE_COMMANDS = {"Mov", "Add", "Sub", "Mul", "Div", "Mod", "Inc", "Dec", "Rnd"}
# The commands whose argument is a movie in the installation's movie folder.
MOVIE_COMMANDS = {"ImageMovieLoad"}
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\r\n]*", "", text)


def tags(text):
    """(name, [arguments]) of every tag; arguments stripped of blanks."""
    for m in re.finditer(r"<([A-Za-z]+)([^>]*)>", text):
        rest = m.group(2).strip()
        yield m.group(1), [a.strip() for a in rest.split(",")] if rest else []


def labels(text):
    return set(re.findall(r"\[([^\]\r\n]+)\]", text))


class DemoContent(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = qmrig.demo_files()
        cls.pictures = set().union(*(cls.files[a] for a in PICTURE_ARCHIVES))
        cls.sounds = set().union(*(cls.files[a] for a in SOUND_ARCHIVES))
        cls.movies = {n[:-len(".mpg")] + ".bmp" for n in qmrig.demo_movies()}
        cls.scripts = {}
        for name, path in cls.files["script"].items():
            with open(path, "rb") as f:
                cls.scripts[name] = strip_comments(f.read().decode("cp932"))
        with open(cls.files["data"]["variable.csv"], "rb") as f:
            rows = list(csv.reader(io.StringIO(f.read().decode("cp932"))))
        cls.variable_rows = rows[1:]
        cls.variables = {r[1] for r in rows[1:] if len(r) > 1}

    def check(self, script, where, found, problems):
        if not found:
            problems.append("%s: %s" % (script, where))

    def test_every_named_file_label_and_variable_exists(self):
        problems = []
        self.assertIn("main.txt", self.scripts)
        for script, text in sorted(self.scripts.items()):
            for name, args in tags(text):
                where = "<%s %s>" % (name, ", ".join(args))
                if name in MOVIE_COMMANDS and args:
                    self.check(script, where + ": no such movie", args[0] in self.movies,
                               problems)
                    continue
                for a in args:
                    if PICTURE.search(a):
                        self.check(script, where + ": no picture " + a, a in self.pictures,
                                   problems)
                    elif SOUND.search(a):
                        self.check(script, where + ": no sound " + a, a in self.sounds, problems)
                    elif DATA.search(a):
                        self.check(script, where + ": no data file " + a,
                                   a in self.files["data"], problems)
                if name in ("Jump", "JumpR", "If") and args:
                    if SCRIPT.search(args[0]):
                        target, label, conditions = args[0], args[1] if len(args) > 1 else "", \
                            args[2:]
                    else:
                        target, label, conditions = script, args[0], args[1:]
                    self.check(script, where + ": no script " + target, target in self.scripts,
                               problems)
                    if target in self.scripts and label:
                        self.check(script, where + ": no label " + label,
                                   label in labels(self.scripts[target]), problems)
                    if name == "If":
                        for c in conditions:
                            for ident in IDENTIFIER.findall(c):
                                self.check(script, where + ": no variable " + ident,
                                           ident in self.variables, problems)
                if name in VARIABLE_COMMANDS and args:
                    self.check(script, where + ": no variable " + args[0],
                               args[0] in self.variables, problems)
        self.assertEqual(problems, [])

    def test_every_variable_row_is_whole(self):
        """A number: its name, start value and bounds; a text: its name and start text. Each
        name once."""
        problems = []
        names = []
        for row in self.variable_rows:
            number = len(row) == 5 and row[0] == "NUM" and all(
                re.fullmatch(r"-?\d+", v) for v in row[2:])
            text = len(row) == 3 and row[0] == "STR"
            if not (number or text) or not row[1]:
                problems.append("variable.csv: %r" % (row,))
            names.append(row[1] if len(row) > 1 else "")
        problems += ["variable.csv: %s twice" % n for n in sorted(set(names)) if names.count(n) > 1]
        self.assertEqual(problems, [])

    def test_every_list_names_existing_pictures(self):
        problems = []
        for name, path in sorted(self.files["data"].items()):
            if not name.endswith(".csv"):
                continue
            with open(path, "rb") as f:
                text = f.read().decode("cp932")
            for row in csv.reader(io.StringIO(text)):
                for cell in row:
                    cell = cell.strip()
                    if PICTURE.search(cell) and cell not in self.pictures:
                        problems.append("%s: no picture %s" % (name, cell))
                    elif SOUND.search(cell) and cell not in self.sounds:
                        problems.append("%s: no sound %s" % (name, cell))
        self.assertEqual(problems, [])


if __name__ == "__main__":
    unittest.main()
