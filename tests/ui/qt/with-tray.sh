#!/usr/bin/env bash
# Runs a test program on a virtual X display with a system tray (trayer) running, so the
# tray path of the window is tested on a real tray. Skips when Xvfb or trayer is missing.
set -u
command -v xvfb-run >/dev/null && command -v trayer >/dev/null || { echo "no Xvfb or trayer: skipped"; exit 0; }
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s '-screen 0 1024x768x24' bash -c 'trayer >/dev/null 2>&1 & tray=$!; sleep 1; "$@"; rc=$?; kill $tray; exit $rc' with-tray "$@"
