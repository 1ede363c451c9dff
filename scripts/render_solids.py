#!/usr/bin/python3
"""Shaded picture of a binary STL file (the solid models of wkv5 /3D6:j).

Usage: scripts/render_solids.py FILE.stl OUT.png [elevation azimuth]
Needs Debian's python3-matplotlib (with numpy); draws without a display.
"""
import struct
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from mpl_toolkits.mplot3d.art3d import Poly3DCollection  # noqa: E402


def read_stl(path):
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack_from("<I", data, 80)
    records = np.frombuffer(data, dtype=np.dtype([("n", "<3f4"), ("v", "<9f4"), ("a", "<u2")]),
                            count=count, offset=84)
    return records["v"].reshape(-1, 3, 3).astype(float)


def main():
    stl, png = sys.argv[1], sys.argv[2]
    elevation = float(sys.argv[3]) if len(sys.argv) > 3 else 30
    azimuth = float(sys.argv[4]) if len(sys.argv) > 4 else -60
    tris = read_stl(stl)
    normals = np.cross(tris[:, 1] - tris[:, 0], tris[:, 2] - tris[:, 0])
    length = np.linalg.norm(normals, axis=1)
    normals[length > 0] /= length[length > 0, None]
    # Light from the viewer's upper left; a floor of ambient light.
    el, az = np.radians(elevation + 25), np.radians(azimuth - 40)
    light = np.array([np.cos(el) * np.cos(az), np.cos(el) * np.sin(az), np.sin(el)])
    shade = 0.25 + 0.75 * np.clip(normals @ light, 0, 1)
    colours = np.outer(shade, [0.55, 0.62, 0.75])
    fig = plt.figure(figsize=(8, 8), dpi=100)
    ax = fig.add_subplot(projection="3d")
    ax.add_collection3d(Poly3DCollection(tris, facecolors=colours, edgecolors="none"))
    lo, hi = tris.reshape(-1, 3).min(axis=0), tris.reshape(-1, 3).max(axis=0)
    centre, half = (lo + hi) / 2, (hi - lo).max() / 2
    ax.set_xlim(centre[0] - half, centre[0] + half)
    ax.set_ylim(centre[1] - half, centre[1] + half)
    ax.set_zlim(centre[2] - half, centre[2] + half)
    ax.set_box_aspect((1, 1, 1))
    ax.view_init(elevation, azimuth)
    ax.set_axis_off()
    fig.savefig(png, bbox_inches="tight")


if __name__ == "__main__":
    main()
