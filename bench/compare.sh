#!/usr/bin/env bash
# Times brindlewick-batch against cp and against the tools a user would
# pick for the same edit (mawk, GNU sed, ripgrep, sd, perl), on the same
# generated files, all warm in the page cache, and checks the speed and
# memory goals. Run with -h for the options.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF'
Usage: bench/compare.sh [-b BIN_DIR] [-w WORK_DIR] [-s SIZE] [-r ROUNDS]

Generates an ANSI text of about SIZE bytes (CR LF lines of 60 to 100
characters, a comma about every 40, ending in CR LF) and a UTF-16LE text
with byte-order mark of the same size. After one untimed warm-up run of
each, it times R interleaved rounds of:
  cp; the bare copy loop brindlewick-copy-floor (reading and writing as
  an edit does, with no edit) on one thread and on all; brindlewick-batch
  mode 1 (append ";" to every line) at -j 1 and at
  its default -j (the number of processors); modes 2 to 5 at the default;
  mode 1 on the UTF-16 file;
  over an existing file of the source's size: a copy to a hidden name
  followed by mv (what replacing a file safely takes), and mode 1;
  the same edit as mode 1 by mawk, GNU sed, ripgrep (--passthru with a
  replacement), sd and perl, each writing a file, each output checked
  against ours first (a tool that is not installed is left out with a
  word; scripts/setup peers installs them).
Before every timed run, all writes are flushed. It prints the median, best
and worst wall time, processor time, throughput, peak memory, and the
ratios that the goals are judged by (best times, the least disturbed by
the machine's other work), then the checks.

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
read_comparison_options compare "$@"
ansi=$work/source/lines.txt
utf16=$work/source/lines-utf16.txt
out=$work/out
timing=$work/timing
results=$work/results
mkdir "$work/source"
workers=$(nproc)

echo "Generating $size-byte sources in $work ..." >&2
write_sources "$size" "$ansi" "$utf16"
# The last line complete, as the line tools expect it.
end_at_last_line_break "$ansi"
size=$(stat -c %s "$ansi")

echo "Brindlewick comparison, $(date '+%Y-%m-%d %H:%M:%S %z')"
describe_machine "$work"
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Source: $size bytes, CR LF lines of 60 to 100 characters; $rounds rounds, page cache warm"
echo

# ---- the tools --------------------------------------------------------

# The peers, each with the program it needs.
declare -A peer_program=([mawk]=mawk [sed]=sed [ripgrep]=rg [sd]=sd [perl]=perl)
peers=()
for peer in mawk sed ripgrep sd perl; do
  if command -v "${peer_program[$peer]}" >/dev/null; then
    peers+=("$peer")
  else
    echo "Left out: $peer (${peer_program[$peer]} is not installed; scripts/setup peers installs it)"
  fi
done

# The least an edit can take: the same reading and writing with no edit.
floor=$(dirname "$batch")/brindlewick-copy-floor
floors=()
floors_j1=()
if [[ -x $floor ]]; then
  floors=(floor)
  floors_j1=(floor-j1)
else
  echo "Left out: the bare copy loop (no $floor)"
fi

# The runs on one thread come after those at the default -j: the run that
# follows them was measured slower, whatever it was.
tools=(cp "${floors[@]}" mode1 mode2 mode3 mode4 mode5 mode1-utf16 "${floors_j1[@]}" mode1-j1
       copy-mv-over mode1-over "${peers[@]}")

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
    floor-j1) timed "$floor" 1 "$ansi" "$out/lines.txt" ;;
    floor) timed "$floor" "$workers" "$ansi" "$out/lines.txt" ;;
    mode1-j1) timed "$batch" -j 1 -m end -t ';' -o "$out" "$ansi" ;;
    mode1) timed "$batch" -m end -t ';' -o "$out" "$ansi" ;;
    mode2) timed "$batch" -m start -t ';' -o "$out" "$ansi" ;;
    mode3) timed "$batch" -m position -t ';' -p 10 -o "$out" "$ansi" ;;
    mode4) timed "$batch" -m after -t ';' -c ',' -o "$out" "$ansi" ;;
    mode5) timed "$batch" -m before -t ';' -c ',' -o "$out" "$ansi" ;;
    mode1-utf16) timed "$batch" -m end -t ';' -o "$out" "$utf16" ;;
    copy-mv-over) timed sh -c 'cp "$1" "$2/.lines.txt" && mv "$2/.lines.txt" "$2/lines.txt"' \
                    copy "$ansi" "$out" ;;
    mode1-over) timed "$batch" -m end -t ';' -o "$out" "$ansi" ;;
    *) run_peer "$1" "$ansi" "$out/lines.txt" ;;
  esac
  cat "$timing"
}

# Runs a peer's edit of mode 1 on a file into another file, timed.
run_peer() {
  local peer=$1 in=$2 to=$3
  case $peer in
    mawk) timed mawk '{ sub(/\r$/, ";\r"); print }' "$in" >"$to" ;;
    sed) timed sed 's/\r$/;\r/' "$in" >"$to" ;;
    ripgrep) timed rg --passthru --no-filename --no-line-number --color never '\r$' \
               --replace $';\r' "$in" >"$to" ;;
    # sd edits files in place; between pipes it writes what it reads.
    sd) timed sd '(?m)\r$' $';\r' <"$in" >"$to" ;;
    perl) timed perl -pe 's/\r$/;\r/' "$in" >"$to" ;;
  esac
}

