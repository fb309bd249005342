"""A mock play frame, composed the way the game draws one, to look at the
pictures together: background, the shade over the field at 130 of 255, one
picture per cell (pure black not drawn, alpha used), the status panel laid
out by the game's rules from the cell picture's size, and the panel's legend
(an addition of the game's, off under "classic").

`check` measures every text of the frame the game draws itself (the panel's
labels and numbers, the legend): its x-height in the game's face and size,
and its contrast against what the frame shows behind it."""

import numpy as np

from . import raster as r

KINDS = ["blockfield.png", "bench.png", "shiroblock3.png", "aoblock4.png", "squareWhite.bmp", "squareBlue.bmp",
         "timeline.bmp"]

# One letter a cell: . empty, w white, b blue, W and B marked; rows 0 and 1
# are the bench, the Timeline is drawn in column 9 wherever there is no block.
FIELD_ROWS = [
    "......wb........",
    "......bb........",
    "................",
    "................",
    "................",
    "................",
    "..........b.....",
    "......b...bw....",
    ".w...bbw..WW.b..",
    "wwb..bbwbbWWBBw.",
    "wbbwwBBwwbbwBBwb",
    "bwbbwBBbwwbbwwbw",
]
TIMELINE_COLUMN = 9
ORIGIN = (20, 110)  # the field's top-left corner, as the game places it
GAME_TEXT_SIZE = 16  # the game's text: IPA P Gothic at 16 pixels (src/platform/sdl/SdlText.h)
WHITE, YELLOW = (255, 255, 255), (255, 242, 0)
# The panel's legend, as src/shell/PanelLegend.cpp draws it: (text, row,
# pixels below that row's top), each from the panel's left edge. Kept in step
# with it by hand.
LEGEND_COLOUR = (196, 208, 246)
LEGEND = [("TIME counts sweeps.", 2, 2), ("Each sweep scores:", 2, 22), ("blocks the sweep erased", 3, 24),
          ("longest run of marks + 1", 4, 24)]


def _load(folder, name):
    pixels, alpha = r.read_image(f"{folder}/{name}")
    colour = pixels.astype(np.float32) / 255
    a = alpha.astype(np.float32) / 255
    a[np.all(pixels == 0, axis=-1)] = 0  # the game's transparent colour
    return colour, a


