#!/usr/bin/env python3
"""The layer check fails on an upward include and on a listed back edge
that is gone, and passes a tree that keeps to the layers or lists its
known back edges.

    check_layers_test.py CHECK_LAYERS_SCRIPT
"""
import os
import subprocess
import sys
import tempfile


def tree(root, files, exceptions=None):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)
    os.makedirs(os.path.join(root, "scripts"), exist_ok=True)
    if exceptions is not None:
        with open(os.path.join(root, "scripts/layer_exceptions.txt"), "w") as f:
            f.write("# known\n" + "".join(line + "\n" for line in exceptions))


def check(script, root):
    run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
    return run.returncode, run.stderr


def main():
    script = sys.argv[1]
    downward = {
        "base/real.h": "#pragma once\n",
        "model/drive.h": '#include "base/real.h"\n',
        "app/core/command.cpp": '#include "model/drive.h"\n#include "app/core/command.h"\n',
        "app/core/command.h": "#pragma once\n",
    }
    upward = dict(downward)
    upward["model/drive.cpp"] = '#include "model/drive.h"\n  #  include "app/core/command.h"\n'
    edge = "model/drive.cpp -> app/core/command.h"
    cases = [
        ("downward includes only", downward, None, 0, ""),
        ("an upward include", upward, None, 1, edge),
        ("an upward include that is listed", upward, [edge], 0, ""),
        ("a listed back edge that is gone", downward, [edge], 1, edge),
    ]
    failures = 0
    for name, files, exceptions, code, message in cases:
        with tempfile.TemporaryDirectory() as root:
            tree(root, files, exceptions)
            got, stderr = check(script, root)
            if got != code or message not in stderr:
                print(f"{name}: exit {got} (want {code}), stderr: {stderr!r}", file=sys.stderr)
                failures += 1
    print(f"{len(cases) - failures} of {len(cases)} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
