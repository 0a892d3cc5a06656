#!/usr/bin/env bash
# Times brindlewick-batch against cp -r and a sed loop on a tree of many
# small files, and checks the per-file cost goal. Run with -h for the
# options.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF'
Usage: bench/many_files.sh [-b BIN_DIR] [-w WORK_DIR] [-n FILES] [-r ROUNDS]

Generates FILES small CR LF files (1 to 200 lines of 10 to 69 characters,
about 4 KB each; distinct names, spread over 10 sub-folders). After one
untimed warm-up run of each, it times R interleaved rounds of: cp -r of
the tree, a sed loop writing each file's output (one sed a file), and
brindlewick-batch mode 1 (append ";" to every line) over the tree, with
-j 1 and with its default of one file at once a processor, each into an
empty folder with all writes flushed before. It prints the best
and median wall time, the median processor time, the peak memory and each
tool's time over cp -r's, then the checks.

  -b BIN_DIR   folder holding brindlewick-batch (default: build-bench/bin of the
               repository)
  -w WORK_DIR  folder to make the temporary work folder in (default:
               $TMPDIR, else /tmp); the work folder is removed at exit
  -n FILES     how many files (default: 10000)
  -r ROUNDS    timed rounds (default: 5)

Exit status: 0 when every check passes, 1 when one fails, 2 when the
comparison cannot run.
EOF
}

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repository/bench/timing.sh"
bin_dir=$repository/build-bench/bin
work_parent=${TMPDIR:-/tmp}
files=10000
rounds=5

while getopts 'b:w:n:r:h' option; do
  case $option in
    b) bin_dir=$OPTARG ;;
    w) work_parent=$OPTARG ;;
    n) files=$OPTARG ;;
    r) rounds=$OPTARG ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
(( OPTIND > $# )) || { usage >&2; exit 2; }

[[ $files =~ ^[1-9][0-9]*$ ]] || fail "not a file count: $files"
[[ $rounds =~ ^[1-9][0-9]*$ ]] || fail "not a round count: $rounds"
batch=$bin_dir/brindlewick-batch
[[ -x $batch ]] || fail "no brindlewick-batch in $bin_dir (build first, or pass -b)"

work=$(mktemp -d "$work_parent/brindlewick-many.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 2' INT TERM
tree=$work/tree
out=$work/out
timing=$work/timing
results=$work/results

# ---- the sources ------------------------------------------------------

echo "Generating $files files in $tree ..." >&2
perl -e '
  my ($tree, $files) = @ARGV;
  srand(4711);
  my @chars = split //, "abcdefghijklmnopqrstuvwxyzABCDEF0123456789      ,.;";
  mkdir $tree or die;
  for my $folder (0 .. 9) { mkdir sprintf("%s/d%02d", $tree, $folder) or die }
  for my $i (0 .. $files - 1) {
    my $text = "";
    for (1 .. 1 + int(rand(200))) {
      $text .= join("", map { $chars[rand @chars] } 1 .. 10 + int(rand(60))) . "\r\n";
    }
    open(my $file, ">", sprintf("%s/d%02d/file%06d.csv", $tree, $i % 10, $i)) or die;
    print $file $text;
    close $file;
  }' "$tree" "$files"
bytes=$(du -sb "$tree" | cut -f1)

echo "Brindlewick many-files comparison, $(date '+%Y-%m-%d %H:%M:%S %z')"
describe_machine "$work"
echo "Sources: $files files, $bytes bytes in all, in 10 folders; $rounds rounds, page cache warm"
echo

# ---- the tools --------------------------------------------------------

tools=(cp-r sed-loop brindlewick-j1 brindlewick)

sed_loop() {
  local file name
  for file in "$tree"/*/*; do
    name=${file##*/}
    sed 's/\r$/;\r/' "$file" >"$out/${name%.*}.txt"
  done
}
export -f sed_loop
export tree out

# Runs one tool into an empty output folder; prints "seconds peak-KiB
# user-seconds system-seconds".
run_tool() {
  rm -rf "$out"
  [[ $1 == cp-r ]] || mkdir "$out"
  settle
  case $1 in
    cp-r) timed cp -r "$tree" "$out" ;;
    sed-loop) timed bash -c sed_loop ;;
    brindlewick-j1) timed "$batch" -j 1 -m end -t ';' -o "$out" "$tree" ;;
    brindlewick) timed "$batch" -m end -t ';' -o "$out" "$tree" ;;
  esac
  cat "$timing"
}

