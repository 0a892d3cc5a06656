#!/usr/bin/env bash
# Times brindlewick-batch as a filter (a single "-" as PATH) with standard
# input and output both pipes, against the same edit of the same file and
# against sed in the same pipeline, and checks that the filter writes what
# the file route writes and that its memory stays small. Run with -h for
# the options.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF'
Usage: bench/filter_compare.sh [-b BIN_DIR] [-w WORK_DIR] [-s SIZE] [-r ROUNDS]

Generates an ANSI text of SIZE bytes (CR LF lines of 60 to 100 characters)
and the same text as UTF-16LE with byte-order mark. After one untimed
warm-up run of each, it times R interleaved rounds of:
  cat-pipe      cat SOURCE | cat | cat >/dev/null (what the pipes cost)
  sed-pipe      cat SOURCE | sed 's/\r$/;\r/' | cat >/dev/null
  filter        cat SOURCE | brindlewick-batch -m end -t ';' - | cat >/dev/null
  file          brindlewick-batch -m end -t ';' -o OUT SOURCE
  filter-utf16  the filter on the UTF-16 text, whose output waits in a
                temporary file until it is complete
  file-utf16    the file route on the UTF-16 text
Only the middle program of each pipeline is timed. It prints the median
wall time, the throughput in source bytes, the peak memory, then the checks.

  -b BIN_DIR   folder holding brindlewick-batch (default: build-bench/bin of the
               repository)
  -w WORK_DIR  folder to make the temporary work folder in (default:
               $TMPDIR, else /tmp); the work folder is removed at exit.
               The UTF-16 filter's temporary files go to $TMPDIR as well.
  -s SIZE      source size in bytes; K, M and G are powers of 1024
               (default: 512M)
  -r ROUNDS    timed rounds (default: 3)

Exit status: 0 when every check passes, 1 when one fails, 2 when the
comparison cannot run.
EOF
}

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repository/bench/timing.sh"
size_text=512M
rounds=3
read_comparison_options filter "$@"
ansi=$work/lines.txt
utf16=$work/lines-utf16.txt
out=$work/out
timing=$work/timing
results=$work/results
mkdir "$out"

echo "Brindlewick as a filter, $(date '+%Y-%m-%d %H:%M:%S %z')"
describe_machine "$work"
echo "Sources: $size bytes ANSI and UTF-16LE, CR LF lines of 60 to 100 characters;" \
     "$rounds rounds, page cache warm"
echo

echo "Generating $size-byte sources in $work ..." >&2
write_sources "$size" "$ansi" "$utf16"

# ---- the runs ---------------------------------------------------------

tools=(cat-pipe sed-pipe filter file filter-utf16 file-utf16)

# Runs one tool; prints "seconds peak-KiB user-seconds system-seconds" of
# its timed program.
run_tool() {
  rm -f "$out"/*
  case $1 in
    cat-pipe) cat "$ansi" | timed cat | cat >/dev/null ;;
    sed-pipe) cat "$ansi" | timed sed 's/\r$/;\r/' | cat >/dev/null ;;
    filter) cat "$ansi" | timed "$batch" -m end -t ';' - | cat >/dev/null ;;
    file) timed "$batch" -m end -t ';' -o "$out" "$ansi" ;;
    filter-utf16) cat "$utf16" | timed "$batch" -m end -t ';' - | cat >/dev/null ;;
    file-utf16) timed "$batch" -m end -t ';' -o "$out" "$utf16" ;;
  esac
  cat "$timing"
}

# "yes" when the filter writes for source what the file route writes.
same_as_file_route() {
  rm -f "$out"/*
  "$batch" -m end -t ';' -o "$out" "$1" || fail "brindlewick-batch failed on $1"
  local same=no
  cat "$1" | "$batch" -m end -t ';' - | cmp -s - "$out/$(basename "${1%.*}").txt" && same=yes
  echo "$same"
}

echo "Checking the filter's output against the file route's ..." >&2
ansi_same=$(same_as_file_route "$ansi")
utf16_same=$(same_as_file_route "$utf16")

echo "Warming up ..." >&2
for tool in "${tools[@]}"; do run_tool "$tool" >/dev/null; done

: >"$results"
for (( round = 1; round <= rounds; round++ )); do
  echo "Round $round of $rounds ..." >&2
  for tool in "${tools[@]}"; do echo "$tool $(run_tool "$tool")" >>"$results"; done
done

# ---- the report -------------------------------------------------------

awk -v size="$size" -v ansi_same="$ansi_same" -v utf16_same="$utf16_same" "$report_functions"'
  function rate(seconds) { return shown(seconds > 0 ? size / seconds / 1e6 : 0, "%.0f") }
  function check(passed, text) {
    printf "%s  %s\n", passed ? "PASS" : "FAIL", text
    if (!passed) failures++
  }
  {
    if (!($1 in times)) order[++tools] = $1
    times[$1] = times[$1] " " $2
    if ($3 > peak[$1]) peak[$1] = $3
  }
  END {
    printf "%-14s %9s %8s %9s\n", "tool", "median s", "MB/s", "peak MiB"
    for (i = 1; i <= tools; i++) {
      tool = order[i]
      seconds[tool] = median(times[tool])
      printf "%-14s %9.2f %8s %9.1f\n", tool, seconds[tool], rate(seconds[tool]),
             peak[tool] / 1024
    }
    print "(MB/s: millions of source bytes a second, at the median; peak MiB: the timed" \
          " program\047s largest resident set)"
    print ""
    check(ansi_same == "yes", "the filter writes what the file route writes (ANSI)")
    check(utf16_same == "yes", "the filter writes what the file route writes (UTF-16)")
    most = peak["filter"] > peak["filter-utf16"] ? peak["filter"] : peak["filter-utf16"]
    check(most < 16 * 1024, sprintf("the filter\047s peak memory < 16 MiB (%.1f MiB)", most / 1024))
    exit failures > 0
  }' "$results"
