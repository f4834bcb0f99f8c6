#!/usr/bin/env bash
# Runs a test program on a virtual X display with a window manager (openbox) that frames the
# windows, so what depends on the frame is tested on a real one. Skips when Xvfb or openbox
# is missing.
set -u
command -v xvfb-run >/dev/null && command -v openbox >/dev/null || { echo "no Xvfb or openbox: skipped"; exit 0; }
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s '-screen 0 1024x768x24' bash -c 'openbox >/dev/null 2>&1 & wm=$!; sleep 1; "$@"; rc=$?; kill $wm; exit $rc' with-window-manager "$@"
