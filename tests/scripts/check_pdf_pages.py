#!/usr/bin/env python3
"""Batch PDF pages of drawings, checked as a reader sees them.

For each project and drawing (6: production drawing of wheel 1, 8: both
wheels) the PDF is written by a batch run without any display
(`wkv5 P.kv5 /PDF:j`, and `/CAD8:j` which must give the same page), its
page read by pdfinfo and rendered by pdftoppm. Checked on the rendered
page:
  - one page, A4 or A3 in the orientation of the sheet;
  - the sheet fills the page: the inked area spans most of both sides;
  - the largest circle of the drawing (taken from the DXF file of the same
    drawing, read with ezdxf) is round within 1 % and has its true size
    where the sheet fits the paper.

Usage: check_pdf_pages.py WKV5 PROJECT... OUTPUT_FOLDER
"""
import math
import os
import shutil
import subprocess
import sys

import ezdxf
from ezdxf import disassemble

DPI = 150
PX_PER_MM = DPI / 25.4
DRAWINGS = (6, 8)


def fail(message):
    print("FAIL: " + message)
    return 1


def batch(wkv5, folder, project, option):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["KV5_HOME"] = os.path.join(folder, "home")
    run = subprocess.run([wkv5, project, option], cwd=folder, env=env, capture_output=True,
                         text=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError(f"{option}: exit {run.returncode}: {run.stdout}{run.stderr}")


def page_size_pt(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
    words = fields["Page size"].split()
    return int(fields["Pages"].strip()), float(words[0]), float(words[2])


def render(pdf, stem):
    subprocess.run(["pdftoppm", "-gray", "-r", str(DPI), "-singlefile", pdf, stem], check=True)
    with open(stem + ".pgm", "rb") as f:
        data = f.read()
    # P5 header: magic, width, height, maxval, one whitespace byte each.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def paper_for_sheet(w, h):
    # Independent statement of the rule: A4 or A3 turned as the sheet is;
    # A4 where the sheet fits it at true scale or at 90 % or more, else A3
    # (fitted where still too large).
    a4, a3 = ((297, 210), (420, 297)) if w > h else ((210, 297), (297, 420))
    for paper in (a4, a3):
        fits = w <= paper[0] + 0.5 and h <= paper[1] + 0.5
        scale = 1.0 if fits else min(paper[0] / w, paper[1] / h)
        if paper == a3 or scale >= 0.9:
            return paper, scale


def sheet_and_largest_circle(dxf_file):
    doc = ezdxf.readfile(dxf_file)
    lo, hi = doc.header["$LIMMIN"], doc.header["$LIMMAX"]
    best = None
    for entity in disassemble.recursive_decompose(doc.modelspace()):
        if entity.dxftype() == "CIRCLE":
            r = entity.dxf.radius
            if best is None or r > best[2]:
                best = (entity.dxf.center.x, entity.dxf.center.y, r)
    return (lo[0], lo[1], hi[0], hi[1]), best


def radius_at(image, cx, cy, angle, expected):
    """Distance from the centre of the ink nearest to the expected radius."""
    width, height, pixels = image
    inked = []
    step = 0.25
    r = expected * 0.96
    while r <= expected * 1.04:
        x = int(round(cx + r * math.cos(angle)))
        y = int(round(cy - r * math.sin(angle)))
        if 0 <= x < width and 0 <= y < height and pixels[y * width + x] < 128:
            inked.append(r)
        r += step
    if not inked:
        return None
    # The run of ink nearest the expected radius: its middle.
    runs, run = [], [inked[0]]
    for value in inked[1:]:
        if value - run[-1] > 2 * step:
            runs.append(run)
            run = []
        run.append(value)
    runs.append(run)
    middles = [(a[0] + a[-1]) / 2 for a in runs]
    return min(middles, key=lambda m: abs(m - expected))


def check_page(wkv5, folder, project, drawing):
    name = os.path.splitext(os.path.basename(project))[0]
    errors = 0
    batch(wkv5, folder, os.path.basename(project), f"/PDF:{drawing}")
    pdf = os.path.join(folder, name + ".pdf")
    kept = os.path.join(folder, f"{name}_{drawing}.pdf")
    os.replace(pdf, kept)
    batch(wkv5, folder, os.path.basename(project), f"/CAD8:{drawing}")
    same = page_size_pt(pdf) == page_size_pt(kept)
    render(pdf, os.path.join(folder, f"{name}_{drawing}_cad8"))
    batch(wkv5, folder, os.path.basename(project), f"/CAD1:{drawing}")
    (xmin, ymin, xmax, ymax), circle = sheet_and_largest_circle(
        os.path.join(folder, name + ".dxf"))
    tag = f"{name} drawing {drawing}"
    if not same:
        errors += fail(f"{tag}: /CAD8 and /PDF give different pages")

    pages, wpt, hpt = page_size_pt(kept)
    sheet_w, sheet_h = xmax - xmin, ymax - ymin
    (paper_w, paper_h), scale = paper_for_sheet(sheet_w, sheet_h)
    if pages != 1:
        errors += fail(f"{tag}: {pages} pages")
    if abs(wpt * 25.4 / 72 - paper_w) > 1 or abs(hpt * 25.4 / 72 - paper_h) > 1:
        errors += fail(f"{tag}: page {wpt:.0f} x {hpt:.0f} pt for a sheet of "
                       f"{sheet_w:.0f} x {sheet_h:.0f} mm")
    image = render(kept, os.path.join(folder, f"{name}_{drawing}"))
    width, height, pixels = image
    rows = [y for y in range(height) if min(pixels[y * width:(y + 1) * width]) < 128]
    cols = [x for x in range(width) if min(pixels[x::width]) < 128]
    span_x = (cols[-1] - cols[0]) / width if cols else 0
    span_y = (rows[-1] - rows[0]) / height if rows else 0
    # Frames keep a margin of up to 10 mm from the sheet's edge.
    least = min(sheet_w * scale / paper_w, sheet_h * scale / paper_h) - 2 * 12 / min(paper_w,
                                                                                      paper_h)
    if span_x < least or span_y < least or max(span_x, span_y) < 0.85:
        errors += fail(f"{tag}: inked area spans {span_x:.2f} x {span_y:.2f} of the page")
    if circle is None:
        return errors + fail(f"{tag}: the drawing has no circle")

    left = (paper_w - scale * sheet_w) / 2
    top = (paper_h - scale * sheet_h) / 2
    cx = (left + scale * (circle[0] - xmin)) * PX_PER_MM
    cy = (top + scale * (ymax - circle[1])) * PX_PER_MM
    expected = circle[2] * scale * PX_PER_MM
    across, upright = [], []
    for degrees in range(0, 360, 3):
        off_axis = degrees % 90
        if off_axis < 6 or off_axis > 84:
            continue  # centre lines run along the axes
        r = radius_at(image, cx, cy, math.radians(degrees), expected)
        if r is None:
            continue
        near_horizontal = min(degrees % 180, 180 - degrees % 180) < 45
        (across if near_horizontal else upright).append(r)
    if len(across) < 8 or len(upright) < 8:
        return errors + fail(f"{tag}: circle r={circle[2]:.2f} mm not found on the page "
                             f"({len(across)}, {len(upright)} points)")
    across.sort()
    upright.sort()
    rx, ry = across[len(across) // 2], upright[len(upright) // 2]
    roundness = abs(rx / ry - 1)
    size = abs((rx + ry) / 2 / expected - 1)
    print(f"{tag}: sheet {sheet_w:.0f} x {sheet_h:.0f} mm on {paper_w} x {paper_h} mm at "
          f"{scale:.3f}; inked {span_x:.2f} x {span_y:.2f}; circle r {circle[2]:.2f} mm: "
          f"{rx:.1f} / {ry:.1f} px, expected {expected:.1f} px")
    if roundness > 0.01:
        errors += fail(f"{tag}: circle not round: {rx:.1f} / {ry:.1f} px")
    if size > 0.01:
        errors += fail(f"{tag}: circle {(rx + ry) / 2:.1f} px, expected {expected:.1f} px")
    return errors


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    wkv5 = os.path.realpath(sys.argv[1])
    output = sys.argv[-1]
    shutil.rmtree(output, ignore_errors=True)
    errors = 0
    for project in sys.argv[2:-1]:
        folder = os.path.join(output, os.path.splitext(os.path.basename(project))[0])
        os.makedirs(os.path.join(folder, "home"))
        shutil.copy(project, folder)
        for drawing in DRAWINGS:
            try:
                errors += check_page(wkv5, folder, project, drawing)
            except (RuntimeError, subprocess.SubprocessError, OSError, KeyError) as error:
                errors += fail(f"{project} drawing {drawing}: {error}")
    print("all pages pass" if errors == 0 else f"{errors} failures")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
