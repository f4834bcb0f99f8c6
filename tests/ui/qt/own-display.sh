# Sourced by the scripts that run a test program on a real X display. start_display starts
# Xvfb on a display number the server picks itself (-displayfd), so runs of the suite side
# by side never take the same one, and exports DISPLAY once the server accepts clients.
# FELK_SCREEN gives the screen's size (1024x768 unless set).
# Everything it starts, and its scratch folder, ends with the script.
scratch=$(mktemp -d)
started=()
stop_all() {
  for p in "${started[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${started[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$scratch"
}
trap stop_all EXIT
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset XAUTHORITY WAYLAND_DISPLAY

start_display() {
  mkfifo "$scratch/displayfd"
  exec 3<>"$scratch/displayfd"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${FELK_SCREEN:-1024x768}x24" 3>"$scratch/displayfd" >/dev/null 2>"$scratch/xvfb.log" &
  started+=("$!")
  local number
  read -r -t 120 -u 3 number || { echo "FAILED: Xvfb did not start: $(cat "$scratch/xvfb.log")"; exit 1; }
  exec 3<&-
  export DISPLAY=:$number
}
