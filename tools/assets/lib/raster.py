"""Small raster toolkit: float RGB canvases, anti-aliased shapes from signed
distances, blurs, text masks, and writers for PNG (pngfile's), BMP and JPEG.

Colours are RGB tuples of 0..255 ints or floats; canvases hold floats in
0..1, shape (height, width, 3). Coverage masks are floats in 0..1, shape
(height, width).
"""

import math
import struct
import subprocess

import numpy as np

from . import pngfile

FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"  # IPAPGothic, the proportional IPA Gothic

# The game never draws pure black: (0, 0, 0) is its transparent colour.
# Every pixel meant to be seen as dark is lifted to at least this.
NEAR_BLACK = (6, 6, 10)


def rgb(colour):
    return np.array(colour, dtype=np.float32) / 255.0


def canvas(width, height, colour=(0, 0, 0)):
    out = np.empty((height, width, 3), dtype=np.float32)
    out[:] = rgb(colour)
    return out


def grid(width, height, scale=1.0):
    """Pixel-centre coordinates (x, y), each of shape (height, width)."""
    ys, xs = np.mgrid[0:height, 0:width].astype(np.float32)
    return (xs + 0.5) / scale, (ys + 0.5) / scale


def coverage(distance, softness=1.0):
    """Anti-aliased coverage of a shape from its signed distance in pixels."""
    return np.clip(0.5 - distance / softness, 0.0, 1.0)


# ---- signed distances (negative inside) -------------------------------------

def sd_box(x, y, left, top, right, bottom, radius=0.0):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = np.abs(x - cx) - hx, np.abs(y - cy) - hy
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - radius


def sd_circle(x, y, cx, cy, r):
    return np.hypot(x - cx, y - cy) - r


