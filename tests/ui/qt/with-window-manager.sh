#!/usr/bin/env bash
# Runs a test program on a virtual X display with a window manager (openbox) that frames the
# windows, so what depends on the frame is tested on a real one. Skips when Xvfb or openbox
# is missing.
set -u
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "no Xvfb or openbox: skipped"; exit 0; }
. "$(dirname "$0")/own-display.sh"
start_display
# The program starts once openbox manages the screen: openbox runs its --startup command then.
mkfifo "$scratch/managing"
exec 4<>"$scratch/managing"
XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  openbox --sm-disable --startup "sh -c 'echo >$scratch/managing'" >"$scratch/openbox.log" 2>&1 &
started+=("$!")
read -r -t 120 -u 4 || { echo "FAILED: openbox did not start: $(cat "$scratch/openbox.log")"; exit 1; }
exec 4<&-
"$@"
