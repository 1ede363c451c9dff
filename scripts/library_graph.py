#!/usr/bin/env python3
"""Prints the links between the program's libraries and fails on one that
points up the layers (base <- platform <- model <- core <- render, solids
<- qt).

    cmake --graphviz=libs.dot BUILD_DIR && library_graph.py libs.dot
"""
import re
import sys

ORDER = {"kv5base": 0, "kv5platform": 1, "kv5model": 2, "kv5core": 3, "kv5render": 4,
         "kv5solids": 4, "kv5qt": 5}


def main():
    with open(sys.argv[1]) as f:
        dot = f.read()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', dot))
    upward = 0
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', dot):
        a, b = names.get(source), names.get(target)
        if a in ORDER and b in ORDER:
            up = ORDER[b] >= ORDER[a]
            upward += up
            print(f"{a} -> {b}{'   UPWARD' if up else ''}")
    print(f"{upward} upward links")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
