#!/usr/bin/env bash
# Renders MAINICON, the 32x32 16-colour application icon, from the
# hand-drawn SVG beside this script. Run it after editing the SVG and commit
# both files; the build uses the committed PNG and needs neither tool.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick (imagemagick).
set -euo pipefail
cd "$(dirname "$0")"

rendered=$(mktemp --suffix=.png)
trap 'rm -f "$rendered"' EXIT
rsvg-convert --width 32 --height 32 geschenk-simulation.svg --output "$rendered"
# Hard-edged transparency and 15 colours plus transparent: 16 in the palette.
# -strip drops the time stamps, so the same SVG gives the same bytes.
convert "$rendered" -channel A -threshold 50% +channel +dither -colors 15 \
  -strip PNG8:geschenk-simulation-32.png
identify -format '%f: %wx%h, %k colours\n' geschenk-simulation-32.png
