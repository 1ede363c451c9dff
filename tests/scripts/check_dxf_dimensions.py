#!/usr/bin/env python3
"""Loads and audits the dimensions that the CAD tests write as DXF.

Usage: check_dxf_dimensions.py KV5_TESTS_BINARY SAMPLE_FOLDER

Runs the dimension sample test with KV5_DIMENSION_SAMPLE_DIR set, reads
the file with ezdxf, audits it, and checks every DIMENSION: its type, its
anonymous block with lines, filled arrow heads and the text, and that the
measurement ezdxf takes from the definition points is the one the text
states. Exit code 0 when everything passes.
"""
import os
import shutil
import subprocess
import sys

import ezdxf

# (type, text in the block, measurement) in the order the sample draws them.
EXPECTED = [
    (3, "Ø80", 80.0),
    (3, "Ø20 H7", 20.0),
    (4, "R40", 40.0),
    (0, "40", 40.0),
    (0, "30", 30.0),
    (1, "50", 50.0),
]


def check(path):
    problems = []
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        problems.append("audit error: %s" % (error.message,))
    dims = list(doc.modelspace().query("DIMENSION"))
    if len(dims) != len(EXPECTED):
        return problems + ["%d dimensions, expected %d" % (len(dims), len(EXPECTED))]
    for dim, (kind, text, measurement) in zip(dims, EXPECTED):
        if dim.dimtype != kind:
            problems.append("%s: type %d, expected %d" % (text, dim.dimtype, kind))
        block = dim.get_geometry_block()
        if block is None:
            problems.append("%s: no block %s" % (text, dim.dxf.geometry))
            continue
        if not block.block.is_anonymous:
            problems.append("%s: block %s not anonymous" % (text, block.name))
        texts = [t.dxf.text for t in block.query("TEXT")]
        if not texts or texts[0] != text:
            problems.append("%s: block texts %r" % (text, texts))
        arrows = len(block.query("SOLID"))
        if arrows != (1 if kind == 4 else 2):
            problems.append("%s: %d arrow heads" % (text, arrows))
        if not block.query("LINE"):
            problems.append("%s: no dimension line" % text)
        measured = dim.get_measurement()
        if abs(measured - measurement) > 1e-6:
            problems.append("%s: ezdxf measures %s" % (text, measured))
        if not dim.dxf.text.startswith(text):
            problems.append("%s: dimension text %r" % (text, dim.dxf.text))
    tip = dims[0].get_geometry_block()
    if tip is not None:
        small = sorted(t.dxf.text for t in tip.query("TEXT")[1:])
        if small != ["+2.19", "0"]:
            problems.append("tip deviations %r" % small)
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    folder = sys.argv[2]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    env = dict(os.environ, KV5_DIMENSION_SAMPLE_DIR=folder)
    subprocess.run([sys.argv[1], "--gtest_filter=DimensionChannelTest.WritesSample*"], env=env,
                   check=True)
    path = os.path.join(folder, "dimensions.dxf")
    problems = check(path)
    print("dimensions.dxf: %s" % ("ok" if not problems else "; ".join(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
