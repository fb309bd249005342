"""Every picture of the game, drawn from code.

The look: a night of stained glass. Triangles of deep indigo and violet glass
lit from behind, pearl-white and cobalt-blue bevelled blocks, marked blocks
that glow (gold for white, azure for blue) and carry a diamond emblem, and the
Timeline as a beam of rose light.

White and blue blocks differ mostly in brightness, and marked blocks differ
from plain ones by their emblem, so nothing rests on telling red from green.
"""

import math

import numpy as np

from . import raster as r

W, H = 640, 480
# The cell size is the art's choice: the game lays the field out in steps of
# blockfield.png's size and puts the 200-pixel panel 20 pixels to its right.
# 23-pixel cells put the field at 20..388 and the panel at 408..608, so the
# panel's numbers (up to "400" at 174 pixels into it) end well inside the
# window, with the field's 20-pixel margin or more on every side.
CELL = 23
COLUMNS, ROWS = 16, 12
FIELD = (20, 110, 20 + COLUMNS * CELL, 110 + ROWS * CELL)  # left, top, right, bottom of the field
PANEL = (FIELD[2] + 20, FIELD[1], FIELD[2] + 220, FIELD[3])  # the status panel beside it
PANEL_ROW = (PANEL[3] - PANEL[1]) // 5  # the panel's row unit, as the game works it out
PANEL_COLUMN = (PANEL[2] - PANEL[0]) // 6  # the panel's column unit

# Every text a player reads, as the generator draws it: (picture, what,
# x-height in pixels, contrast against what is behind it). Filled while the
# pictures are drawn; `tools/assets/generate.py --check` reports it.
READABLE = []

# ---- palette -----------------------------------------------------------------

INK_DARK = (12, 14, 26)  # the seam between blocks
PEARL = dict(face_top=(248, 246, 240), face_bottom=(220, 217, 210), top=(255, 255, 253), left=(238, 236, 231),
             right=(178, 175, 174), bottom=(146, 143, 146))
COBALT = dict(face_top=(54, 104, 216), face_bottom=(34, 74, 176), top=(124, 172, 252), left=(82, 132, 236),
              right=(28, 58, 150), bottom=(18, 38, 110))
GOLD = dict(face_top=(255, 236, 150), face_bottom=(252, 204, 84), top=(255, 250, 214), left=(255, 240, 176),
            right=(214, 150, 40), bottom=(176, 116, 28))
AZURE = dict(face_top=(66, 156, 252), face_bottom=(30, 106, 218), top=(176, 226, 255), left=(112, 190, 255),
             right=(20, 74, 168), bottom=(12, 50, 128))
ROSE = (255, 84, 178)  # the Timeline's light
ICE = (150, 200, 255)
AMBER = (255, 196, 84)


# ---- cells -------------------------------------------------------------------

def _bevel_block(colours, bevel=3):
    """A CELL x CELL bevelled square block with a dark one-pixel seam."""
    img = r.canvas(CELL, CELL, INK_DARK)
    x, y = r.grid(CELL, CELL)
    inner = (x > 1) & (x < CELL - 1) & (y > 1) & (y < CELL - 1)
    face = r.vertical_gradient(CELL, CELL, [(0.1, colours["face_top"]), (0.9, colours["face_bottom"])])
    # Which bevel a pixel belongs to: its nearest inner edge.
    dl, dr, dt, db = x - 1, CELL - 1 - x, y - 1, CELL - 1 - y
    nearest = np.minimum(np.minimum(dl, dr), np.minimum(dt, db))
    on_bevel = nearest < bevel
    side = np.select([dt == nearest, dl == nearest, db == nearest], [0, 1, 3], 2)
    shades = [r.rgb(colours[k]) for k in ("top", "left", "right", "bottom")]
    bevel_colour = np.choose(side[..., None], shades)
    img[inner] = np.where(on_bevel[..., None], bevel_colour, face)[inner]
    return img, x, y


def _glint(img, x, y, strength=0.55):
    """A small diagonal highlight on the upper left of the face."""
    k = CELL / 25
    d = r.sd_segment(x, y, 6.0 * k, 9.5 * k, 9.5 * k, 6.0 * k, 1.6 * k)
    r.add_light(img, r.coverage(d), (255, 255, 255), strength)


