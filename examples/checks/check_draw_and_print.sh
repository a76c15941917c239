#!/usr/bin/env bash
# After draw_and_print: plot.png decodes as a 320 x 200 PNG (the example
# checker decodes every row with libpng) and plot.pdf is a one-page PDF.
set -euo pipefail
cd "$1"
"$QIV_PNG_CHECK" plot.png 320 200
head -c 5 plot.pdf | grep -q '%PDF-' || { echo "plot.pdf is not a PDF file" >&2; exit 1; }
pages=$(grep -ac '/Type /Page\b' plot.pdf || true)
[ "$pages" = 1 ] || { echo "plot.pdf has $pages pages, expected 1" >&2; exit 1; }