def sd_segment(x, y, ax, ay, bx, by, width):
    px, py = x - ax, y - ay
    dx, dy = bx - ax, by - ay
    t = np.clip((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0)
    return np.hypot(px - t * dx, py - t * dy) - width / 2


def sd_polygon(x, y, points):
    """Signed distance to a simple polygon given as a list of (x, y)."""
    n = len(points)
    d = np.full(x.shape, np.inf, dtype=np.float32)
    inside = np.zeros(x.shape, dtype=bool)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = np.clip((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0)
        d = np.minimum(d, np.hypot(wx - ex * t, wy - ey * t))
        crosses = ((ay > y) != (by > y)) & (x < ax + (y - ay) * ex / (ey if ey != 0 else 1e-9))
        inside ^= crosses
    return np.where(inside, -d, d)


# ---- painting ----------------------------------------------------------------

def paint(target, mask, colour, opacity=1.0):
    """Blends `colour` (a tuple or an (h, w, 3) array of 0..1) over `target`."""
    m = (mask * opacity)[..., None]
    c = rgb(colour) if isinstance(colour, tuple) else colour
    target[:] = target * (1 - m) + c * m


def add_light(target, mask, colour, strength=1.0):
    """Adds light: a screen blend of `colour` weighted by `mask`."""
    c = rgb(colour) if isinstance(colour, tuple) else colour
    m = mask if mask.ndim == 3 else mask[..., None]
    light = m * strength * c
    target[:] = 1 - (1 - target) * (1 - np.clip(light, 0, 1))


def vertical_gradient(height, width, stops):
    """Canvas filled with a top-to-bottom gradient through (position, colour) stops."""
    positions = np.array([p for p, _ in stops], dtype=np.float32)
    colours = np.array([rgb(c) for _, c in stops])
    t = (np.arange(height, dtype=np.float32) + 0.5) / height
    column = np.stack([np.interp(t, positions, colours[:, k]) for k in range(3)], axis=-1)
    return np.repeat(column[:, None, :], width, axis=1).astype(np.float32)


def mix(a, b, t):
    t = np.asarray(t, dtype=np.float32)
    if t.ndim == 2:
        t = t[..., None]
    return a * (1 - t) + b * t


def gaussian_blur(image, sigma):
    """Separable Gaussian blur of an (h, w) or (h, w, c) array, edges clamped."""
    if sigma <= 0:
        return image.copy()
    radius = max(1, int(math.ceil(sigma * 3)))
    taps = np.exp(-0.5 * (np.arange(-radius, radius + 1) / sigma) ** 2).astype(np.float32)
    taps /= taps.sum()
    out = image.astype(np.float32)
    for axis in (0, 1):
        pad = [(0, 0)] * out.ndim
        pad[axis] = (radius, radius)
        padded = np.pad(out, pad, mode="edge")
        acc = np.zeros_like(out)
        length = out.shape[axis]
        for k, w in enumerate(taps):
            acc += w * np.take(padded, np.arange(k, k + length), axis=axis)
        out = acc
    return out


def hash01(*keys):
    """A deterministic pseudo-random float in 0..1 for integer arrays."""
    h = np.uint32(2166136261)
    acc = np.full(np.broadcast(*keys).shape, h, dtype=np.uint32)
    with np.errstate(over="ignore"):
        for k in keys:
            acc ^= np.asarray(k).astype(np.int64).astype(np.uint32)
            acc *= np.uint32(16777619)
            acc ^= acc >> np.uint32(13)
            acc *= np.uint32(0x5BD1E995)
            acc ^= acc >> np.uint32(15)
    return (acc & np.uint32(0xFFFFFF)).astype(np.float32) / float(0xFFFFFF)


# ---- text --------------------------------------------------------------------

def text_mask(text, size, kerning=0.0, weight=0.0):
    """Coverage mask of `text` in IPA P Gothic at `size` pixels, tightly
    trimmed; `weight` thickens the strokes by that many pixels."""
    stroke = ["-stroke", "white", "-strokewidth", str(weight)] if weight > 0 else []
    command = ["convert", "-background", "black", "-fill", "white", "-font", FONT, *stroke,
               "-pointsize", str(size), "-kerning", str(kerning), "label:" + text,
               "-trim", "+repage", "-depth", "8", "pgm:-"]
    data = subprocess.run(command, check=True, capture_output=True).stdout
    return _parse_pgm(data)


def _parse_pgm(data):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    width, height, maximum = int(fields[1]), int(fields[2]), int(fields[3])
    pixels = np.frombuffer(data, dtype=np.uint8, count=width * height, offset=pos)
    return pixels.reshape(height, width).astype(np.float32) / maximum


def place(mask, width, height, x, y):
    """A (height, width) mask with `mask` pasted at (x, y), clipped."""
    out = np.zeros((height, width), dtype=np.float32)
    h, w = mask.shape
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(width, x + w), min(height, y + h)
    if x1 > x0 and y1 > y0:
        out[y0:y1, x0:x1] = mask[y0 - y:y1 - y, x0 - x:x1 - x]
    return out


def text_at(text, size, width, height, x, y, anchor="left", kerning=0.0, weight=0.0):
    """Text mask placed on a (height, width) mask; x is the left edge, the
    centre or the right edge by `anchor`, y the top of the inked area."""
    mask = text_mask(text, size, kerning, weight)
    w = mask.shape[1]
    left = {"left": x, "center": x - w // 2, "right": x - w}[anchor]
    return place(mask, width, height, int(round(left)), int(round(y)))


# ---- output ------------------------------------------------------------------

def to_bytes(image, keep_black=None):
    """0..255 uint8 pixels. Pure black is lifted to NEAR_BLACK except where
    `keep_black` (a bool mask) says the pixel is meant to be transparent."""
    out = np.clip(np.rint(image * 255.0), 0, 255).astype(np.uint8)
    black = np.all(out == 0, axis=-1)
    if keep_black is not None:
        black &= ~keep_black
    out[black] = NEAR_BLACK
    if keep_black is not None:
        out[keep_black] = 0
    return out


def write_png(path, pixels, alpha=None):
    """Writes 8-bit RGB, or RGBA when `alpha` (0..1 floats) is given."""
    h, w, _ = pixels.shape
    if alpha is not None:
        a = np.clip(np.rint(alpha * 255.0), 0, 255).astype(np.uint8)
        data, colour_type = np.dstack([pixels, a]), pngfile.RGBA
    else:
        data, colour_type = pixels, pngfile.RGB
    pngfile.write(path, w, h, (data[row].tobytes() for row in range(h)), colour_type)


def write_bmp(path, pixels):
    """Writes a 24-bit uncompressed Windows bitmap."""
    h, w, _ = pixels.shape
    stride = (w * 3 + 3) & ~3
    rows = []
    for row in range(h - 1, -1, -1):
        line = pixels[row][:, ::-1].tobytes()  # RGB to BGR
        rows.append(line + b"\x00" * (stride - w * 3))
    body = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + 40 + len(body), 0, 0, 54) + info + body)


def write_jpeg(path, pixels, quality=92):
    """Encodes through ImageMagick, without metadata, full-resolution chroma."""
    h, w, _ = pixels.shape
    ppm = b"P6\n%d %d\n255\n" % (w, h) + pixels.tobytes()
    subprocess.run(["convert", "ppm:-", "-strip", "-sampling-factor", "1x1", "-quality", str(quality), path],
                   input=ppm, check=True)


def read_image(path):
    """Decodes any picture through ImageMagick to (rgb uint8, alpha uint8)."""
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True).stdout
    w, h = (int(v) for v in size.split())
    pixels = np.frombuffer(data, dtype=np.uint8).reshape(h, w, 4)
    return pixels[..., :3].copy(), pixels[..., 3].copy()
