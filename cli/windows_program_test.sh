#!/usr/bin/env bash
# End-to-end calls of the cross-built brindlewick-batch.exe under Wine, for
# what only Windows has: drive roots, backslash and forward-slash paths, a
# name beyond the ANSI code page, an output that replaces an earlier one,
# an output folder that ends in a backslash, and standard streams that
# carry bytes unchanged. Wine's drive Z: is the
# root of the Linux file system; the drive roots a run may write to or
# scan are drive letters given to folders of this test (R: and S:).
# Usage: windows_program_test.sh PATH/brindlewick-batch.exe
set -euo pipefail
program=$1
prefix=${WINEPREFIX:-$HOME/.wine}

work=$(mktemp -d)
release() { rm -f "$prefix/dosdevices/r:" "$prefix/dosdevices/s:"; rm -rf "$work"; }
trap release EXIT
ln -s "$work/drive-r" "$prefix/dosdevices/r:"
ln -s "$work/drive-s" "$prefix/dosdevices/s:"
mkdir -p "$work/src" "$work/out" "$work/drive-r" "$work/drive-s/sub"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The Windows path of a Linux path, on drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Runs the program, its standard input from a pipe holding the bytes of
# $input (printf's escapes); its status in $status, what it printed in
# $work/stdout, $out and $err.
input=
run() {
  status=0
  printf "$input" | wine "$program" "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
  out=$(cat "$work/stdout")
  err=$(cat "$work/stderr")
}

# expect_file PATH BYTES: the file holds exactly BYTES (printf's escapes).
expect_file() {
  if [ ! -f "$1" ]; then
    fail "$1 was not written"
  elif ! cmp -s "$1" <(printf "$2"); then
    fail "$1 holds $(od -c "$1" | head -3)"
  fi
}

# expect_run CASE STATUS ERR: the last run ended with STATUS and printed
# ERR to standard error, nothing to standard output.
expect_run() {
  [ "$status" -eq "$2" ] || fail "$1: status $status, not $2; it printed: $err"
  [ "$err" = "$3" ] || fail "$1: standard error was \"$err\", not \"$3\""
  [ -z "$out" ] || fail "$1: standard output was \"$out\""
}

src=$(windows_path "$work/src")
outputs=$(windows_path "$work/out")
printf 'one\r\ntwo' >"$work/src/back.csv"
printf 'one\r\ntwo' >"$work/src/forward.csv"
printf 'a\r\n' >"$work/src/mixed.log"

# Backslash, forward-slash and mixed paths, from the drive root Z:\, into
# an output folder given with a final backslash.
run -m end -t ";" -o "$outputs\\" "$src\\back.csv" "${src//\\//}/forward.csv" "$src/mixed.log"
expect_run "slashes" 0 ""
expect_file "$work/out/back.txt" 'one;\r\ntwo;\r\n'
expect_file "$work/out/forward.txt" 'one;\r\ntwo;\r\n'
expect_file "$work/out/mixed.txt" 'a;\r\n;\r\n'

# A name beyond the ANSI code page, written and named in messages as it is.
name=$'\u03a9mega \u65e5\u672c'
printf 'x' >"$work/src/$name.csv"
run -m start -t $'\u00e9 ' -o "$outputs" "$src\\$name.csv" "$src\\$name-missing.csv"
expect_run "non-ANSI name" 1 "$src\\$name-missing.csv: the file does not exist"
expect_file "$work/out/$name.txt" '\351 x\r\n'

# An output that replaces the one an earlier run wrote.
printf 'new' >"$work/src/back.csv"
run -m end -t "!" -o "$outputs" "$src\\back.csv"
expect_run "replacement" 0 ""
expect_file "$work/out/back.txt" 'new!\r\n'

# A drive root as the output folder, with and without its backslash doubled
# by the output name rule, and as a folder whose files are taken.
run -m end -t "." -o 'R:\' "$src\\back.csv"
expect_run "drive root as output folder" 0 ""
expect_file "$work/drive-r/back.txt" 'new.\r\n'
printf 'top' >"$work/drive-s/top.csv"
printf 'deep' >"$work/drive-s/sub/deep.csv"
run -m end -t "." -o "$outputs" 'S:\'
expect_run "drive root as source folder" 0 ""
expect_file "$work/out/top.txt" 'top.\r\n'
expect_file "$work/out/deep.txt" 'deep.\r\n'
# Z:\ itself is a folder an output may go to; here the source is missing,
# so nothing is written to the Linux root.
run -m end -t "." -o 'Z:\' "$src\\missing.csv"
expect_run "Z:\\ as output folder" 1 "$src\\missing.csv: the file does not exist"

# Standard input edited into standard output through pipes, byte for byte:
# a lone LF stays one, and UTF-16 comes out as ANSI.
input='one\ntwo\r\n\351'
run -m end -t ";" -
status_of_filter=$status
expect_file "$work/stdout" 'one\ntwo;\r\n\351;\r\n'
input='\377\376A\000\r\000\n\000'
run -m start -t "> " -
expect_file "$work/stdout" '> A\r\n> \r\n'
[ "$status_of_filter" -eq 0 ] && [ "$status" -eq 0 ] || fail "filter: status $status; $err"
input=

# No run leaves a staging file behind.
leftovers=$(find "$work" -name '*.partial')
[ -z "$leftovers" ] || fail "staging files left: $leftovers"

if [ "$failures" -ne 0 ]; then
  echo "$failures end-to-end checks failed" >&2
  exit 1
fi
echo "All end-to-end checks passed"