def _draw(frame, image, x, y, opacity=1.0, size=None):
    colour, a = image
    if size is not None:  # nearest-neighbour stretch, as the game's renderer
        h, w = size[1], size[0]
        if w <= 0 or h <= 0:
            return
        ys = (np.arange(h) * colour.shape[0] // h)
        xs = (np.arange(w) * colour.shape[1] // w)
        colour, a = colour[ys][:, xs], a[ys][:, xs]
    h, w = a.shape
    h, w = min(h, frame.shape[0] - y), min(w, frame.shape[1] - x)
    region = frame[y:y + h, x:x + w]
    m = a[:h, :w, None] * opacity
    region[:] = region * (1 - m) + colour[:h, :w] * m


def compose(folder):
    """The mock frame and the texts the game draws on it: (frame, [(text,
    colour, mask placed on the frame)])."""
    frame = np.zeros((480, 640, 3), dtype=np.float32)
    _draw(frame, _load(folder, "gameBackGraph.jpg"), 0, 0)
    kinds = [_load(folder, name) for name in KINDS]
    cell_h, cell_w = kinds[0][1].shape
    columns, rows = len(FIELD_ROWS[0]), len(FIELD_ROWS)
    fx, fy = ORIGIN
    _draw(frame, _load(folder, "black.bmp"), fx, fy, 130 / 255, size=(columns * cell_w, rows * cell_h))
    for row, line in enumerate(FIELD_ROWS):
        for col, ch in enumerate(line):
            kind = {"w": 2, "b": 3, "W": 4, "B": 5}.get(ch, 1 if row < 2 else 0)
            if col == TIMELINE_COLUMN and kind in (0, 1):
                kind = 6
            _draw(frame, kinds[kind], fx + col * cell_w, fy + row * cell_h)
    # The panel: 20 pixels right of the field, 200 wide, as tall as the field.
    x, y = fx + columns * cell_w + 20, fy
    u, v = 200 // 6, rows * cell_h // 5
    for name, row in (("graphTime.bmp", 0), ("graphDistance.bmp", 1), ("graphBlocks.bmp", 3),
                      ("graphEfficiency.bmp", 4)):
        _draw(frame, _load(folder, name), x, y + row * v)
    back, fill = _load(folder, "blueBlock.bmp"), _load(folder, "whiteBlock.bmp")
    for row, share in ((0, 31 / 50), (1, 137 / 400)):
        _draw(frame, back, x, y + row * v + 30, size=(200, 7))
        _draw(frame, fill, x, y + row * v + 30, size=(int(share * 200), 7))
    texts = [("TIME", x + u, y, WHITE), ("31", x + 4 * u, y, YELLOW), ("/", x + 5 * u, y, WHITE),
             ("50", x + 5 * u + 9, y, WHITE), ("DISTANCE", x + u, y + v, WHITE), ("137", x + 4 * u, y + v, YELLOW),
             ("/", x + 5 * u, y + v, WHITE), ("400", x + 5 * u + 9, y + v, WHITE),
             ("BLOCKS", x + u, y + 3 * v, WHITE), ("12", x + 5 * u, y + 3 * v, WHITE),
             ("EFFICIENCY", x + u, y + 4 * v, WHITE), ("5", x + 5 * u, y + 4 * v, WHITE)]
    texts += [(text, x, y + row * v + below, LEGEND_COLOUR) for text, row, below in LEGEND]
    placed = []
    for text, tx, ty, colour in texts:
        # The kit's line box starts about 2 pixels above the inked top.
        placed.append((text, colour, r.place(r.text_mask(text, GAME_TEXT_SIZE), 640, 480, tx, ty + 2)))
    return frame, placed


def _paint_texts(frame, placed):
    for _, colour, mask in placed:
        r.paint(frame, mask, colour)


def mock_frame(folder, path):
    """Writes the mock frame at 1x to `path` and at 2x (sharp pixels, as the
    game shows it in a window twice as large) beside it, "-2x" before ".png"."""
    frame, placed = compose(folder)
    _paint_texts(frame, placed)
    pixels = r.to_bytes(frame)
    r.write_png(path, pixels)
    stem = path[:-4] if path.endswith(".png") else path
    r.write_png(stem + "-2x.png", np.repeat(np.repeat(pixels, 2, axis=0), 2, axis=1))


# The records' lines the game writes over its pictures (src/shell/RecordLines.cpp),
# with figures as wide as they get: (picture, text, x, y, colour).
RECORD_LINES = [
    ("title.png", "BEST 400 / 400   CLEARED 999", 12, 456, (230, 236, 255)),
    ("title.png", "That recording cannot be read", 12, 436, (255, 242, 0)),
    ("gameBackGraph.jpg", "DISTANCE 399 / 400   NEW BEST", 20, 440, (255, 242, 0)),
    ("clear.jpg", "DISTANCE 412 / 400   NEW BEST", 20, 440, (255, 242, 0)),
]


def check(folder):
    """[(where, text, x-height, contrast)] for every text the game draws
    itself: on the mock frame, and the records' lines on the pictures."""
    from . import pictures
    frame, placed = compose(folder)
    xh = pictures.x_height(GAME_TEXT_SIZE)
    rows = [("game's panel", text, xh, pictures.contrast(colour, frame, mask)) for text, colour, mask in placed]
    for picture, text, x, y, colour in RECORD_LINES:
        behind, _ = _load(folder, picture)
        mask = r.place(r.text_mask(text, GAME_TEXT_SIZE), 640, 480, x, y + 2)
        rows.append(("game on " + picture, text, xh, pictures.contrast(colour, behind, mask)))
    return rows
