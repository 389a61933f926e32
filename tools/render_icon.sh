#!/usr/bin/env bash
# Renders the icon's 256 px PNG from its SVG (Debian librsvg2-bin); run after a
# change of packaging/cz.zerkavo.Zerkavo.svg and commit both.
set -euo pipefail
cd "$(dirname "$0")/../packaging"
rsvg-convert -w 256 -h 256 cz.zerkavo.Zerkavo.svg -o cz.zerkavo.Zerkavo.png