def _emblem(img, x, y, colour, ink):
    """The mark of a marked block: a bright diamond ring round a diamond core."""
    c, k = CELL / 2, CELL / 25
    manhattan = np.abs(x - c) + np.abs(y - c)
    ring = r.coverage(np.abs(manhattan - 7.6 * k) - 1.2 * k)
    core = r.coverage(manhattan - 3.4 * k)
    outline = r.coverage(np.abs(manhattan - 9.2 * k) - 0.6)
    r.paint(img, outline, ink, 0.55)
    r.paint(img, r.coverage(np.abs(manhattan - 5.6 * k) - 0.6), ink, 0.45)
    r.paint(img, ring, colour)
    r.paint(img, core, colour)


def white_block():
    img, x, y = _bevel_block(PEARL)
    _glint(img, x, y, 0.8)
    return img


def blue_block():
    img, x, y = _bevel_block(COBALT)
    _glint(img, x, y)
    return img


def marked_white():
    img, x, y = _bevel_block(GOLD)
    _emblem(img, x, y, (255, 254, 240), (140, 80, 10))
    return img


def marked_blue():
    img, x, y = _bevel_block(AZURE)
    _emblem(img, x, y, (236, 252, 255), (10, 40, 110))
    return img


def empty_cell():
    """A pane of dark glass with bright corner studs; partly see-through."""
    x, y = r.grid(CELL, CELL)
    img = r.vertical_gradient(CELL, CELL, [(0, (22, 28, 54)), (1, (14, 18, 38))])
    alpha = np.full((CELL, CELL), 0.55, dtype=np.float32)
    edge = (x < 1) | (y < 1) | (x > CELL - 1) | (y > CELL - 1)
    img[edge] = r.rgb((40, 48, 86))
    alpha[edge] = 0.75
    for cx in (0.5, CELL - 0.5):
        for cy in (0.5, CELL - 0.5):
            stud = (np.abs(x - cx) < 2) & (np.abs(y - cy) < 2)
            img[stud] = r.rgb((84, 98, 160))
            alpha[stud] = 0.9
    return img, alpha


