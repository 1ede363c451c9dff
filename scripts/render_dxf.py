#!/usr/bin/env python3
"""Renders a DXF file to PNG with ezdxf's drawing add-on (matplotlib), as a
reader independent of the program's own renderer sees it.

Usage: render_dxf.py DRAWING.dxf IMAGE.png [DPI]
"""
import logging
import sys

import matplotlib

matplotlib.use("Agg")
# The drawing's own font names (TXT8, ...) are not installed; the stand-in
# font is fine and the warning for every text only hides real messages.
logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
import matplotlib.pyplot as plt  # noqa: E402
import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    doc = ezdxf.readfile(sys.argv[1])
    figure = plt.figure(figsize=(16.5, 11.7))
    axes = figure.add_axes([0, 0, 1, 1])
    Frontend(RenderContext(doc), MatplotlibBackend(axes)).draw_layout(doc.modelspace())
    figure.savefig(sys.argv[2], dpi=int(sys.argv[3]) if len(sys.argv) == 4 else 150)
    return 0


if __name__ == "__main__":
    sys.exit(main())
