#!/usr/bin/env python3
"""Counts the closed contours of an STL part written by wkv5, joining wall
ends that lie within 0.001 mm of each other (a tolerance far above the
rounding of any computation, far below a chord).

Usage: stl_contour_parts.py FILE.stl

Prints the number of contours. A reader that joins only identical
vertices (admesh --exact) must find one part per contour: fewer vertices
shared exactly than joined here means a contour falls apart in the file.
Exit code 1 when a contour is not closed (a wall end meets no other wall)
or the file cannot be read.
"""
import sys

from stl_walls_outward import walls

TOLERANCE = 1e-3


def keys(point, low, high):
    """The grid cells a point within the tolerance may be filed under."""
    i, j = round(point[0] / TOLERANCE), round(point[1] / TOLERANCE)
    return [(i + di, j + dj, low, high) for di in (-1, 0, 1) for dj in (-1, 0, 1)]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    try:
        all_walls = walls(sys.argv[1])
    except (ValueError, OSError) as error:
        print("unreadable: %s" % error)
        return 1
    parent = list(range(len(all_walls)))

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    starts, ends = {}, {}
    for index, (start, end, _, low, high) in enumerate(all_walls):
        cell = (round(start[0] / TOLERANCE), round(start[1] / TOLERANCE), low, high)
        starts.setdefault(cell, []).append(index)
        cell = (round(end[0] / TOLERANCE), round(end[1] / TOLERANCE), low, high)
        ends.setdefault(cell, []).append(index)
    open_ends = 0
    for index, (start, end, _, low, high) in enumerate(all_walls):
        following = [k for key in keys(end, low, high) for k in starts.get(key, [])]
        preceding = [k for key in keys(start, low, high) for k in ends.get(key, [])]
        if not following or not preceding:
            open_ends += 1
        for k in following:
            parent[root(k)] = root(index)
    contours = len({root(i) for i in range(len(all_walls))})
    print(contours)
    if open_ends:
        print("%d walls with an open end" % open_ends, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
