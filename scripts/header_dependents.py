#!/usr/bin/env python3
"""Counts the source files that a change of one header makes the build
compile again: every .cpp whose #include "..." lines reach the header,
directly or through other headers of the program (paths from the source
root, as the program writes them).

    header_dependents.py SOURCE_DIR model/drive_model.h [--list]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SKIP = {"build", ".git"}


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP and not d.startswith("build")]
        for name in files:
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(folder, name), root)


def main():
    root, header = sys.argv[1], sys.argv[2]
    includes = {}
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            includes[path] = [h for h in INCLUDE.findall(f.read()) if h in includes or
                              os.path.exists(os.path.join(root, h))]
    reaches = {}

    def reach(path, seen):
        if path in reaches:
            return reaches[path]
        if path in seen:
            return False
        seen.add(path)
        found = path == header or any(reach(h, seen) for h in includes.get(path, []))
        reaches[path] = found
        return found

    units = sorted(p for p in includes if p.endswith(".cpp") and reach(p, set()))
    total = sum(1 for p in includes if p.endswith(".cpp"))
    if "--list" in sys.argv:
        print("\n".join(units))
    print(f"{len(units)} of {total} source files reach {header}")


if __name__ == "__main__":
    main()
