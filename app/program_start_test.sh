#!/usr/bin/env bash
# Starts the built window program where it must open no window: its help
# and version options (even without a display), an unknown argument, and no
# display to open; and offscreen with files and a folder to list.
# Usage: program_start_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-start-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime HOME=$work
unset DISPLAY WAYLAND_DISPLAY

passed=0 failed=0
# check NAME PLATFORM STATUS STREAM TEXT... -- ARGUMENT...
# Runs the program with the arguments on the Qt platform PLATFORM (Qt's
# default when "default"), for at most 20 seconds, and expects the exit
# STATUS and every TEXT in STREAM (out or err).
check() {
  local name=$1 platform=$2 expected_status=$3 stream=$4
  shift 4
  local texts=()
  while [ "$1" != "--" ]; do texts+=("$1"); shift; done
  shift
  local platform_setting=(QT_QPA_PLATFORM="$platform")
  [ "$platform" != default ] || platform_setting=(-u QT_QPA_PLATFORM)
  env "${platform_setting[@]}" timeout 20 "$program" "$@" >"$work/out" 2>"$work/err"
  local status=$? missing=()
  for text in "${texts[@]}"; do grep -qF -- "$text" "$work/$stream" || missing+=("$text"); done
  if [ "$status" -eq "$expected_status" ] && [ ${#missing[@]} -eq 0 ]; then
    passed=$((passed + 1))
    return
  fi
  failed=$((failed + 1))
  echo "FAILED $name: exit status $status (expected $expected_status), missing: ${missing[*]}"
  echo "standard output:" && cat "$work/out"
  echo "standard error:" && cat "$work/err"
}

check "--help prints the usage" offscreen 0 out "Usage: brindlewick" "--version" -- --help
check "-h prints the usage" offscreen 0 out "Usage: brindlewick" -- -h
check "--version needs no display" xcb 0 out "brindlewick $version" -- --version
check "-v needs no display" xcb 0 out "brindlewick $version" -- -v
check "an unknown argument is named" offscreen 2 err 'unknown argument "--frobnicate"' \
  -- --frobnicate
check "no X display: the message and the ways on" xcb 1 err "no display could be opened" \
  "desktop session" "xvfb-run brindlewick" "brindlewick-batch --help" "make demo" --
check "no display for Qt's default platform" default 1 err "no display could be opened" --

# Started with a file and, after "--", a folder, the window opens (it is
# not refused) and lists the folder, as a drop of it would; it is ended
# then.
given=$work/given
mkdir -p "$given/folder"
touch "$given/a.csv" "$given/folder/b.txt"
QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=openat -e signal=none -o "$work/trace" \
  "$program" "$given/a.csv" -- "$given/folder" >"$work/out" 2>"$work/err" &
strace_pid=$!
folder_listed() {
  grep -qE "openat\(AT_FDCWD, \"$given/folder/?\", [^)]*O_DIRECTORY" "$work/trace" 2>/dev/null
}
deadline=$((SECONDS + 20))
until folder_listed || ! kill -0 "$strace_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; do
  sleep 0.1
done
folder_listed && passed=$((passed + 1)) || {
  failed=$((failed + 1))
  echo "FAILED files and a folder given: the window did not list $given/folder, standard error:"
  cat "$work/err"
}
program_pid=$(awk 'NR == 1 { print $1 }' "$work/trace")
[ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
wait "$strace_pid" 2>/dev/null

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
