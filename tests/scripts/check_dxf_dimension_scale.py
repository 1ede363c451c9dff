#!/usr/bin/env python3
"""Checks with ezdxf that the dimensions of the production drawings state
true sizes whatever the scale their view is drawn at.

Usage: check_dxf_dimension_scale.py GOLDEN_FOLDER

Reads the DXF files of drawings 6, 7 and 8 of the test projects (kept in
the golden folder, which the golden test holds equal to what the program
writes), audits them, and for every DIMENSION compares the size its text
states with ezdxf's measurement between the definition points times the
length factor DIMLFAC of the dimension's style override (1 when there is
none): they agree for every dimension but the length of a broken rack,
whose drawing is shortened by the break; that one must state more than
it measures. Drawings with views at 1:2 must carry DIMLFAC 2. Exit code 0
when everything passes.
"""
import io
import lzma
import os
import re
import sys

import ezdxf
from ezdxf.entities import DimStyleOverride

PROJECTS = ["pinwheel_din", "pinwheel_iso_bores", "rack_din", "rack_iso_bore"]
DRAWINGS = ["06", "07", "08"]


def read(folder, project, drawing):
    path = os.path.join(folder, project, drawing + ".dxf")
    if os.path.exists(path):
        return ezdxf.readfile(path)
    with lzma.open(path + ".xz", "rt", encoding="cp1252") as f:
        return ezdxf.read(io.StringIO(f.read()))


def stated(text):
    match = re.match(r"[ØR]?(\d+(?:\.\d+)?)", text)
    return float(match.group(1)) if match else None


def check(doc, name):
    problems, factors, broken = [], set(), 0
    for error in doc.audit().errors:
        problems.append("%s: audit error: %s" % (name, error.message))
    for dim in doc.modelspace().query("DIMENSION"):
        factor = DimStyleOverride(dim).get("dimlfac", 1.0) or 1.0
        factors.add(round(factor, 6))
        true = dim.get_measurement() * factor
        size = stated(dim.dxf.text)
        if size is None:
            problems.append("%s: no size in %r" % (name, dim.dxf.text))
        elif abs(true - size) > 0.006:
            if size > true + 1 and dim.dimtype == 0 and name.startswith("rack"):
                broken += 1  # the broken rack's length, stated not measured
            else:
                problems.append("%s: %r measures %.4f x %g" % (name, dim.dxf.text,
                                                               dim.get_measurement(), factor))
    return problems, factors, broken


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = []
    for project in PROJECTS:
        for drawing in DRAWINGS:
            name = "%s/%s" % (project, drawing)
            found, factors, broken = check(read(sys.argv[1], project, drawing), name)
            problems += found
            print("%s: DIMLFAC %s, broken rack lengths %d%s" %
                  (name, sorted(factors), broken, "" if not found else ", %d problems" % len(found)))
            if project.startswith("pinwheel") and drawing in ("07", "08") and 2.0 not in factors:
                problems.append("%s: no dimension with DIMLFAC 2 (views at 1:2)" % name)
            if project.startswith("rack") and drawing in ("07", "08") and broken != 1:
                problems.append("%s: %d broken rack lengths, expected 1" % (name, broken))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
