#!/usr/bin/env bash
# Times brindlewick-batch against cp, sed, awk and perl on the same
# generated files, all warm in the page cache, and checks the speed and
# memory goals. Run with -h for the options.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF'
Usage: bench/compare.sh [-b BIN_DIR] [-w WORK_DIR] [-s SIZE] [-r ROUNDS]

Generates an ANSI text of SIZE bytes (CR LF lines of 60 to 100 characters)
and a UTF-16LE text with byte-order mark of the same size. After one
untimed warm-up run of each, it times R interleaved rounds of: cp, sed,
awk, perl and brindlewick-batch mode 1 (append ";" to every line), then
brindlewick-batch modes 2 to 5 on the same file and mode 1 on the UTF-16
file, each into an empty folder; then cp over an existing file and mode 1
over an existing output, both of the source's size. Before every timed
run, all writes are flushed. It prints the median, best and worst wall
time, the throughput, the peak memory and mode 1's throughput ratio to
each, then the checks. bench/many_files.sh times many small files.

  -b BIN_DIR   folder holding brindlewick-batch (default: build/bin of the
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
read_comparison_options compare "$@"
ansi=$work/source/lines.txt
utf16=$work/source/lines-utf16.txt
out=$work/out
timing=$work/timing
results=$work/results
mkdir "$work/source"

echo "Brindlewick comparison, $(date '+%Y-%m-%d %H:%M:%S %z')"
describe_machine "$work"
echo "Source: $size bytes, CR LF lines of 60 to 100 characters; $rounds rounds, page cache warm"
echo

echo "Generating $size-byte sources in $work ..." >&2
write_sources "$size" "$ansi" "$utf16"

# ---- the tools --------------------------------------------------------

tools=(cp sed awk perl mode1 mode2 mode3 mode4 mode5 mode1-utf16 cp-over mode1-over)

# Runs one tool into the emptied output folder, or for the "-over" tools
# over a file of the source's size there; prints "seconds peak-KiB
# user-seconds system-seconds".
run_tool() {
  rm -rf "$out"
  mkdir "$out"
  [[ $1 == *-over ]] && cp "$ansi" "$out/lines.txt"
  settle
  case $1 in
    cp) timed cp "$ansi" "$out/lines.txt" ;;
    sed) timed sed 's/\r$/;\r/' "$ansi" >"$out/lines.txt" ;;
    awk) timed awk '{sub(/\r$/, ";\r"); print}' "$ansi" >"$out/lines.txt" ;;
    perl) timed perl -pe 's/\r$/;\r/' "$ansi" >"$out/lines.txt" ;;
    mode1) timed "$batch" -m end -t ';' -o "$out" "$ansi" ;;
    mode2) timed "$batch" -m start -t ';' -o "$out" "$ansi" ;;
    mode3) timed "$batch" -m position -t ';' -p 10 -o "$out" "$ansi" ;;
    mode4) timed "$batch" -m after -t ';' -c ',' -o "$out" "$ansi" ;;
    mode5) timed "$batch" -m before -t ';' -c ',' -o "$out" "$ansi" ;;
    mode1-utf16) timed "$batch" -m end -t ';' -o "$out" "$utf16" ;;
    cp-over) timed cp "$ansi" "$out/lines.txt" ;;
    mode1-over) timed "$batch" -m end -t ';' -o "$out" "$ansi" ;;
  esac
  cat "$timing"
}

# Mode 1 writes what sed writes, plus the ";" of the last line and the
# CR LF after every output.
check_mode1_output() {
  rm -rf "$out"
  mkdir "$out"
  sed 's/\r$/;\r/' "$ansi" >"$work/expected"
  printf ';\r\n' >>"$work/expected"
  "$batch" -m end -t ';' -o "$out" "$ansi" || fail "brindlewick-batch failed"
  local same=no
  cmp -s "$work/expected" "$out/lines.txt" && same=yes
  rm -f "$work/expected"
  echo "$same"
}

# ---- the runs ---------------------------------------------------------

echo "Checking mode 1's output against sed's ..." >&2
output_matches=$(check_mode1_output)

echo "Warming up ..." >&2
for tool in "${tools[@]}"; do run_tool "$tool" >/dev/null; done

