#!/usr/bin/env bash
# Frame figures of the whole shop at 1280x720 in a window (Xvfb + Mesa when there is no display).
# Usage: bench/render-frame-stats.sh [extra shop_viewer options, e.g. --render-scale 0.8]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build" --target shop_viewer >/dev/null
run=("$build/shop_viewer" --width 1280 --height 720 --frames "${FRAMES:-600}" --no-vsync --frame-stats)
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
for view in entrance counter street; do
  printf '%-9s ' "$view"
  "${run[@]}" --view "$view" "$@" 2>/dev/null | grep '^frame-stats:'
done
