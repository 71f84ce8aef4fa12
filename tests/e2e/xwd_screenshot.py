"""Saves the screen of an Xvfb started with -fbdir (an XWD file) as a PNG, with the
standard library only."""

import struct
import zlib

_HEADER_FIELDS = 25
_Z_PIXMAP = 2
_LSB_FIRST = 0


def read_rgb(xwd_path):
    """Returns (width, height, rgb bytes) of a 24/32-bit ZPixmap XWD file."""
    with open(xwd_path, "rb") as stream:
        data = stream.read()
    header = struct.unpack(">%dI" % _HEADER_FIELDS, data[:_HEADER_FIELDS * 4])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _bitmap_unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, colours) = header[:20]
    if pixmap_format != _Z_PIXMAP or bits_per_pixel != 32:
        raise ValueError(f"unsupported XWD layout: format {pixmap_format}, {bits_per_pixel} bpp")
    offset = header_size + colours * 12
    pixels = data[offset:offset + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        raise ValueError("XWD file is shorter than its header says")

    # Byte position of each colour inside a little-endian 32-bit pixel.
    def position(mask):
        shift = (mask & -mask).bit_length() - 1
        index = shift // 8
        return index if byte_order == _LSB_FIRST else 3 - index

    row_bytes = width * 4
    packed = b"".join(pixels[y * bytes_per_line:y * bytes_per_line + row_bytes] for y in range(height))
    rgb = bytearray(width * height * 3)
    for channel, mask in enumerate((red_mask, green_mask, blue_mask)):
        rgb[channel::3] = packed[position(mask)::4]
    return width, height, bytes(rgb)


def write_png(path, width, height, rgb):
    stride = width * 3
    raw = b"".join(b"\x00" + rgb[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as stream:
        stream.write(b"\x89PNG\r\n\x1a\n")
        stream.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        stream.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        stream.write(chunk(b"IEND", b""))


def crop(width, height, rgb, box):
    """The part of the picture inside box (x, y, width, height), clipped to it."""
    left, top = max(box.x, 0), max(box.y, 0)
    right, bottom = min(box.x + box.width, width), min(box.y + box.height, height)
    if right <= left or bottom <= top:
        return width, height, rgb
    rows = [rgb[(y * width + left) * 3:(y * width + right) * 3] for y in range(top, bottom)]
    return right - left, bottom - top, b"".join(rows)


def save(xwd_path, png_path, box=None):
    """Writes the screen (or the part inside box) as a PNG; returns its pixels."""
    width, height, rgb = read_rgb(xwd_path)
    if box is not None:
        width, height, rgb = crop(width, height, rgb, box)
    write_png(png_path, width, height, rgb)
    return rgb
