#!/usr/bin/env bash
# The browser under Xvfb: 1,000,000 estimates over a 2,000,000-star table,
# timed from the main window's Browse command to the table's first screen
# (bench_browser_gui), five runs. Run from the repository:
# bench/browser/run.sh [ESTIMATES TABLE-STARS DISTINCT-STARS]
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
pelk_setup
pelk_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

estimates=${1:-1000000}
table=${2:-2000000}
distinct=${3:-20000}
work=$(mktemp -d /tmp/pelk-browser-XXXXXX)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/prog" "$work/data"
cp build/*.lng "$work/prog/"
build/bench/make_browser_data "$work/home" "$work/prog" "$work/data" "$estimates" "$table" "$distinct" charts

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display build/bench/bench_browser_gui "$work/home" "$work/prog"