: >"$results"
for (( round = 1; round <= rounds; round++ )); do
  echo "Round $round of $rounds ..." >&2
  for tool in "${tools[@]}"; do
    figures=$(run_tool "$tool")
    echo "$tool $figures" >>"$results"
  done
done
rm -rf "$out"

# ---- the report -------------------------------------------------------

awk -v size="$size" -v output_matches="$output_matches" "$report_functions"'
  function rate(seconds) { return seconds > 0 ? size / seconds / 1e6 : 0 }
  function label(tool) {
    if (tool == "mode1-utf16") return "brindlewick mode 1 UTF-16"
    if (tool == "mode1-over") return "brindlewick mode 1 over"
    if (tool == "cp-over") return "cp over an existing file"
    return tool ~ /^mode/ ? "brindlewick mode " substr(tool, 5) : tool
  }
  # A check on times that %e rounded to zero cannot be judged.
  function check(measured, passed, text) {
    printf "%s  %s\n", !measured ? "SKIP" : passed ? "PASS" : "FAIL", text
    if (measured && !passed) failures++
  }
  {
    if (!($1 in times)) order[++tools] = $1
    times[$1] = times[$1] " " $2
    if (!($1 in best) || $2 < best[$1]) best[$1] = $2
    if ($2 > worst[$1]) worst[$1] = $2
    if ($3 > peak[$1]) peak[$1] = $3
    cpu_times[$1] = cpu_times[$1] " " ($4 + $5)
  }
  END {
    for (i = 1; i <= tools; i++) seconds[order[i]] = median(times[order[i]])
    base = seconds["mode1"]

    printf "%-26s %9s %13s %7s %8s %9s %12s\n", "tool", "median s", "best-worst", "cpu s",
           "MB/s", "peak MiB", "mode 1 ratio"
    for (i = 1; i <= tools; i++) {
      tool = order[i]
      printf "%-26s %9.3f %6.3f-%-6.3f %7.2f %8s %9.1f %12s\n", label(tool), seconds[tool],
             best[tool], worst[tool], median(cpu_times[tool]),
             shown(rate(seconds[tool]), "%.0f"), peak[tool] / 1024, ratio(seconds[tool], base)
    }
    print "(median s: wall time; cpu s: median user + system time; MB/s: millions of source" \
          " bytes a second, at the median; mode 1 ratio: mode 1\047s throughput over the tool\047s)"
    print ""

    check(1, output_matches == "yes",
          "mode 1 writes what sed writes, then \";\" and CR LF at the end")
    # Best times: the least disturbed by the other work of the machine.
    check(best["mode1"] > 0 && best["cp"] > 0, best["mode1"] <= 1.25 * best["cp"],
          sprintf("mode 1 best time <= 1.25 x cp (%s x)", ratio(best["mode1"], best["cp"])))
    check(best["mode1-over"] > 0 && best["cp-over"] > 0,
          best["mode1-over"] <= 1.25 * best["cp-over"],
          sprintf("mode 1 over an existing output, best time <= 1.25 x cp over a file (%s x)",
                  ratio(best["mode1-over"], best["cp-over"])))
    check(base > 0, seconds["sed"] >= 5 * base,
          sprintf("mode 1 throughput >= 5 x sed (%s x)", ratio(seconds["sed"], base)))
    for (mode = 2; mode <= 5; mode++)
      check(base > 0, seconds["mode" mode] <= 1.5 * base,
            sprintf("mode %d time <= 1.5 x mode 1 (%s x)", mode, ratio(seconds["mode" mode], base)))
    most = 0
    for (i = 1; i <= tools; i++)
      if (order[i] ~ /^mode/ && peak[order[i]] > most) most = peak[order[i]]
    check(1, most < 8 * 1024, sprintf("brindlewick peak memory < 8 MiB (%.1f MiB)", most / 1024))
    utf16 = seconds["mode1-utf16"]
    check(base > 0 && utf16 > 0, utf16 <= 2 * base,
          sprintf("UTF-16 mode 1 throughput >= 0.5 x ANSI mode 1 (%s x)", ratio(base, utf16)))
    exit failures > 0
  }' "$results"
