#!/usr/bin/python3
"""Writes the page's fonts as one style sheet: an @font-face rule for each
family the form names, the font inside as a WOFF2 data: URL, so that the one
file needs nothing from outside. The faces are Debian's free stand-ins, the
ones the Linux program's font substitutions name, cut down to the
characters of the ANSI code page the form's texts come from (Windows-1252:
Latin-1 and its punctuation, what a user types and the results show) plus a
few marks of the same kind; the error box's control pictures stay whole.
Every text of the stored form must be drawn by the faces, or this fails.

The same fonts give the same bytes: the faces keep their own time stamps and
the rules come in a fixed order.
Needs python3-fonttools and python3-brotli.
usage: make_fonts_css.py OUTPUT.css"""

import base64
import io
import os
import sys
import xml.etree.ElementTree as ElementTree

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FORM = os.path.join(SOURCE_DIR, "window", "form1.ui")
CONTROL_PICTURES = os.path.join(SOURCE_DIR, "window", "fonts", "control_pictures.ttf")

# (family, weight, file, licence): the families by the form's own names.
FACES = (
    (
        "Palatino Linotype",
        400,
        "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf",
        "P052 (URW++), AGPL-3 with font exception",
    ),
    (
        "Palatino Linotype",
        700,
        "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf",
        "P052 Bold (URW++), AGPL-3 with font exception",
    ),
    ("MS Sans Serif", 400, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans, Bitstream Vera licence"),
    # The error box's caption, which the browser would otherwise embolden
    # by smearing the regular face.
    (
        "MS Sans Serif",
        700,
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "DejaVu Sans Bold, Bitstream Vera licence",
    ),
    (
        "Poor Richard",
        400,
        "/usr/share/fonts/opentype/sortsmill/GoudyBookletter1911.otf",
        "Goudy Bookletter 1911, public domain",
    ),
    ("Control Pictures", 400, CONTROL_PICTURES, "drawn from GNU FreeFont's FreeSans, GPL-3+ with font exception"),
)
WHOLE = {CONTROL_PICTURES}


def code_page_characters():
    """Windows-1252's printable characters, the no-break space included."""
    printable = bytes(range(0x20, 0x7F)) + bytes(range(0x80, 0x100))
    return {ord(c) for c in printable.decode("cp1252", errors="ignore")}


# What the code page lacks but a user may type or paste beside it: the
# dashes, primes and the minus sign.
EXTRA = {*range(0x2010, 0x2016), 0x2032, 0x2033, 0x2212}


def form_texts():
    return [element.text for element in ElementTree.parse(FORM).iter("string") if element.text]


def line_metrics(font):
    """The ascent, descent and line gap that Qt lays the desktop's lines
    by: the OS/2 table's typographic ones where the font asks for them,
    else its Windows ascent and descent with the hhea table's gap. Browsers
    take the hhea table's, which in P052 makes the memo's lines 23 pixels
    apart rather than the desktop's 31."""
    os2, units = font["OS/2"], font["head"].unitsPerEm
    if os2.fsSelection & (1 << 7):
        metrics = (os2.sTypoAscender, -os2.sTypoDescender, os2.sTypoLineGap)
    else:
        metrics = (os2.usWinAscent, os2.usWinDescent, font["hhea"].lineGap)
    names = ("ascent-override", "descent-override", "line-gap-override")
    return [f"  {name}: {100 * value / units:g}%;" for name, value in zip(names, metrics)]


def woff2(path, characters):
    font = TTFont(path, recalcTimestamp=False)
    if path not in WHOLE:
        options = subset.Options()
        # The copyright and licence entries travel with the face.
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
        # Without the hints, half of DejaVu Sans' bytes: iPads and Macs
        # ignore them, Chromebooks and Linux hint lightly by themselves.
        options.hinting = False
        options.desubroutinize = True
        # FontForge's own time stamps.
        options.drop_tables += ["FFTM"]
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=characters)
        subsetter.subset(font)
    font.flavor = "woff2"
    data = io.BytesIO()
    font.save(data, reorderTables=True)
    return data.getvalue(), set(font.getBestCmap()), [] if path in WHOLE else line_metrics(font)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.rsplit("\n", 1)[-1])
    characters = code_page_characters() | EXTRA
    needed = {ord(c) for text in form_texts() for c in text if c not in "\n"}
    rules = [
        "/* The form's fonts: Debian's free stand-ins, cut down to the characters",
        "   of Windows-1252 by web/fonts/make_fonts_css.py; the licences are in",
        "   the release's licenses folder. */",
    ]
    for family, weight, path, licence in FACES:
        data, drawn, metrics = woff2(path, characters)
        missing = needed - drawn if path not in WHOLE else set()
        if missing:
            sys.exit(f"{path} does not draw {''.join(sorted(map(chr, missing)))!r} of the form's texts")
        url = "data:font/woff2;base64," + base64.b64encode(data).decode("ascii")
        rules += [
            f"/* {licence} */",
            "@font-face {",
            f'  font-family: "{family}";',
            "  font-style: normal;",
            f"  font-weight: {weight};",
            "  font-display: block;",
            *metrics,
            f'  src: url("{url}") format("woff2");',
            "}",
        ]
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as output:
        output.write("\n".join(rules) + "\n")


if __name__ == "__main__":
    main()
