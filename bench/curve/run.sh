#!/usr/bin/env bash
# The light curve of 100,000 estimates under Xvfb: the view computed and
# painted into a memory bitmap (bench_curve). Run from the repository,
# after building bench_curve: bench/curve/run.sh [BUILD-FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d /tmp/pelk-curve-XXXXXX)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
HOME=$work DISPLAY=$display "$build/bench/bench_curve" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
