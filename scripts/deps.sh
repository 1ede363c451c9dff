#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if missing.
set -euo pipefail
# qt6-base-dev: QPainter/QImage and the off-screen platform for the display
#   list renderer (kv5render, kv5png, kv5_render_tests); the core needs no Qt.
# fonts-liberation2: a font with Arial's metrics, which the drawings ask for.
# fonts-dejavu-core: fallback glyphs (box drawing, symbols) for the renderer.
# fonts-wqy-microhei: Chinese and Korean glyphs of the menu languages.
# libcairo2-dev, pkg-config: PDF pages of drawings and of the printer channel
#   (the module kv5pdf.so, loaded only when a PDF is written).
# python3-ezdxf: loads and audits the DXF files the CAD tests write.
# python3-matplotlib: ezdxf's drawing add-on draws the DXF drawings with it
#   (scripts/render_drawings.sh, render_dxf.py), and render_solids.py the STL
#   files.
# poppler-utils: pdfinfo and pdftoppm read and render the PDF pages of
#   drawings (tests/scripts/check_pdf_pages.py).
# admesh: reads the STL files the CAD tests write (tests/scripts/check_stl.sh).
# occt-draw: reads back the IGES and STEP files the CAD tests write.
# clang, libclang-rt-14-dev: libFuzzer and the sanitizer run-times of the
#   fuzz targets (tests/fuzz, scripts/fuzz.sh).
# valgrind: memcheck over batch runs (scripts/valgrind_check.sh).
# libshp-dev: reads and writes the dBASE chain tables (kv1chain.dbf, iso606.dbf).
# ccache: keeps compiled objects between builds (scripts/build.sh uses it).
# libocct-modeling-algorithms-dev: the solid models (prisms, revolutions,
#   booleans, sewing, meshing) of kv5solids.
# libocct-data-exchange-dev: the STEP and IGES writers (and readers of the
#   solid tests).
# libocct-ocaf-dev: the XDE document with names, colours and the assembly.
# libtbb-dev: named by Open CASCADE's CMake files.
# libocct-draw-dev: the plug-in libraries DRAW loads (pload) for the
#   renderings of scripts/render_solids_occt.sh; xvfb gives it a display.
# freecad: its freecadcmd imports the solid models
#   (tests/scripts/check_solid_files.sh) and a production drawing as DXF
#   (tests/scripts/check_freecad_texts.sh), and runs the benchmark's peer
#   (bench/solid_vs_freecad.sh).
packages=(ccache g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev libcairo2-dev
  qt6-base-dev fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei python3-ezdxf
  python3-matplotlib   poppler-utils admesh occt-draw clang libclang-rt-14-dev valgrind libshp-dev
  libocct-modeling-algorithms-dev libocct-data-exchange-dev libocct-ocaf-dev libtbb-dev freecad
  libocct-draw-dev xvfb)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
