#!/usr/bin/env bash
# Times brindlewick-batch on ASCII, Windows-1252 and UTF-8 sources, mode
# by mode, and checks what it writes. Run with -h for the options.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF'
Usage: bench/encoding_compare.sh [-b BIN_DIR] [-w WORK_DIR] [-s SIZE] [-r ROUNDS]

Generates four sources of about SIZE bytes each, CR LF lines of 60 to 100
characters: ASCII (the text of compare.sh), Windows-1252 (the same with
"é", byte E9), UTF-8 that is ASCII but for "é" (C3 A9), and UTF-8 Greek
text (two bytes a letter). After one untimed warm-up run of each, it times
R interleaved rounds of brindlewick-batch on every source: modes 1 to 5
with the text ";" (position 10, characters ","), and mode 1 with the text
"·", which is not ASCII, so that a source without a byte-order mark is
read through to tell its encoding; each into an empty folder, all writes
flushed before. It prints each run's throughput at the median and at the
best time, and the peak memory; then the checks.

  -b BIN_DIR   folder holding brindlewick-batch (default: build-bench/bin of the
               repository)
  -w WORK_DIR  folder to make the temporary work folder in (default:
               $TMPDIR, else /tmp); the work folder is removed at exit
  -s SIZE      source size in bytes; K, M and G are powers of 1024
               (default: $COMPARE_SIZE, else 1G)
  -r ROUNDS    timed rounds (default: $COMPARE_ROUNDS, else 5)

Exit status: 0 when every check passes, 1 when one fails, 2 when the
comparison cannot run.
EOF
}

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repository/bench/timing.sh"
size_text=${COMPARE_SIZE:-1G}
rounds=${COMPARE_ROUNDS:-5}
read_comparison_options encodings "$@"
out=$work/out
timing=$work/timing
results=$work/results
mkdir "$work/source"

# ---- the sources ------------------------------------------------------

sources=(ascii ansi utf8 greek)
latin="abcdefghijklmnopqrstuvwxyzABCDEF0123456789      ,.;"
greek="αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώΑΒΓΔ0123      ,.;"

# Cuts a file after its last line break, so that no character is cut.
trim_to_line_end() {
  local after_break
  after_break=$(tail -c 256 "$1" | perl -0777 -ne 'print length($1) if /([^\n]*)\z/')
  truncate -s "-$after_break" "$1"
}

echo "Brindlewick encodings, $(date '+%Y-%m-%d %H:%M:%S %z')"
describe_machine "$work"
echo "Sources: about $size bytes each, CR LF lines of 60 to 100 characters;" \
     "$rounds rounds, page cache warm"
echo

echo "Generating the sources in $work ..." >&2
write_block "$latin" >"$work/block-ascii"
write_block "${latin}é" >"$work/block-utf8"
iconv -f UTF-8 -t WINDOWS-1252 "$work/block-utf8" >"$work/block-ansi"
write_block "$greek" >"$work/block-greek"
for source in "${sources[@]}"; do
  : >"$work/source/$source.txt"
  append_repeated "$work/block-$source" "$size" "$work/source/$source.txt"
  trim_to_line_end "$work/source/$source.txt"
  rm "$work/block-$source"
done

# ---- the runs ---------------------------------------------------------

runs=(mode1 mode2 mode3 mode4 mode5 mode1-dot)

# Runs one run on one source into the emptied output folder; prints
# "seconds peak-KiB user-seconds system-seconds".
run() {
  local source=$work/source/$2.txt
  rm -rf "$out"
  mkdir "$out"
  settle
  case $1 in
    mode1) timed "$batch" -m end -t ';' -o "$out" "$source" ;;
    mode2) timed "$batch" -m start -t ';' -o "$out" "$source" ;;
    mode3) timed "$batch" -m position -t ';' -p 10 -o "$out" "$source" ;;
    mode4) timed "$batch" -m after -t ';' -c ',' -o "$out" "$source" ;;
    mode5) timed "$batch" -m before -t ';' -c ',' -o "$out" "$source" ;;
    mode1-dot) timed "$batch" -m end -t '·' -o "$out" "$source" ;;
  esac
  cat "$timing"
}

# "yes" when every output of the UTF-8 sources is valid UTF-8, mode 1
# writes what sed writes (then ";" and CR LF), and "·" goes into the
# Windows-1252 source as byte B7.
check_outputs() {
  local fine=yes source name
  for source in utf8 greek; do
    for name in mode1 mode3 mode1-dot; do
      run "$name" "$source" >/dev/null
      iconv -f UTF-8 -t UTF-8 "$out/$source.txt" >/dev/null 2>&1 || fine=no
    done
  done
  run mode1 utf8 >/dev/null
  { sed 's/\r$/;\r/' "$work/source/utf8.txt"; printf ';\r\n'; } | cmp -s - "$out/utf8.txt" || fine=no
  run mode1-dot ansi >/dev/null
  [[ $(head -c 200 "$out/ansi.txt" | grep -c $'\xB7\r$') -ge 1 ]] || fine=no
  rm -rf "$out"
  echo "$fine"
}

echo "Checking the outputs ..." >&2
outputs_fine=$(check_outputs)

echo "Warming up ..." >&2
for source in "${sources[@]}"; do
  for name in "${runs[@]}"; do run "$name" "$source" >/dev/null; done
done

: >"$results"
for (( round = 1; round <= rounds; round++ )); do
  echo "Round $round of $rounds ..." >&2
  for source in "${sources[@]}"; do
    for name in "${runs[@]}"; do
      echo "$source $name $(stat -c %s "$work/source/$source.txt") $(run "$name" "$source")" \
        >>"$results"
    done
  done
done
rm -rf "$out"

# ---- the report -------------------------------------------------------

awk -v outputs_fine="$outputs_fine" "$report_functions"'
  function rate(bytes, seconds) { return seconds > 0 ? bytes / seconds / 1e6 : 0 }
  {
    key = $1 " " $2
    if (!($1 in seen)) { seen[$1] = 1; source_order[++source_count] = $1 }
    if (!($2 in run_seen)) { run_seen[$2] = 1; run_order[++run_count] = $2 }
    bytes[$1] = $3
    times[key] = times[key] " " $4
    if (!(key in best) || $4 < best[key]) best[key] = $4
    if ($5 > peak) peak = $5
  }
  END {
    print "MB/s (millions of source bytes a second) at the median time, and at the best time"
    printf "%-8s", "source"
    for (j = 1; j <= run_count; j++) printf " %16s", run_order[j]
    printf "\n"
    for (i = 1; i <= source_count; i++) {
      s = source_order[i]
      printf "%-8s", s
      for (j = 1; j <= run_count; j++) {
        key = s " " run_order[j]
        printf " %16s", shown(rate(bytes[s], median(times[key])), "%.0f") " (" \
                        shown(rate(bytes[s], best[key]), "%.0f") ")"
      }
      printf "\n"
    }
    print "(mode 1 to 5 insert \";\"; mode1-dot inserts \"·\", which is not ASCII)"
    print ""
    printf "%s  every UTF-8 output is valid UTF-8, mode 1 writes what sed writes, and \"·\" goes" \
           " into Windows-1252 as B7\n", outputs_fine == "yes" ? "PASS" : "FAIL"
    printf "%s  peak memory < 8 MiB (%.1f MiB)\n", peak < 8 * 1024 ? "PASS" : "FAIL", peak / 1024
    exit outputs_fine != "yes" || peak >= 8 * 1024
  }' "$results"
