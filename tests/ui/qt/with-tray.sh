#!/usr/bin/env bash
# Runs a test program on a virtual X display with a system tray (trayer) running, so the
# tray path of the window is tested on a real tray. Skips when Xvfb or trayer is missing.
set -u
command -v Xvfb >/dev/null && command -v trayer >/dev/null || { echo "no Xvfb or trayer: skipped"; exit 0; }
. "$(dirname "$0")/own-display.sh"
start_display
XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache trayer >"$scratch/trayer.log" 2>&1 &
started+=("$!")
# The tray takes a moment to claim its place on the display: the test waits for it.
export FELK_TRAY_STARTING=1
"$@"