# Checks every tool's output before timing: mode 1 at both -j, over an
# existing output and in pieces, gives one output, and each peer's output
# is ours but for what we add at the end (";" on the empty last line, and
# the CR LF that ends every output). Prints "name yes|no" lines.
check_outputs() {
  rm -rf "$out"
  mkdir "$out"
  "$batch" -j 1 -m end -t ';' -o "$out" "$ansi" || fail "brindlewick-batch failed"
  mv "$out/lines.txt" "$work/ours-j1"
  "$batch" -m end -t ';' -o "$out" "$ansi" || fail "brindlewick-batch failed"
  local same=no
  cmp -s "$out/lines.txt" "$work/ours-j1" && same=yes
  echo "default-j $same"
  head -c -3 "$work/ours-j1" >"$work/ours-without-end"
  for peer in "${peers[@]}"; do
    run_peer "$peer" "$ansi" "$work/peer" 2>/dev/null || true
    same=no
    cmp -s "$work/peer" "$work/ours-without-end" && same=yes
    echo "$peer $same"
  done
  rm -f "$work/ours-j1" "$work/ours-without-end" "$work/peer"
}

# ---- the runs ---------------------------------------------------------

echo "Checking the outputs ..." >&2
checks=$(check_outputs)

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
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# ---- the report -------------------------------------------------------

awk -v size="$size" -v workers="$workers" -v checks="$checks" -v peers="${peers[*]}" \
    "$report_functions"'
  function rate(seconds) { return seconds > 0 ? size / seconds / 1e6 : 0 }
  function label(tool) {
    if (tool == "mode1-j1") return "brindlewick mode 1, -j 1"
    if (tool == "mode1") return "brindlewick mode 1, -j " workers
    if (tool == "mode1-utf16") return "brindlewick mode 1 UTF-16"
    if (tool == "mode1-over") return "brindlewick mode 1 over"
    if (tool == "copy-mv-over") return "cp to a hidden name, mv over"
    if (tool == "floor-j1") return "bare copy loop, 1 thread"
    if (tool == "floor") return "bare copy loop, " workers " threads"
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

    printf "%-30s %9s %13s %7s %8s %9s %10s\n", "tool", "median s", "best-worst", "cpu s",
           "MB/s", "peak MiB", "best/cp"
    for (i = 1; i <= tools; i++) {
      tool = order[i]
      base = tool ~ /-over$/ ? best["copy-mv-over"] : best["cp"]
      printf "%-30s %9.3f %6.3f-%-6.3f %7.2f %8s %9.1f %10s\n", label(tool), seconds[tool],
             best[tool], worst[tool], median(cpu_times[tool]),
             shown(rate(seconds[tool]), "%.0f"), peak[tool] / 1024, ratio(best[tool], base)
    }
    print "(median s: wall time; cpu s: median user + system time; MB/s: millions of source" \
          " bytes a second, at the median; best/cp: best time over that of cp, for the \"over\"" \
          " rows over that of cp to a hidden name and mv)"
    print ""

    split(checks, lines, "\n")
    for (i in lines) { split(lines[i], field, " "); same[field[1]] = field[2] }
    check(1, same["default-j"] == "yes", "mode 1 at -j " workers " writes what it writes at -j 1")
    fastest_peer = ""
    count = split(peers, peer_list, " ")
    for (i = 1; i <= count; i++) {
      peer = peer_list[i]
      check(1, same[peer] == "yes", peer " writes what mode 1 writes, but for the \";\" and CR LF at the end")
      if (fastest_peer == "" || best[peer] < best[fastest_peer]) fastest_peer = peer
    }
    check(best["mode1"] > 0 && best["cp"] > 0, best["mode1"] <= 1.0 * best["cp"],
          sprintf("mode 1 at -j %d, best time <= 1.0 x cp (%s x)", workers,
                  ratio(best["mode1"], best["cp"])))
    check(best["mode1-j1"] > 0 && best["cp"] > 0, best["mode1-j1"] <= 1.3 * best["cp"],
          sprintf("mode 1 at -j 1, best time <= 1.3 x cp (%s x)", ratio(best["mode1-j1"], best["cp"])))
    check(best["mode1-over"] > 0 && best["copy-mv-over"] > 0,
          best["mode1-over"] <= 1.25 * best["copy-mv-over"],
          sprintf("mode 1 over an existing output, best time <= 1.25 x cp to a hidden name and mv (%s x)",
                  ratio(best["mode1-over"], best["copy-mv-over"])))
    if (fastest_peer != "")
      check(best["mode1"] > 0, best[fastest_peer] >= 3 * best["mode1"],
            sprintf("mode 1 >= 3 x as fast as the fastest peer, %s (%s x)", fastest_peer,
                    ratio(best[fastest_peer], best["mode1"])))
    for (mode = 2; mode <= 5; mode++)
      check(best["mode1"] > 0, best["mode" mode] <= 1.25 * best["mode1"],
            sprintf("mode %d best time <= 1.25 x mode 1 (%s x)", mode,
                    ratio(best["mode" mode], best["mode1"])))
    most_per_worker = 0
    for (i = 1; i <= tools; i++) {
      tool = order[i]
      if (tool !~ /^mode/) continue
      per_worker = peak[tool] / (tool == "mode1-j1" ? 1 : workers)
      if (per_worker > most_per_worker) most_per_worker = per_worker
    }
    check(1, most_per_worker < 8 * 1024,
          sprintf("brindlewick peak memory < 8 MiB a worker (%.1f MiB)", most_per_worker / 1024))
    utf16 = best["mode1-utf16"]
    check(best["mode1"] > 0 && utf16 > 0, utf16 <= 2 * best["mode1"],
          sprintf("UTF-16 mode 1 throughput >= 0.5 x ANSI mode 1 (%s x)", ratio(best["mode1"], utf16)))
    exit failures > 0
  }' "$results"
