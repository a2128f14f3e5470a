#!/usr/bin/env python3
"""Writes the program's two .ico files.

    make_icons.py ICONS.TXT ICON.SVG RSVG-CONVERT ICOTOOL WORK-DIR APP.ICO TRAY.ICO

The 16 and 32 pixel images are the hand-drawn pixel maps of ICONS.TXT (16
colours, packed at 4 bits per pixel); every other size is the vector
drawing ICON.SVG rendered for that size by rsvg-convert (32 bits per pixel
with alpha, the 256 pixel image stored as PNG).  icotool packs them.

The small icons (16 to 24 pixels, and the notification-area icon at every
size) show the upper-left quarter of the picture: the finger and its
string, which stay readable where the whole hand would not.
"""
import re
import struct
import subprocess
import sys
import zlib
from pathlib import Path

# Pixel characters: red, green, blue, alpha.
COLOURS = {
    ".": (0, 0, 0, 0), "K": (0, 0, 0, 255), "r": (128, 0, 0, 255), "O": (128, 128, 0, 255),
    "R": (255, 0, 0, 255), "Y": (255, 255, 0, 255), "W": (255, 255, 255, 255),
}

APP_SIZES = [(32, "map"), (16, "map"), (20, "quarter"), (24, "quarter"), (40, "whole"), (48, "whole"),
             (64, "whole"), (256, "whole")]
TRAY_SIZES = [(16, "map")] + [(size, "quarter") for size in (20, 24, 32, 40, 48, 64, 256)]


def read_map(path):
    rows = [line.rstrip("\n") for line in open(path) if line.strip() and not line.startswith("#")]
    if len(rows) != 32 or any(len(row) != 32 for row in rows):
        sys.exit(f"{path}: the picture must be 32 rows of 32 pixels")
    for row in rows:
        for pixel in row:
            if pixel not in COLOURS:
                sys.exit(f"{path}: unknown pixel {pixel!r}")
    return rows


def write_png(path, rows):
    """The pixel map as an RGBA PNG, for icotool to pack."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    pixels = b"".join(b"\0" + b"".join(bytes(COLOURS[p]) for p in row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
                     chunk(b"IEND", b""))


def quarter(svg):
    """The drawing with its view narrowed to the upper-left quarter."""
    root = re.search(r"<svg\b[^>]*>", svg)
    if not root or 'viewBox="0 0 32 32"' not in root.group(0):
        sys.exit("the icon drawing must be an <svg> with viewBox=\"0 0 32 32\"")
    narrowed = root.group(0).replace('viewBox="0 0 32 32"', 'viewBox="0 0 16 16"')
    narrowed = narrowed.replace('width="32"', 'width="16"').replace('height="32"', 'height="16"')
    return svg[:root.start()] + narrowed + svg[root.end():]


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    icons_txt, icon_svg, rsvg, icotool, work, app_ico, tray_ico = sys.argv[1:]
    work = Path(work)
    work.mkdir(parents=True, exist_ok=True)
    rows = read_map(icons_txt)
    maps = {32: rows, 16: [row[:16] for row in rows[:16]]}
    drawings = {"whole": Path(icon_svg), "quarter": work / "icon-quarter.svg"}
    drawings["quarter"].write_text(quarter(Path(icon_svg).read_text()))

    def image(size, kind):
        path = work / f"{kind}-{size}.png"
        if kind == "map":
            write_png(path, maps[size])
        else:
            subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", str(path), str(drawings[kind])],
                           check=True)
        return path

    for ico, sizes in ((app_ico, APP_SIZES), (tray_ico, TRAY_SIZES)):
        command = [icotool, "-c", "-o", ico]
        for size, kind in sizes:
            # The largest image is stored as PNG, as Windows expects it.
            command += [f"--raw={image(size, kind)}"] if size == 256 else [str(image(size, kind))]
        subprocess.run(command, check=True)


main()
