#!/usr/bin/env python3
"""Prints the links between the program's libraries and fails on one that
points up the layers:

    kv5base <- kv5platform <- kv5model <- kv5text <- kv5cad <- kv5graphics
        <- kv5solids, kv5render, kv5dialogs <- kv5appcore <- kv5core <- kv5qt

A library named after several layers (kv5text_cad, should two layers ever
have to share one again) stands at the place of its lowest layer. kv5core
is the interface library of every layer below the window.

    cmake --graphviz=libs.dot BUILD_DIR && library_graph.py libs.dot
"""
import re
import sys

LAYERS = {"base": 0, "platform": 1, "model": 2, "text": 3, "cad": 4, "graphics": 5,
          "solids": 6, "render": 6, "dialogs": 6, "appcore": 7, "core": 8, "qt": 9}


def order(name):
    if not name.startswith("kv5") or name.startswith("kv5_"):
        return None
    parts = name[3:].split("_")
    if not all(part in LAYERS for part in parts):
        return None
    return min(LAYERS[part] for part in parts)


def main():
    with open(sys.argv[1]) as f:
        dot = f.read()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', dot))
    upward = 0
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', dot):
        a, b = names.get(source), names.get(target)
        if order(a) is not None and order(b) is not None:
            up = order(b) >= order(a)
            upward += up
            print(f"{a} -> {b}{'   UPWARD' if up else ''}")
    print(f"{upward} upward links")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