def bench_cell():
    """The waiting rows: plum glass with diagonal stripes."""
    x, y = r.grid(CELL, CELL)
    stripes = ((x + y) // 5).astype(int) % 2 == 0
    img = np.where(stripes[..., None], r.rgb((52, 28, 66)), r.rgb((34, 18, 46))).astype(np.float32)
    alpha = np.full((CELL, CELL), 0.82, dtype=np.float32)
    edge = (x < 1) | (y < 1) | (x > CELL - 1) | (y > CELL - 1)
    img[edge] = r.rgb((98, 58, 118))
    alpha[edge] = 0.9
    return img, alpha


def timeline_cell():
    """A vertical beam: a white-hot core, a rose halo trailing to the left
    (the way it came from). Where the light is gone the pixel is pure black,
    which the game does not draw."""
    x, _ = r.grid(CELL, CELL)
    k = CELL / 25
    core_x = 14.0 * k
    d = x - core_x
    halo = np.where(d < 0, np.exp(-(d / (6.5 * k)) ** 2), np.exp(-(d / (3.0 * k)) ** 2))
    core = np.exp(-(d / 1.1) ** 2)
    img = r.canvas(CELL, CELL)
    img[:] = halo[..., None] * r.rgb(ROSE) * 0.95
    r.add_light(img, core, (255, 246, 252), 1.0)
    return img, halo <= 0.1


# ---- status panel --------------------------------------------------------------

def _badge(glyph):
    """A 24 x 24 rounded glass badge with a glyph drawn by `glyph(img, x, y)`.
    Outside the badge the pixels are pure black and so not drawn."""
    size = 24
    x, y = r.grid(size, size)
    shape = r.sd_box(x, y, 0.5, 0.5, size - 0.5, size - 0.5, 6.0)
    cover = r.coverage(shape)
    img = r.vertical_gradient(size, size, [(0, (40, 46, 92)), (1, (16, 18, 42))])
    r.paint(img, r.coverage(np.abs(shape + 0.9) - 0.6), (96, 116, 196))
    glyph(img, x, y)
    # Soft edges fade toward the panel's own dark colour.
    img = r.mix(r.canvas(size, size, (14, 16, 34)), img, cover)
    return img, cover <= 0.02


def _clock(img, x, y):
    ring = r.coverage(np.abs(r.sd_circle(x, y, 12, 12, 7.2)) - 1.1)
    r.paint(img, ring, AMBER)
    r.paint(img, r.coverage(r.sd_segment(x, y, 12, 12, 12, 6.8, 1.7)), (255, 250, 236))
    r.paint(img, r.coverage(r.sd_segment(x, y, 12, 12, 15.8, 13.6, 1.7)), (255, 250, 236))
    r.paint(img, r.coverage(r.sd_circle(x, y, 12, 12, 1.3)), AMBER)


def _flag(img, x, y):
    r.paint(img, r.coverage(r.sd_segment(x, y, 7.5, 4.5, 7.5, 19.5, 1.6)), (236, 240, 255))
    cloth = r.coverage(r.sd_polygon(x, y, [(8.5, 5), (18.5, 8.5), (8.5, 12.5)]))
    r.paint(img, cloth, (110, 214, 255))
    r.paint(img, r.coverage(r.sd_segment(x, y, 4.5, 19.5, 11, 19.5, 1.4)), (236, 240, 255))


def _blocks(img, x, y):
    """Four small blocks, white and blue on the diagonals."""
    white, blue = (255, 250, 236), (86, 140, 246)
    for bx, by, colour in ((4, 4, white), (12.5, 4, blue), (4, 12.5, blue), (12.5, 12.5, white)):
        r.paint(img, r.coverage(r.sd_box(x, y, bx, by, bx + 7.5, by + 7.5, 1.2)), colour)
        r.add_light(img, r.coverage(r.sd_box(x, y, bx + 1, by + 1, bx + 6.5, by + 2.2, 0.5)), (255, 255, 255), 0.35)


def _bolt(img, x, y):
    bolt = r.coverage(r.sd_polygon(x, y, [(14, 3.5), (6.5, 13.5), (11.5, 13.5), (9.5, 20.5), (17.5, 10),
                                          (12.5, 10)]))
    r.paint(img, bolt, (255, 128, 196))
    r.add_light(img, r.coverage(r.sd_segment(x, y, 13, 5.5, 9, 11.5, 0.8)), (255, 240, 250), 0.8)


def icons():
    return {"graphTime.bmp": _badge(_clock), "graphDistance.bmp": _badge(_flag),
            "graphBlocks.bmp": _badge(_blocks), "graphEfficiency.bmp": _badge(_bolt)}


def bar_background():
    """The empty bar: a recessed groove, stretched to 200 x 7 by the game."""
    rows = [(70, 86, 150), (14, 18, 42), (18, 24, 54), (20, 28, 62), (24, 32, 70), (30, 40, 82), (84, 104, 170)]
    return np.repeat(np.array([[r.rgb(c)] for c in rows]), 8, axis=1)


def bar_fill():
    """The filled share: bright glass, a touch brighter toward its tip."""
    rows = [(255, 255, 255), (232, 244, 255), (206, 230, 255), (186, 218, 255), (166, 204, 252), (136, 180, 244),
            (106, 148, 222)]
    column = np.array([r.rgb(c) for c in rows])
    width = 100
    t = np.linspace(0, 1, width, dtype=np.float32) ** 3
    img = column[:, None, :] * (0.86 + 0.14 * t[None, :, None])
    return np.clip(img + 0.1 * t[None, :, None], 0, 1).astype(np.float32)


def shade():
    """What the game stretches over the field at 130 of 255: a near-black."""
    return r.canvas(4, 4, (8, 8, 14))


# ---- large pictures ------------------------------------------------------------

def tessellation(width, height, side, seed, dark, light, light_at, light_radius, edge_colour, edge_opacity):
    """Triangles of stained glass, each a little different, lit from `light_at`."""
    x, y = r.grid(width, height)
    h = side * math.sqrt(3) / 2
    v = y / h
    u = x / side - v / 2
    cu, cv = np.floor(u), np.floor(v)
    fu, fv = u - cu, v - cv
    upper = fu + fv < 1
    tint = r.hash01(cu.astype(np.int64) + 1000, cv.astype(np.int64) + 1000, upper.astype(np.int64) + seed)
    dist_light = np.hypot(x - light_at[0], y - light_at[1]) / light_radius
    glow = np.exp(-dist_light ** 2)
    base = r.mix(r.canvas(width, height, dark), r.canvas(width, height, light), 0.25 + 0.75 * tint * (0.3 + 0.7 * glow))
    # Distance to the nearest lead line, in pixels.
    fw = u + v - np.floor(u + v)
    edge = np.minimum.reduce([np.minimum(fv, 1 - fv), np.minimum(fu, 1 - fu), np.minimum(fw, 1 - fw)]) * h
    lines = r.coverage(edge - 0.6)
    r.add_light(base, lines * (0.35 + 0.65 * glow), edge_colour, edge_opacity)
    return base


def _aurora(width, height, top, thickness, colours, seed, strength):
    x, y = r.grid(width, height)
    light = np.zeros((height, width, 3), dtype=np.float32)
    rng = np.random.default_rng(seed)
    for i, colour in enumerate(colours):
        phase, freq = rng.uniform(0, 6.28), rng.uniform(1.2, 2.4)
        centre = top + i * thickness * 0.6 + thickness * 0.35 * np.sin(x / width * freq * math.pi * 2 + phase)
        band = np.exp(-((y - centre) / (thickness * 0.35)) ** 2) * (0.6 + 0.4 * np.sin(x / 37.0 + phase) ** 2)
        light += band[..., None] * r.rgb(colour)
    return np.clip(light * strength, 0, 1)


def _luminance(colour):
    """Relative luminance (as for contrast ratios) of 0..1 RGB values."""
    c = np.asarray(colour, dtype=np.float32)
    linear = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return linear @ np.array([0.2126, 0.7152, 0.0722], dtype=np.float32)


def contrast(fill, behind, mask):
    """The contrast ratio between the ink of `mask` (its pixels at least half
    covered) in `fill` (a colour or a canvas) and `behind` (a canvas) in the
    two pixels round the ink, what the eye sets it against: the dimmest
    twentieth of the ink against the brightest twentieth round it (for dark
    text, the other way round), so that a stray corner pixel does not decide."""
    ink = mask >= 0.5
    near = ink.copy()
    for _ in range(2):
        for axis in (0, 1):
            near = near | np.roll(near, 1, axis) | np.roll(near, -1, axis)
    around = near & ~ink
    fill = np.broadcast_to(r.rgb(fill) if isinstance(fill, tuple) else fill, behind.shape)
    text, back = _luminance(fill[ink]), _luminance(behind[around])
    if text.mean() >= back.mean():
        return float((np.percentile(text, 5) + 0.05) / (np.percentile(back, 95) + 0.05))
    return float((np.percentile(back, 5) + 0.05) / (np.percentile(text, 95) + 0.05))


def x_height(size, weight=0.0):
    """Rows of a lower-case x at `size` pixels that are at least half inked."""
    return int(np.count_nonzero(r.text_mask("x", size, 0, weight).max(axis=1) >= 0.5))


def _note(picture, text, size, weight, fill, behind, mask):
    READABLE.append((picture, text, x_height(size, weight), contrast(fill, behind, mask)))


def _glow_text(img, mask, fill, glow_colour, glow_sigma=6.0, glow_strength=1.0, outline=None, note=None,
               outline_width=1.2, outline_opacity=0.85, outline_gain=3.0):
    """Text with a glow round it (and a dark outline); `note` is (picture,
    text, size, weight) for a text that is read, kept in READABLE."""
    glow = r.gaussian_blur(mask, glow_sigma)
    r.add_light(img, np.clip(glow * 1.6, 0, 1), glow_colour, glow_strength)
    if outline is not None:
        thick = np.clip(r.gaussian_blur(mask, outline_width) * outline_gain, 0, 1)
        r.paint(img, thick, outline, outline_opacity)
    if note is not None:
        _note(*note, fill, img, mask)
    r.paint(img, mask, fill)


def _read_text(img, picture, text, size, x, y, colour, anchor="left", kerning=0.0, weight=0.0):
    """Paints a text that is read, kept in READABLE; returns its mask."""
    mask = r.text_at(text, size, img.shape[1], img.shape[0], x, y, anchor, kerning, weight)
    _note(picture, text, size, weight, colour, img, mask)
    r.paint(img, mask, colour)
    return mask


def _gradient_fill(height, width, top, bottom, y0, y1):
    t = np.clip((np.arange(height, dtype=np.float32) + 0.5 - y0) / max(1, y1 - y0), 0, 1)
    column = r.rgb(top)[None, :] * (1 - t[:, None]) + r.rgb(bottom)[None, :] * t[:, None]
    return np.repeat(column[:, None, :], width, axis=1)


def _title_word(img, picture, text, size, y, top, bottom, glow, outline, kerning=0.0, weight=0.0):
    mask = r.text_mask(text, size, kerning, weight)
    x = (img.shape[1] - mask.shape[1]) // 2
    placed = r.place(mask, img.shape[1], img.shape[0], x, y)
    fill = _gradient_fill(img.shape[0], img.shape[1], top, bottom, y, y + mask.shape[0])
    # A heavy dark outline keeps the word clear of its own glow.
    _glow_text(img, placed, fill, glow, 9.0, 0.9, outline, (picture, text, size, weight), 2.0, 1.0, 9.0)
    return mask.shape


def _pill(img, cx, cy, w, h, top, bottom, rim):
    x, y = r.grid(img.shape[1], img.shape[0])
    shape = r.sd_box(x, y, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, h / 2)
    shadow = r.gaussian_blur(r.coverage(shape - 2), 6)
    r.paint(img, shadow, (4, 4, 10), 0.6)
    fill = _gradient_fill(img.shape[0], img.shape[1], top, bottom, cy - h / 2, cy + h / 2)
    r.paint(img, r.coverage(shape), fill)
    r.paint(img, r.coverage(np.abs(shape + 1.2) - 0.7), rim, 0.9)


def _blit(target, tile, x, y, alpha=None, transparent=None):
    h, w, _ = tile.shape
    region = target[y:y + h, x:x + w]
    a = np.ones((h, w), dtype=np.float32) if alpha is None else alpha.copy()
    if transparent is not None:
        a[transparent] = 0
    a = a[:region.shape[0], :region.shape[1]]
    region[:] = region * (1 - a[..., None]) + tile[:region.shape[0], :region.shape[1]] * a[..., None]


def _vignette(img, strength):
    x, y = r.grid(img.shape[1], img.shape[0])
    d = np.hypot((x - img.shape[1] / 2) / img.shape[1], (y - img.shape[0] / 2) / img.shape[0]) * 1.6
    img *= (1 - strength * np.clip(d, 0, 1) ** 2)[..., None]


def _scene_pile(img, cells, top, timeline_column, shadow=0.0):
    """Draws a little pile of blocks, as in play, along the bottom of a screen,
    centred, in whole cells, with the Timeline in one column wherever it has
    no block. One letter a cell: . empty, w white, b blue, W marked white,
    B marked blue."""
    rows = ["...w.........b.........w...",
            "..bw.....ww..bb.....bww..w.",
            ".wbb.b..bWW.wBBw...bbwb.bb.",
            "wwbbwbb.wWWbbBBww.wbbwwbbww",
            "wbbwwbwwbwwbwbwbbwwbwwbbwbw"]
    offset = (W - len(rows[0]) * CELL) // 2
    x, y = r.grid(img.shape[1], img.shape[0])
    # The beam rises out of the pile and fades toward the top of the screen.
    beam_x = offset + timeline_column * CELL + 14 * CELL / 25
    beam = np.exp(-((x - beam_x) / 7.0) ** 2) * np.clip(1 - (top - y) / 200, 0, 1) * (y < top)
    r.add_light(img, beam, ROSE, 0.6)
    for row, line in enumerate(rows):
        for col, ch in enumerate(line):
            px, py = offset + col * CELL, top + row * CELL
            if py >= img.shape[0]:
                continue
            if ch == ".":
                if col == timeline_column:
                    tile, transparent = cells["timeline"]
                    _blit(img, tile, px, py, transparent=transparent)
                continue
            key = {"w": "white", "b": "blue", "W": "marked_white", "B": "marked_blue"}[ch]
            _blit(img, cells[key], px, py)
    if shadow:
        fade = np.clip((y - top) / (img.shape[0] - top), 0, 1) * shadow
        img *= (1 - fade)[..., None]


# Where the floor under the title's and the cleared picture's pile begins:
# below it the game writes the records' lines (src/shell/RecordLines.cpp,
# from y 436), which need a calm dark ground.
FLOOR_Y = 432


def _floor(img, top):
    """A dark floor from `top` down, with a faint lit edge."""
    x, y = r.grid(img.shape[1], img.shape[0])
    r.paint(img, np.clip((y - top) / 3.0, 0, 1), (6, 8, 22), 0.96)
    r.add_light(img, r.coverage(np.abs(y - top) - 0.5), (90, 110, 200), 0.5)


def _all_cells():
    timeline, transparent = timeline_cell()
    return {"white": white_block(), "blue": blue_block(), "marked_white": marked_white(),
            "marked_blue": marked_blue(), "timeline": (timeline, transparent)}


def title_screen():
    img = tessellation(W, H, 54, 3, (10, 12, 34), (46, 40, 104), (320, 170), 300, (120, 150, 255), 0.5)
    r.add_light(img, _aurora(W, H, 30, 70, [(40, 190, 180), (120, 80, 230), (60, 120, 240)], 11, 0.55), (255, 255, 255))
    x, y = r.grid(W, H)
    halo = np.exp(-(((x - 320) / 260) ** 2 + ((y - 150) / 90) ** 2))
    r.add_light(img, halo, (90, 110, 220), 0.45)
    _vignette(img, 0.5)
    _scene_pile(img, _all_cells(), TITLE_PILE_TOP, 17, shadow=0.25)
    _floor(img, FLOOR_Y)

    _title_word(img, "title.png", "Tessellux", 108, 88, (255, 255, 255), (200, 224, 255), (90, 140, 255),
                (10, 14, 40), 2, 2.5)
    _ribbon(img, 222, 14, 240)
    tag = r.text_at("sweep the squares of light", 20, W, H, W // 2, 214, "center", 1)
    r.paint(img, np.clip(r.gaussian_blur(tag, 2.0) * 3.0, 0, 1), (6, 8, 22), 0.95)
    _read_text(img, "title.png", "sweep the squares of light", 20, W // 2, 214, (226, 234, 255), "center", 1)

    _pill(img, 320, 274, 300, 50, (255, 228, 140), (244, 168, 54), (255, 250, 220))
    _read_text(img, "title.png", "PRESS  Z  TO START", 24, 320, 263, (48, 24, 4), "center", 1)

    hint = r.text_at(HINT, 17, W, H, 320, 320, "center")
    r.paint(img, np.clip(r.gaussian_blur(hint, 1.5) * 2.5, 0, 1), (6, 8, 20), 0.9)
    _ribbon(img, 328, 14, 250)
    _note("title.png", HINT, 17, 0, (226, 232, 255), img, hint)
    r.paint(img, hint, (226, 232, 255))
    return img


# The keys, on the title and under the field.
HINT = "← →  move      Z  X  turn      ↓  drop"


def _ribbon(img, centre_y, half_height, half_width, colour=(6, 8, 22), opacity=0.7):
    """A soft dark band behind a line of text, so that it reads over the glass."""
    x, y = r.grid(img.shape[1], img.shape[0])
    band = np.exp(-((y - centre_y) / half_height) ** 4) * np.clip(1 - np.abs(x - W / 2) / half_width, 0, 1) ** 0.3
    r.paint(img, band, colour, opacity)


def background():
    """Behind the field and the panel during play."""
    img = tessellation(W, H, 46, 7, (8, 10, 28), (34, 30, 80), (560, 30), 380, (100, 130, 240), 0.42)
    r.add_light(img, _aurora(W, H, 14, 52, [(40, 180, 170), (110, 80, 220)], 5, 0.45), (255, 255, 255))
    x, y = r.grid(W, H)
    fl, ft, fr, fb = FIELD
    # A lit frame around the field.
    frame = r.sd_box(x, y, fl - 3, ft - 3, fr + 3, fb + 3, 4)
    r.paint(img, r.coverage(frame), (8, 10, 24), 0.7)
    glow = r.gaussian_blur(r.coverage(np.abs(frame) - 1.0), 3.0)
    r.add_light(img, np.clip(glow * 2.0, 0, 1), (90, 120, 240), 0.6)
    r.paint(img, r.coverage(np.abs(frame) - 0.7), (150, 176, 255), 0.9)
    # The panel: a calm plate of dark glass round it, as far from the
    # window's edge as the field's frame. Dark enough for small text.
    pl, pt, pr, pb = PANEL
    plate = r.sd_box(x, y, pl - 8, pt - 8, pr + 8, pb + 8, 8)
    r.paint(img, r.gaussian_blur(r.coverage(plate + 2), 5), (2, 2, 8), 0.5)
    r.paint(img, r.coverage(plate), (10, 12, 28), 0.96)
    r.paint(img, r.coverage(np.abs(plate + 0.5) - 0.5), (80, 98, 170), 0.8)
    # Faint rules between the panel's rows, just above each.
    for row in range(1, 5):
        rule_y = pt + row * PANEL_ROW - 4
        rule = r.coverage(np.abs(y - rule_y) - 0.5) * (x > pl) * (x < pr - 4)
        r.paint(img, rule * np.clip(1 - np.abs(x - (pl + pr) / 2) / 110, 0, 1), (60, 72, 130), 0.7)
    # The logo and a reminder of the keys.
    logo = r.text_at("Tessellux", 56, W, H, 24, 26, "left", 1)
    fill = _gradient_fill(H, W, (255, 255, 255), (204, 226, 255), 26, 80)
    _glow_text(img, logo, fill, (80, 120, 255), 6.0, 0.8, (10, 14, 40), ("gameBackGraph.jpg", "Tessellux", 56, 0),
               1.2, 1.0, 9.0)
    tag = r.text_at("sweep the squares of light", 17, W, H, 290, 57, "left", 1)
    r.paint(img, np.clip(r.gaussian_blur(tag, 1.6) * 6.0, 0, 1), (6, 8, 22), 0.97)
    _note("gameBackGraph.jpg", "sweep the squares of light", 17, 0, (226, 234, 255), img, tag)
    r.paint(img, tag, (226, 234, 255))
    # Under the field and the panel: a dark band, the keys and the goal.
    band = r.sd_box(x, y, fl - 3, fb + 22, pr + 8, H - 4, 10)
    r.paint(img, r.gaussian_blur(r.coverage(band), 3), (6, 8, 22), 0.85)
    line_y = fb + 31
    _read_text(img, "gameBackGraph.jpg", HINT, 17, (fl + fr) // 2, line_y, (214, 222, 255), "center")
    _read_text(img, "gameBackGraph.jpg", "distance 400 in 50 sweeps", 17, (pl + pr) // 2, line_y, (214, 222, 255),
               "center")
    return img


def _panel_picture(width, height, text, sub, face_top, face_bottom, rim, text_top, text_bottom, glow, sub_colour,
                   text_size, kerning=3, margin=18):
    """A centred notice: a rounded panel with a soft glow `margin` pixels wide
    round it; outside the glow everything is see-through."""
    pw, ph = width + 2 * margin, height + 2 * margin
    x, y = r.grid(pw, ph)
    shape = r.sd_box(x, y, margin, margin, margin + width, margin + height, PANEL_RADIUS)
    img = _gradient_fill(ph, pw, face_top, face_bottom, margin, margin + height)
    cover = r.coverage(shape)
    halo = r.gaussian_blur(r.coverage(shape - 3), 7.0 * margin / 18)
    # Glass tiles inside the panel.
    glass = tessellation(pw, ph, 30, 13, (0, 0, 0), (255, 255, 255), (pw / 2, margin), pw / 1.5, (255, 255, 255), 0.0)
    img = img * (0.9 + 0.14 * glass.mean(axis=2, keepdims=True))
    r.paint(img, r.coverage(np.abs(shape + 2.5) - 1.0), rim)
    r.paint(img, r.coverage(np.abs(shape + 6.0) - 0.5), rim, 0.35)
    words = r.text_mask(text, text_size, kerning)
    ty = margin + 22 if sub else margin + (height - words.shape[0]) // 2
    placed = r.place(words, pw, ph, (pw - words.shape[1]) // 2, ty)
    fill = _gradient_fill(ph, pw, text_top, text_bottom, ty, ty + words.shape[0])
    _glow_text(img, placed, fill, glow, 5.0, 0.8, (20, 8, 20))
    if sub:
        # Its top PROMPT_TOP pixels above the picture's bottom edge, whatever the glow.
        line = r.text_at(sub, PROMPT_SIZE, pw, ph, pw // 2, ph - PROMPT_TOP, "center")
        r.paint(img, line, sub_colour)
    alpha = np.maximum(cover, halo * 0.85)
    colour = img * cover[..., None] + r.rgb(rim) * (1 - cover[..., None])
    return colour, alpha


# The end screens' pictures are centred in the window; at 176 pixels wide
# (156 and a glow of 10 round it) they end at x 408, where the status panel
# of 23-pixel cells begins, whose icons and labels stay in sight. The figures of the game ended are drawn below them by the
# screens' additions. The game-over prompt's line lies inside a strip of the
# panel (layout() below), which the additions dim until Z is taken
# (src/shell/ScreenEffects.cpp); without them the prompt shows as drawn here.
END_PANEL_WIDTH = 156
END_PANEL_GLOW = 10
# The panels' corner radius, and the prompt line's size and top (counted up
# from the picture's bottom edge).
PANEL_RADIUS = 16
PROMPT_SIZE = 18
PROMPT_TOP = 56


def game_over():
    return _panel_picture(END_PANEL_WIDTH, 100, "GAME OVER", "Z: to the title", (78, 20, 52), (34, 10, 32),
                          (255, 112, 160), (255, 244, 248), (255, 170, 200), (255, 60, 140), (255, 214, 228), 22, 1,
                          END_PANEL_GLOW)


def clear_notice():
    return _panel_picture(END_PANEL_WIDTH, 90, "CLEAR!", None, (70, 44, 10), (34, 20, 6), (255, 206, 96),
                          (255, 255, 236), (255, 196, 72), (255, 170, 40), (255, 236, 200), 36, 3, END_PANEL_GLOW)


# The cleared picture's "Z: back to the title" pill: centre, width, height.
CLEARED_PILL = (320, 330, 300, 50)
# The title's pile stands four cells high on the floor.
TITLE_PILE_TOP = FLOOR_Y - 4 * CELL


def layout():
    """Where the game's additions draw over these pictures, by name, in
    pixels: the game reads it from Data/layout.txt (src/shell/ScreenLayout.h)."""
    cx, cy, w, h = CLEARED_PILL
    pill_bottom = cy + h // 2
    return {
        # The game-over prompt's strip: clear of the panel's rounded corners,
        # from 4 pixels above the line's top to 2 below its letters.
        "game_over_prompt_inset": END_PANEL_GLOW + PANEL_RADIUS,
        "game_over_prompt_top": PROMPT_TOP + 4,
        "game_over_prompt_bottom": PROMPT_TOP - PROMPT_SIZE - 2,
        "cleared_prompt_x1": cx - w // 2,
        "cleared_prompt_y1": cy - h // 2,
        "cleared_prompt_x2": cx + w // 2,
        "cleared_prompt_y2": pill_bottom,
        # The figures' plate, with its rim, clears the pill's own rim.
        "cleared_figures_top": pill_bottom + 7,
        # The beam crosses the pile from just inside its sparse top row down
        # to the floor, above the records' lines.
        "title_beam_top": TITLE_PILE_TOP + 10,
        "title_beam_bottom": FLOOR_Y,
    }


def cleared_screen():
    """Dawn through the glass: violet night, a golden burst behind the word."""
    img = tessellation(W, H, 60, 21, (26, 12, 50), (150, 70, 130), (320, 170), 360, (255, 200, 150), 0.45)
    x, y = r.grid(W, H)
    angle = np.arctan2(y - 175, x - 320)
    rays = (np.cos(angle * 12) * 0.5 + 0.5) ** 8 * np.exp(-np.hypot(x - 320, y - 175) / 300)
    r.add_light(img, rays, (255, 200, 120), 0.5)
    r.add_light(img, np.exp(-(((x - 320) / 250) ** 2 + ((y - 170) / 100) ** 2)), (255, 150, 70), 0.55)
    r.add_light(img, _aurora(W, H, 20, 60, [(255, 110, 170), (255, 180, 90)], 17, 0.35), (255, 255, 255))
    _vignette(img, 0.6)
    _scene_pile(img, _all_cells(), FLOOR_Y - 3 * CELL, 11, shadow=0.35)
    _floor(img, FLOOR_Y)
    _title_word(img, "clear.jpg", "CLEARED", 100, 118, (255, 255, 244), (255, 214, 120), (255, 130, 40), (60, 22, 10),
                6, 2.5)
    # A dark ribbon keeps the message readable over the light.
    ribbon = np.exp(-((y - 262) / 20) ** 4) * np.clip(1 - np.abs(x - 320) / 330, 0, 1) ** 0.5
    r.paint(img, ribbon, (30, 10, 36), 0.8)
    _read_text(img, "clear.jpg", "You went the whole distance.", 24, 320, 252, (255, 240, 222), "center", 1)
    cx, cy, w, h = CLEARED_PILL
    _pill(img, cx, cy, w, h, (70, 28, 82), (34, 12, 46), (255, 210, 150))
    _read_text(img, "clear.jpg", "Z: back to the title", 22, cx, cy - 11, (255, 236, 200), "center", 1)
    # Keep the darkest parts clear of black after JPEG compression.
    return np.maximum(img, r.rgb((16, 14, 24)))


def cells():
    """The seven field pictures: name -> (rgb, alpha or None, transparent mask or None)."""
    empty, empty_alpha = empty_cell()
    bench, bench_alpha = bench_cell()
    timeline, transparent = timeline_cell()
    return {
        "blockfield.png": (empty, empty_alpha, None),
        "bench.png": (bench, bench_alpha, None),
        "shiroblock3.png": (white_block(), None, None),
        "aoblock4.png": (blue_block(), None, None),
        "squareWhite.bmp": (marked_white(), None, None),
        "squareBlue.bmp": (marked_blue(), None, None),
        "timeline.bmp": (timeline, None, transparent),
    }
