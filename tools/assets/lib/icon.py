"""The game's icon: a piece of two pearl and two cobalt blocks on a tile of
indigo glass, crossed by the rose beam of the Timeline.

Drawn from signed distances at each size asked for, so that the small sizes
are sharp rather than shrunk. Outside the rounded tile it is transparent.
"""

import os
import struct

import numpy as np

from . import pictures as p
from . import raster as r

UNITS = 256  # the icon is designed on a 256 x 256 grid
SIZES = (16, 32, 48, 64, 128, 256)  # the sizes desktops look for
ICO_SIZES = (16, 32, 48, 256)  # the sizes Windows' Explorer and title bars use
WEB_SIZES = (192, 512)  # the sizes a web app's manifest names (home screens, splash screens)
GLASS_TOP, GLASS_BOTTOM = (58, 40, 120), (20, 16, 56)


def _block(img, x, y, left, top, side, colours, soft):
    """A bevelled block with its top-left at (left, top), in design units."""
    edge = r.sd_box(x, y, left, top, left + side, top + side, radius=side * 0.08)
    r.paint(img, r.coverage(edge, soft), p.INK_DARK)
    bevel = side * 0.12
    face = r.sd_box(x, y, left + 3, top + 3, left + side - 3, top + side - 3, radius=side * 0.05)
    r.paint(img, r.coverage(face, soft), colours["bottom"])
    light = r.sd_box(x, y, left + 3, top + 3, left + side - 3 - bevel * 0.6, top + side - 3 - bevel * 0.6,
                     radius=side * 0.05)
    r.paint(img, r.coverage(light, soft), colours["top"])
    inner = r.sd_box(x, y, left + 3 + bevel, top + 3 + bevel, left + side - 3 - bevel, top + side - 3 - bevel)
    t = np.clip((y - top) / side, 0, 1)
    shade = r.mix(r.canvas(1, 1, colours["face_top"]), r.canvas(1, 1, colours["face_bottom"]), t)
    r.paint(img, r.coverage(inner, soft), shade)


def icon(size):
    """The icon at `size` x `size` pixels: (rgb floats, alpha floats)."""
    x, y = r.grid(size, size, size / UNITS)
    soft = UNITS / size  # one pixel, in design units
    img = r.vertical_gradient(size, size, [(0.0, GLASS_TOP), (1.0, GLASS_BOTTOM)])
    tile = r.sd_box(x, y, 8, 8, UNITS - 8, UNITS - 8, radius=40)
    alpha = r.coverage(tile, soft)
    rim = r.coverage(np.abs(tile + 3) - 3, soft)
    r.add_light(img, rim, (150, 120, 255), 0.5)
    side, gap = 78, 4
    left = top = (UNITS - 2 * side - gap) / 2
    layout = ((0, 0, p.PEARL), (1, 0, p.COBALT), (0, 1, p.COBALT), (1, 1, p.PEARL))
    for column, row, colours in layout:
        _block(img, x, y, left + column * (side + gap), top + row * (side + gap), side, colours, soft)
    beam = r.sd_segment(x, y, 196, 30, 196, 226, max(3.0, soft))
    r.add_light(img, r.coverage(beam - 8, 12 + soft), p.ROSE, 0.45)
    r.paint(img, r.coverage(beam, soft), (255, 200, 232))
    return img, alpha


def write(data_out, packaging_out):
    """Writes Data/icon.png (the window's, 256 px) into `data_out`,
    tessellux-N.png at every size of SIZES into `packaging_out`,
    tessellux.ico (Windows') into the folder `windows` beside it, and
    icon-N.png at every size of WEB_SIZES into the folder `web` beside it
    (the web page's, which its manifest names)."""
    os.makedirs(packaging_out, exist_ok=True)
    for size in SIZES:
        image, alpha = icon(size)
        pixels = r.to_bytes(image)
        name = "tessellux-%d.png" % size
        r.write_png(os.path.join(packaging_out, name), pixels, alpha)
        print("  packaging/icons/" + name)
        if size == 256:
            r.write_png(os.path.join(data_out, "icon.png"), pixels, alpha)
            print("  icon.png")
    # Explorer's icon of Tessellux.exe, built into its resources.
    windows_out = os.path.join(os.path.dirname(os.path.normpath(packaging_out)), "windows")
    os.makedirs(windows_out, exist_ok=True)
    write_ico(os.path.join(windows_out, "tessellux.ico"),
              {size: os.path.join(packaging_out, "tessellux-%d.png" % size) for size in ICO_SIZES})
    print("  packaging/windows/tessellux.ico")
    web_out = os.path.join(os.path.dirname(os.path.normpath(packaging_out)), "web")
    os.makedirs(web_out, exist_ok=True)
    for size in WEB_SIZES:
        image, alpha = icon(size)
        r.write_png(os.path.join(web_out, "icon-%d.png" % size), r.to_bytes(image), alpha)
        print("  packaging/web/icon-%d.png" % size)


def write_ico(path, pngs):
    """Writes a Windows icon file holding the PNG files `pngs` (size ->
    file), each stored whole, as Windows Vista and later read them."""
    images = [(size, open(pngs[size], "rb").read()) for size in sorted(pngs)]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for size, body in images:
        side = size % 256  # 256 is written as 0
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(body), offset + len(bodies))
        bodies += body
    with open(path, "wb") as f:
        f.write(header + entries + bodies)
