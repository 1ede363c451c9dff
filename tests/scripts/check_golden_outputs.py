#!/usr/bin/env python3
"""Compares every drawing of the golden projects, in every output kind, with
its reviewed golden file.

Usage: check_golden_outputs.py WKV5 KV5DRAWLIST PROJECT_FOLDER GOLDEN_FOLDER OUTPUT_FOLDER

For every project (*.kv5) of PROJECT_FOLDER and every drawing of the
drawing list it writes, in a fresh folder of its own below OUTPUT_FOLDER:
the display list of the screen (kv5drawlist, .kdl), and the CAD batch runs
`wkv5 P.kv5 /CADk:j` for DXF (.dxf), IGES (.igs), plot file (.txt), STL
(.stl) and STEP (.stp). The clock is pinned (SOURCE_DATE_EPOCH, TZ=UTC);
the run folder is written as <RUN> wherever a file names it.

Each output is compared with GOLDEN_FOLDER/<project>/<drawing>.<ext>:
- small text files are kept as they are, so a review sees every change;
- large text files (over 256 KiB) as <file>.xz, compared after unpacking;
- binary files (STL) as <file>.sha256: the digest and size of the file;
- a run that ends with exit code 0 but writes no file (by design, such as
  an STL of a drawing that has no part) as <file>.none, holding what the
  run printed.
A mismatch leaves the actual file beside the expected one's name in
OUTPUT_FOLDER/<project>/ and prints where the two first differ.

With KV5_UPDATE_GOLDEN=1 the golden files are written anew from this run
(and golden files of outputs no longer made are removed); review the diff.
Exit code 0 when every output matches (or was updated), 1 otherwise.
"""
import concurrent.futures
import glob
import hashlib
import lzma
import os
import shutil
import subprocess
import sys

# The CAD kinds of the command line and the extensions they write.
CAD_KINDS = ((1, "dxf"), (2, "igs"), (5, "txt"), (6, "stl"), (7, "stp"))
CAD_DRAWINGS = range(1, 12)
# The display list also covers the parts of the STL menu (12 to 15).
SCREEN_DRAWINGS = range(1, 16)
BINARY_EXTENSIONS = {"stl"}
PACK_ABOVE = 256 * 1024
# 2024-03-05 09:07:00 UTC, the clock of the golden reports.
EPOCH = "1709629620"


def golden_name(drawing, extension):
    return "%02d.%s" % (drawing, extension)


