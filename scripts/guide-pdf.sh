#!/usr/bin/env bash
# Makes docs/guide/qalmotor-guide.pdf from the Markdown guide and its pictures:
# pandoc writes one HTML page with the pictures inside, WeasyPrint lays it out on A4
# pages (Pango shapes and breaks the Thai text) in the Thai TLWG fonts. Run by hand
# after the guide or its pictures changed (scripts/guide-shots.sh); not part of the
# test run. Look at the pages with pdftoppm before committing.
set -euo pipefail
cd "$(dirname "$0")/../docs/guide"
../../scripts/install-deps.sh --guide >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pandoc qalmotor-guide.md --standalone --self-contained --toc --toc-depth=2 \
  --css guide.css --metadata toc-title="สารบัญ" -o "$work/guide.html"
weasyprint "$work/guide.html" qalmotor-guide.pdf
echo "guide-pdf: $(pdfinfo qalmotor-guide.pdf | sed -n 's/^Pages: *//p') pages in docs/guide/qalmotor-guide.pdf"
