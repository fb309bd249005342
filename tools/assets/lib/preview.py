"""A mock play frame, composed the way the game draws one, to look at the
pictures together: background, the shade over the field at 130 of 255, one
picture per cell (pure black not drawn, alpha used), the status panel."""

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
        ys = (np.arange(h) * colour.shape[0] // h)
        xs = (np.arange(w) * colour.shape[1] // w)
        colour, a = colour[ys][:, xs], a[ys][:, xs]
    h, w = a.shape
    h, w = min(h, frame.shape[0] - y), min(w, frame.shape[1] - x)
    region = frame[y:y + h, x:x + w]
    m = a[:h, :w, None] * opacity
    region[:] = region * (1 - m) + colour[:h, :w] * m


def mock_frame(folder, path):
    frame = np.zeros((480, 640, 3), dtype=np.float32)
    _draw(frame, _load(folder, "gameBackGraph.jpg"), 0, 0)
    _draw(frame, _load(folder, "black.bmp"), 20, 110, 130 / 255, size=(400, 300))
    kinds = [_load(folder, name) for name in KINDS]
    for row, line in enumerate(FIELD_ROWS):
        for col, ch in enumerate(line):
            kind = {"w": 2, "b": 3, "W": 4, "B": 5}.get(ch, 1 if row < 2 else 0)
            if col == TIMELINE_COLUMN and kind in (0, 1):
                kind = 6
            _draw(frame, kinds[kind], 20 + col * 25, 110 + row * 25)
    x, y, u, v = 440, 110, 33, 60
    for name, row in (("graphTime.bmp", 0), ("graphDistance.bmp", 1), ("graphBlocks.bmp", 3),
                      ("graphEfficiency.bmp", 4)):
        _draw(frame, _load(folder, name), x, y + row * v)
    back, fill = _load(folder, "blueBlock.bmp"), _load(folder, "whiteBlock.bmp")
    for row, share in ((0, 31 / 50), (1, 137 / 400)):
        _draw(frame, back, x, y + row * v + 30, size=(200, 7))
        _draw(frame, fill, x, y + row * v + 30, size=(int(share * 200), 7))
    white, yellow = (255, 255, 255), (255, 242, 0)
    texts = [("TIME", x + u, y, white), ("31", x + 4 * u, y, yellow), ("/", x + 5 * u, y, white),
             ("50", x + 5 * u + 9, y, white), ("DISTANCE", x + u, y + v, white), ("137", x + 4 * u, y + v, yellow),
             ("/", x + 5 * u, y + v, white), ("400", x + 5 * u + 9, y + v, white),
             ("BLOCKS", x + u, y + 3 * v, white), ("12", x + 5 * u, y + 3 * v, white),
             ("EFFICIENCY", x + u, y + 4 * v, white), ("5", x + 5 * u, y + 4 * v, white)]
    for text, tx, ty, colour in texts:
        mask = r.place(r.text_mask(text, 16), 640, 480, tx, ty + 2)
        r.paint(frame, mask, colour)
    r.write_png(path, r.to_bytes(frame))