def run(command, folder, home, tmp):
    env = dict(os.environ, KV5_HOME=home, TMPDIR=tmp, SOURCE_DATE_EPOCH=EPOCH, TZ="UTC",
               LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    result = subprocess.run(command, cwd=folder, env=env, timeout=120, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT)
    return result.returncode, result.stdout.decode("utf-8", "replace")


def make_output(job):
    """Writes one output in a folder of its own; gives (key, bytes or error)."""
    wkv5, drawlist, project, name, drawing, extension, kind, work = job
    folder = os.path.join(work, "%s_%02d_%s" % (name, drawing, extension))
    home, tmp = os.path.join(folder, "home"), os.path.join(folder, "tmp")
    os.makedirs(home)
    os.makedirs(tmp)
    shutil.copy(project, os.path.join(folder, name + ".kv5"))
    if kind is None:
        produced = os.path.join(folder, "list.kdl")
        command = [drawlist, name + ".kv5", str(drawing), "list.kdl"]
    else:
        produced = os.path.join(folder, name + "." + extension)
        command = [wkv5, name + ".kv5", "/CAD%d:%d" % (kind, drawing), "/NOGUI"]
    code, text = run(command, folder, home, tmp)
    text = text.replace(os.path.abspath(folder), "<RUN>")
    key = (name, drawing, extension)
    if code != 0:
        return key, None, "exit code %d: %s" % (code, text.strip()[-400:])
    if not os.path.exists(produced):
        return key, NoFile(text), None
    with open(produced, "rb") as f:
        data = f.read()
    if extension not in BINARY_EXTENSIONS:
        data = data.replace(os.path.abspath(folder).encode(), b"<RUN>")
    shutil.rmtree(folder)
    return key, data, None


class NoFile:
    """A run that ended well and wrote no file, with what it printed."""

    def __init__(self, printed):
        self.printed = printed.encode()


def digest_text(data):
    return "sha256 %s\nbytes %d\n" % (hashlib.sha256(data).hexdigest(), len(data))


def first_difference(expected, actual):
    """Line and column (1-based) of the first difference, with both lines."""
    e_lines, a_lines = expected.split(b"\n"), actual.split(b"\n")
    for number, (e, a) in enumerate(zip(e_lines, a_lines), start=1):
        if e != a:
            column = next((i for i, (x, y) in enumerate(zip(e, a)) if x != y), min(len(e), len(a)))
            return "line %d, column %d:\n      expected: %r\n      actual:   %r" % (
                number, column + 1, e[:160], a[:160])
    if len(e_lines) != len(a_lines):
        return "line %d: expected %d lines, actual %d" % (
            min(len(e_lines), len(a_lines)) + 1, len(e_lines), len(a_lines))
    return "same lines, other bytes"


SUFFIXES = (".xz", ".sha256", ".none")


def stored_forms(golden, name, drawing, extension):
    base = os.path.join(golden, name, golden_name(drawing, extension))
    return (base,) + tuple(base + suffix for suffix in SUFFIXES)


def write_golden(golden, key, data):
    name, drawing, extension = key
    forms = stored_forms(golden, name, drawing, extension)
    plain, packed, digest, none = forms
    os.makedirs(os.path.dirname(plain), exist_ok=True)
    for path in forms:
        if os.path.exists(path):
            os.remove(path)
    if isinstance(data, NoFile):
        with open(none, "wb") as f:
            f.write(data.printed)
    elif extension in BINARY_EXTENSIONS:
        with open(digest, "w") as f:
            f.write(digest_text(data))
    elif len(data) > PACK_ABOVE:
        with open(packed, "wb") as f:
            f.write(lzma.compress(data, preset=6))
    else:
        with open(plain, "wb") as f:
            f.write(data)


def compare(golden, key, data):
    """None when data matches its golden file, else a description."""
    name, drawing, extension = key
    plain, packed, digest, none = stored_forms(golden, name, drawing, extension)
    if os.path.exists(none) or isinstance(data, NoFile):
        if not os.path.exists(none):
            return "no file was written, but a golden file is expected (%s)" % (
                data.printed.decode("utf-8", "replace").strip()[-300:])
        if not isinstance(data, NoFile):
            return "a file was written where the golden run wrote none"
        with open(none, "rb") as f:
            expected = f.read()
        return None if expected == data.printed else first_difference(expected, data.printed)
    if extension in BINARY_EXTENSIONS:
        if not os.path.exists(digest):
            return "no golden file %s" % digest
        with open(digest) as f:
            expected = f.read()
        actual = digest_text(data)
        return None if expected == actual else "digest differs:\n      expected %s      actual   %s" % (
            expected.replace("\n", "  "), actual.replace("\n", "  "))
    if os.path.exists(plain):
        with open(plain, "rb") as f:
            expected = f.read()
    elif os.path.exists(packed):
        with open(packed, "rb") as f:
            expected = lzma.decompress(f.read())
    else:
        return "no golden file %s" % plain
    return None if expected == data else first_difference(expected, data)


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    wkv5, drawlist, projects, golden, output = (os.path.abspath(a) for a in sys.argv[1:])
    update = os.environ.get("KV5_UPDATE_GOLDEN") == "1"
    shutil.rmtree(output, ignore_errors=True)
    work = os.path.join(output, "work")
    os.makedirs(work)
    jobs = []
    names = []
    for project in sorted(glob.glob(os.path.join(projects, "*.kv5"))):
        name = os.path.splitext(os.path.basename(project))[0]
        names.append(name)
        for drawing in SCREEN_DRAWINGS:
            jobs.append((wkv5, drawlist, project, name, drawing, "kdl", None, work))
        for kind, extension in CAD_KINDS:
            for drawing in CAD_DRAWINGS:
                jobs.append((wkv5, drawlist, project, name, drawing, extension, kind, work))
    if not names:
        print("no projects in %s" % projects)
        return 1

    failures = []
    made = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for key, data, error in pool.map(make_output, jobs):
            label = "%s drawing %d .%s" % key
            if error:
                failures.append("%s: %s" % (label, error))
                continue
            name, drawing, extension = key
            made.add(os.path.basename(stored_forms(golden, *key)[0]))
            if update:
                write_golden(golden, key, data)
                continue
            problem = compare(golden, key, data)
            if problem:
                actual = os.path.join(output, name, golden_name(drawing, extension) + ".actual")
                os.makedirs(os.path.dirname(actual), exist_ok=True)
                with open(actual, "wb") as f:
                    f.write(data.printed if isinstance(data, NoFile) else data)
                failures.append("%s differs from its golden file, first at %s\n    actual file: %s" %
                                (label, problem, actual))

    if update:
        # Golden files of outputs this run no longer makes.
        for name in names:
            for path in glob.glob(os.path.join(golden, name, "*")):
                stem = os.path.basename(path)
                for suffix in SUFFIXES:
                    if stem.endswith(suffix):
                        stem = stem[: -len(suffix)]
                if stem not in made:
                    os.remove(path)
    shutil.rmtree(work, ignore_errors=True)

    for failure in failures:
        print("FAIL " + failure)
    print("%d outputs of %d projects %s, %d failed" %
          (len(jobs), len(names), "written as golden files" if update else "compared", len(failures)))
    if failures and not update:
        print("If every difference is intended and explained, regenerate with "
              "KV5_UPDATE_GOLDEN=1 ctest -R golden_outputs and review the diff.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
