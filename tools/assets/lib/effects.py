"""The pictures of the screens' additions, drawn from code: the light over
marked blocks the Timeline has reached, the flash of an erased group, and the
Timeline's beam that crosses the title's pile.

The game stretches each over its place (a cell, a strip of the title) and
fades it with its blend opacity, so their sizes matter little.
"""

import numpy as np

from . import raster as r

SIDE = 24  # drawn at one cell; stretched to the field's cells


def collected():
    """A warm light over a marked block: a bright rim and a wash of light,
    the block's own emblem still showing through."""
    x, y = r.grid(SIDE, SIDE)
    box = r.sd_box(x, y, 0.5, 0.5, SIDE - 0.5, SIDE - 0.5, 3)
    rim = r.coverage(np.abs(box + 1.5) - 1.5)
    glow = r.gaussian_blur(rim, 1.6)
    alpha = np.clip(np.maximum(rim, glow * 0.9) + 0.4, 0, 1) * r.coverage(box)
    img = r.canvas(SIDE, SIDE, (255, 244, 196))
    r.paint(img, rim, (255, 255, 246))
    return img, alpha


def flash():
    """The flash of an erased block: white light with a pale gold edge, solid,
    so that the emptied cell lights up whole before it fades."""
    x, y = r.grid(SIDE, SIDE)
    d = np.maximum(np.abs(x - SIDE / 2), np.abs(y - SIDE / 2)) / (SIDE / 2)
    img = r.canvas(SIDE, SIDE, (255, 255, 250))
    r.paint(img, np.clip((d - 0.55) / 0.45, 0, 1), (255, 214, 120))
    return img, np.ones((SIDE, SIDE), dtype=np.float32)


def beam():
    """The Timeline's beam, a column of rose light that fades at both ends."""
    width, height = SIDE, 96
    x, y = r.grid(width, height)
    across = np.exp(-((x - width / 2) / 5.0) ** 2)
    along = np.clip(np.minimum(y, height - y) / 24.0, 0, 1)
    img = r.canvas(width, height, (255, 120, 196))
    r.add_light(img, np.exp(-((x - width / 2) / 2.0) ** 2), (255, 255, 255), 0.6)
    return img, across * along


def pictures():
    """name -> (rgb, alpha) of every picture of the additions."""
    return {"fxCollected.png": collected(), "fxFlash.png": flash(), "fxBeam.png": beam()}
