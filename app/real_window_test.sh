#!/usr/bin/env bash
# Drives the built window in a real X display as a user would: loads the
# samples, answers the question, types the text and an output folder,
# starts the run, closes "Done." and checks every output byte for byte.
# Usage: real_window_test.sh BIN_FOLDER EXPECTED_FOLDER
set -euo pipefail
bin=$(realpath "$1")
expected=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-real-window-XXXXXX")
mkdir -m 700 "$work/runtime" "$work/out"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime HOME=$work
unset QT_QPA_PLATFORM

program_pid= xvfb_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "real window test: $*" >&2; exit 1; }

# Waits, at most 30 seconds, until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + 30))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for: $*"
    sleep 0.05
  done
}

# The X server picks a free display and writes its number to the pipe.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -dpi 96 -nolisten tcp &
xvfb_pid=$!
read -r -t 30 -u "$display_fd" display || fail "Xvfb did not start"
export DISPLAY=:$display

"$bin/brindlewick" &
program_pid=$!

# The program's top-level windows: the main window, then any open box.
windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; }
window_count_is() { [ "$(windows | wc -l)" -eq "$1" ]; }
wait_for window_count_is 1
main=$(windows)
box() { windows | grep -v -x "$main" | head -n 1; }

# Clicks at a point of the main window, given in pixels from its corner.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }
# Answers the open box with a key and waits for it to close.
answer() {
  wait_for window_count_is 2
  xdotool windowfocus --sync "$(box)" key "$1"
  wait_for window_count_is 1
}

click 400 183            # Load Sample/Example Files
answer Escape            # No, do not open the folder
click 368 230            # the text box of the first operation
xdotool type --delay 20 ' ;'
click 242 515            # the output folder box
xdotool key ctrl+a
xdotool type --delay 5 "$work/out"
click 268 558            # Start Appending Text
answer Return            # Done.

for file in "$expected"/*; do
  name=$(basename "$file")
  [ -f "$work/out/$name" ] || fail "no output $name"
  cmp "$file" "$work/out/$name" || fail "output $name differs"
done
[ "$(ls "$work/out" | wc -l)" -eq "$(ls "$expected" | wc -l)" ] || fail "unexpected outputs: $(ls "$work/out")"
echo "1 passed, 0 failed"
