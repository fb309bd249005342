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
    """A warm light over a marked block: a bright rim and a faint wash, so the
    block's own emblem still shows through."""
    x, y = r.grid(SIDE, SIDE)
    box = r.sd_box(x, y, 0.5, 0.5, SIDE - 0.5, SIDE - 0.5, 3)
    rim = r.coverage(np.abs(box + 1.5) - 1.5)
    glow = r.gaussian_blur(rim, 1.6)
    alpha = np.clip(np.maximum(rim * 0.95, glow * 0.8) + 0.22, 0, 1) * r.coverage(box)
    img = r.canvas(SIDE, SIDE, (255, 246, 206))
    r.paint(img, rim, (255, 255, 240))
    return img, alpha


def flash():
    """The flash of an erased block: white at the heart, pale gold toward the
    edge, nearly opaque everywhere so the emptied cell lights up whole."""
    x, y = r.grid(SIDE, SIDE)
    d = np.hypot(x - SIDE / 2, y - SIDE / 2) / (SIDE / 2)
    heart = np.clip(1 - d, 0, 1)
    img = r.canvas(SIDE, SIDE, (255, 222, 140))
    r.add_light(img, heart, (255, 255, 255), 1.0)
    alpha = np.clip(0.7 + 0.3 * heart, 0, 1)
    return img, alpha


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
