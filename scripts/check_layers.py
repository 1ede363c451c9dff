#!/usr/bin/env python3
"""Checks the #include lines of every folder against the allowed layers.

    base <- platform <- model <- text <- cad <- graphics <- solids, dialogs
         <- app/core <- graphics/render, app/qt <- app, app/tools

A folder may include headers of its own folder and of the folders it is
allowed to use, nothing above. Back edges that exist already are listed in
scripts/layer_exceptions.txt ("file -> header" per line); the check fails
on a back edge that is not listed, and on a listed one that is gone (so the
list only shrinks). Tests and benchmarks may include anything.

    check_layers.py SOURCE_DIR               check (exit 1 on a new back edge)
    check_layers.py SOURCE_DIR --summary     back edges per folder pair
    check_layers.py SOURCE_DIR --dot         the folder graph for graphviz
    check_layers.py SOURCE_DIR --update      rewrite the exceptions list
"""
import os
import re
import sys

BELOW = {
    "base": [],
    "platform": ["base"],
    "model": ["base", "platform"],
    "text": ["base", "platform", "model"],
    "cad": ["base", "platform", "model", "text"],
    "graphics": ["base", "platform", "model", "text", "cad"],
    "solids": ["base", "platform", "model", "text", "cad", "graphics"],
    "dialogs": ["base", "platform", "model", "text", "cad", "graphics"],
    "app/core": ["base", "platform", "model", "text", "cad", "graphics", "dialogs"],
    "graphics/render": ["base", "platform", "model", "text", "cad", "graphics"],
    "app/qt": ["base", "platform", "model", "text", "cad", "graphics", "dialogs", "app/core",
               "graphics/render"],
    "app": ["base", "platform", "model", "text", "cad", "graphics", "dialogs", "app/core",
            "solids", "app/qt"],
    "app/tools": ["base", "platform", "model", "text", "cad", "graphics", "dialogs", "app/core",
                  "graphics/render", "app/qt"],
}
# Program entries kept beside their library sit on top like app/tools. The
# batch run of kv5solid is that program's command layer: it reads the
# project with the batch commands and shows its errors, so it sits on top
# with the program and is linked into it, not into the solids library.
ENTRY_FILES = {
    "solids/kv5solid.cpp": "app",
    "solids/solid_batch.cpp": "app",
    "graphics/render/kv5png.cpp": "app/tools",
    "graphics/render/kv5drawpng.cpp": "app/tools",
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
EXCEPTIONS = "scripts/layer_exceptions.txt"


def layer_of(path):
    if path in ENTRY_FILES:
        return ENTRY_FILES[path]
    folder = os.path.dirname(path)
    while folder and folder not in BELOW:
        folder = os.path.dirname(folder)
    return folder or None


def edges(root):
    for top in BELOW:
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for name in sorted(os.listdir(base)):
            if not name.endswith((".h", ".cpp")):
                continue
            path = f"{top}/{name}"
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for header in INCLUDE.findall(text):
                target = layer_of(header)
                if target is not None:
                    yield path, layer_of(path), header, target


def back_edges(root):
    found = []
    for path, source, header, target in edges(root):
        if target != source and target not in BELOW[source]:
            found.append((path, source, header, target))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    mode = sys.argv[2] if len(sys.argv) > 2 else "--check"
    found = back_edges(root)
    lines = sorted({f"{path} -> {header}" for path, _, header, _ in found})
    listed_file = os.path.join(root, EXCEPTIONS)
    if mode == "--update":
        with open(listed_file, "w") as f:
            f.write("# Include back edges that exist already (scripts/check_layers.py).\n"
                    "# Remove a line when its include is gone; never add one.\n")
            f.writelines(line + "\n" for line in lines)
        print(f"{len(lines)} back edges listed")
        return 0
    if mode == "--summary":
        pairs = {}
        for _, source, _, target in found:
            pairs[(source, target)] = pairs.get((source, target), 0) + 1
        for (source, target), count in sorted(pairs.items()):
            print(f"{count:4d}  {source} -> {target}")
        print(f"{len(found)} back edges in {len({p for p, *_ in found})} files")
        return 0
    if mode == "--dot":
        used = {}
        for _, source, _, target in edges(root):
            if source != target:
                key = (source, target)
                used[key] = used.get(key, 0) + 1
        print("digraph layers {\n  rankdir=BT;")
        for (source, target), count in sorted(used.items()):
            upward = target not in BELOW[source]
            style = ' [color=red, label="%d back"]' % count if upward else ""
            print(f'  "{source}" -> "{target}"{style};')
        print("}")
        return 0
    listed = set()
    if os.path.exists(listed_file):
        with open(listed_file) as f:
            listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    new = [line for line in lines if line not in listed]
    gone = sorted(listed - set(lines))
    for line in new:
        print(f"new include against the layers: {line}", file=sys.stderr)
    for line in gone:
        print(f"fixed back edge still listed in {EXCEPTIONS}: {line} (remove the line)",
              file=sys.stderr)
    print(f"{len(lines)} known back edges, {len(new)} new, {len(gone)} listed but gone")
    return 1 if new or gone else 0


if __name__ == "__main__":
    sys.exit(main())