# Each output is what sed writes, then ";" and CR LF.
check_outputs() {
  rm -rf "$out" "$work/expected"
  mkdir "$out"
  "$batch" -m end -t ';' -o "$out" "$tree" || fail "brindlewick-batch failed"
  mv "$out" "$work/expected"
  mkdir "$out"
  sed_loop
  perl -e '
    my ($sed, $ours) = @ARGV;
    opendir(my $folder, $sed) or die;
    for my $name (grep { !/^\./ } readdir $folder) {
      local $/;
      open(my $a, "<", "$sed/$name") or die; my $expected = <$a> . ";\r\n";
      open(my $b, "<", "$ours/$name") or exit 1; my $written = <$b>;
      exit 1 unless $written eq $expected;
    }' "$out" "$work/expected" && echo yes || echo no
  rm -rf "$work/expected"
}

# ---- the runs ---------------------------------------------------------

echo "Checking brindlewick-batch's outputs against sed's ..." >&2
outputs_match=$(check_outputs)

echo "Warming up ..." >&2
for tool in "${tools[@]}"; do run_tool "$tool" >/dev/null; done

: >"$results"
for (( round = 1; round <= rounds; round++ )); do
  echo "Round $round of $rounds ..." >&2
  for tool in "${tools[@]}"; do
    echo "$tool $(run_tool "$tool")" >>"$results"
  done
done
rm -rf "$out"

# ---- the report -------------------------------------------------------

awk -v files="$files" -v jobs="$(nproc)" -v outputs_match="$outputs_match" "$report_functions"'
  function label(tool) {
    if (tool == "brindlewick-j1") return "brindlewick -j 1"
    return tool == "brindlewick" ? "brindlewick -j " jobs : tool
  }
  function check(passed, text) {
    printf "%s  %s\n", passed ? "PASS" : "FAIL", text
    if (!passed) failures++
  }
  {
    if (!($1 in times)) order[++tools] = $1
    times[$1] = times[$1] " " $2
    if (!($1 in best) || $2 < best[$1]) best[$1] = $2
    if ($3 > peak[$1]) peak[$1] = $3
    cpu_times[$1] = cpu_times[$1] " " ($4 + $5)
  }
  END {
    printf "%-16s %8s %9s %7s %11s %9s %12s\n", "tool", "best s", "median s", "cpu s",
           "us a file", "peak MiB", "best / cp -r"
    for (i = 1; i <= tools; i++) {
      tool = order[i]
      printf "%-16s %8.3f %9.3f %7.2f %11.0f %9.1f %12s\n", label(tool), best[tool],
             median(times[tool]), median(cpu_times[tool]), best[tool] / files * 1e6,
             peak[tool] / 1024, ratio(best[tool], best["cp-r"])
    }
    print "(best and median s: wall time; cpu s: median user + system time; us a file: best" \
          " wall time over the file count, in microseconds)"
    print ""
    check(outputs_match == "yes", "every output is what sed writes, then \";\" and CR LF")
    check(best["brindlewick"] <= 1.5 * best["cp-r"],
          sprintf("brindlewick-batch best time <= 1.5 x cp -r (%s x)",
                  ratio(best["brindlewick"], best["cp-r"])))
    check(best["brindlewick"] < best["brindlewick-j1"],
          sprintf("several files at once beat one after another (%s x)",
                  ratio(best["brindlewick"], best["brindlewick-j1"])))
    exit failures > 0
  }' "$results"
