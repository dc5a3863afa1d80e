#!/usr/bin/python3
"""Renders control_pictures.ttf: the Control Pictures the error box shows
for control characters (␉ for a tab), as their abbreviations in FreeSans'
capitals side by side in a frame, at a size that reads in the box's text.
FreeSans' own pictures set two or three letters diagonally at half their
size: specks at the box's 9 points. Run it after editing it and commit both
files; the build uses the committed font and needs neither fontTools nor
FreeSans' file. Needs python3-fonttools and fonts-freefont-ttf.

The font is derived from FreeSans and, as it, free software under the GNU
GPL version 3 or later with the font exception (packaging names it)."""

import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/freefont/FreeSans.ttf"
FAMILY = "Geschenk Steuerzeichen"

# The pictures the box shows: those of the C0 controls, of DEL and the one
# for every other line break (␤).
ABBREVIATIONS = (
    "NUL SOH STX ETX EOT ENQ ACK BEL BS HT LF VT FF CR SO SI "
    "DLE DC1 DC2 DC3 DC4 NAK SYN ETB CAN EM SUB ESC FS GS RS US"
).split()
PICTURES = {0x2400 + code: name for code, name in enumerate(ABBREVIATIONS)}
PICTURES.update({0x2421: "DEL", 0x2424: "NL"})

SCALE = 0.8  # of FreeSans' capitals: 583 of 1000 units high
TRACKING = 20  # between two letters
PADDING = 45  # between the letters and the frame
STROKE = 45  # the frame's
BEARING = 40  # beside the frame
BOTTOM, TOP = -90, 675  # the frame's outer edges


def rectangle(pen, left, bottom, right, top, clockwise):
    corners = [(left, bottom), (left, top), (right, top), (right, bottom)]
    if not clockwise:
        corners.reverse()
    pen.moveTo(corners[0])
    for corner in corners[1:]:
        pen.lineTo(corner)
    pen.closePath()


def picture(source, glyphs, letters):
    cmap = source.getBestCmap()
    metrics = source["hmtx"]
    pen = TTGlyphPen(None)
    x = BEARING + STROKE + PADDING
    for i, letter in enumerate(letters):
        name = cmap[ord(letter)]
        glyphs[name].draw(TransformPen(pen, (SCALE, 0, 0, SCALE, x, 0)))
        x += metrics[name][0] * SCALE + (TRACKING if i + 1 < len(letters) else 0)
    right = x + PADDING + STROKE
    rectangle(pen, BEARING, BOTTOM, right, TOP, clockwise=True)
    rectangle(pen, BEARING + STROKE, BOTTOM + STROKE, right - STROKE, TOP - STROKE, clockwise=False)
    return pen.glyph(), round(right + BEARING)


def main():
    source = TTFont(SOURCE)
    glyphs = source.getGlyphSet()
    order = [".notdef"] + [f"uni{code:04X}" for code in sorted(PICTURES)]
    outlines = {".notdef": TTGlyphPen(None).glyph()}
    advances = {".notdef": (500, 0)}
    for code, letters in sorted(PICTURES.items()):
        outline, advance = picture(source, glyphs, letters)
        outlines[f"uni{code:04X}"] = outline
        advances[f"uni{code:04X}"] = (advance, BEARING)

    builder = FontBuilder(source["head"].unitsPerEm, isTTF=True)
    # A space: the shaper draws invisible characters (the marks that isolate
    # the box's quote, U+2068 and U+2069, which few fonts have) as the
    # space of the font they fall to, and drops them from a font without
    # one, which upsets how Qt maps the text's characters to glyphs.
    order.append("space")
    outlines["space"] = TTGlyphPen(None).glyph()
    advances["space"] = (source["hmtx"][source.getBestCmap()[0x20]][0], 0)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap({0x20: "space", **{code: f"uni{code:04X}" for code in PICTURES}})
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(advances)
    # FreeSans' line metrics, so that a picture leaves the line's height alone.
    builder.setupHorizontalHeader(ascent=source["hhea"].ascent, descent=source["hhea"].descent)
    builder.setupNameTable(
        {
            "copyright": source["name"].getDebugName(0) + " Control pictures redrawn from FreeSans' capitals.",
            "familyName": FAMILY,
            "styleName": "Regular",
            "uniqueFontIdentifier": FAMILY + " Regular",
            "fullName": FAMILY,
            "psName": FAMILY.replace(" ", ""),
            "version": "Version 1.0",
            "licenseDescription": source["name"].getDebugName(13),
            "licenseInfoURL": source["name"].getDebugName(14),
        }
    )
    os2 = source["OS/2"]
    builder.setupOS2(
        sTypoAscender=os2.sTypoAscender,
        sTypoDescender=os2.sTypoDescender,
        sTypoLineGap=os2.sTypoLineGap,
        usWinAscent=os2.usWinAscent,
        usWinDescent=os2.usWinDescent,
        fsType=0,
    )
    builder.setupPost()
    # No time stamps: the same script gives the same bytes.
    builder.font["head"].created = builder.font["head"].modified = source["head"].created
    builder.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "control_pictures.ttf"))


if __name__ == "__main__":
    main()
