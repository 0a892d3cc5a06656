#!/usr/bin/env bash
# Times the folder scan (brindlewick-scan-tree) against `find DIR -type f`
# on the same generated folder tree, page cache warm, and checks the goal:
# the scan takes at most 3 times as long as find. Run with -h for options.
set -euo pipefail
export LC_ALL=C

usage() {
  cat <<'EOF_USAGE'
Usage: bench/scan_compare.sh [-b BIN_DIR] [-w WORK_DIR] [-f FILES] [-d FOLDERS] [-l DEPTH] [-r ROUNDS]

Generates a tree of FOLDERS folders (the top one included) at depths up to
DEPTH, with FILES empty files spread evenly over them (names ending in .txt,
.csv and .log), then times R interleaved rounds of `find TREE -type f` and
of brindlewick-scan-tree on the tree (every file, as a dropped folder) and
with the extension "txt", each printing every file to /dev/null. It prints
the median wall time of each and the ratios to find, then the check.

  -b BIN_DIR   folder holding brindlewick-scan-tree (default: build-bench/bin
               of the repository)
  -w WORK_DIR  folder to make the temporary tree in (default: $TMPDIR, else
               /tmp); it is removed at exit
  -f FILES     number of files (default 100000)
  -d FOLDERS   number of folders (default 10000)
  -l DEPTH     deepest level below the top folder (default 12)
  -r ROUNDS    timed rounds (default 7)

Exit status: 0 when the check passes, 1 when it fails, 2 when the comparison
cannot run.
EOF_USAGE
}

fail() {
  echo "scan_compare.sh: $*" >&2
  exit 2
}

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin_dir=$repository/build-bench/bin
work_parent=${TMPDIR:-/tmp}
files=100000
folders=10000
depth=12
rounds=7

while getopts 'b:w:f:d:l:r:h' option; do
  case $option in
    b) bin_dir=$OPTARG ;;
    w) work_parent=$OPTARG ;;
    f) files=$OPTARG ;;
    d) folders=$OPTARG ;;
    l) depth=$OPTARG ;;
    r) rounds=$OPTARG ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
(( OPTIND > $# )) || { usage >&2; exit 2; }
for number in "$files" "$folders" "$depth" "$rounds"; do
  [[ $number =~ ^[1-9][0-9]*$ ]] || fail "not a positive whole number: $number"
done
scan=$bin_dir/brindlewick-scan-tree
[[ -x $scan ]] || fail "no brindlewick-scan-tree in $bin_dir (build first, or pass -b)"

work=$(mktemp -d "$work_parent/brindlewick-scan.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 2' INT TERM
tree=$work/tree

# Each new folder goes under a folder picked at random from those made so
# far, or under that folder's parent when it is already at the deepest
# level: a bushy tree whose levels fill up to the deepest.
echo "Generating $files files in $folders folders in $tree ..." >&2
perl -e '
  use strict;
  my ($tree, $files, $folders, $deepest) = @ARGV;
  srand(2021);
  my @path = ($tree);
  my @parent = (0);
  my @level = (0);
  mkdir $tree or die "$tree: $!";
  for my $i (1 .. $folders - 1) {
    my $p = int(rand($i));
    $p = $parent[$p] while $level[$p] >= $deepest;
    push @path, sprintf("%s/folder-%05d-%s", $path[$p], $i, "n" x int(rand(12)));
    push @parent, $p;
    push @level, $level[$p] + 1;
    mkdir $path[-1] or die "$path[-1]: $!";
  }
  my @extensions = ("txt", "csv", "log");
  for my $k (0 .. $files - 1) {
    my $file = sprintf("%s/file-%06d.%s", $path[$k % $folders], $k, $extensions[$k % 3]);
    open(my $handle, ">", $file) or die "$file: $!";
    close($handle);
  }
  my %count;
  $count{$_}++ for @level;
  print STDERR "Folders per level: ",
      join(", ", map { "$_: $count{$_}" } sort { $a <=> $b } keys %count), "\n";
' "$tree" "$files" "$folders" "$depth"

# The scan must take what find finds.
find_count=$(find "$tree" -type f | wc -l)
scan_count=$("$scan" "$tree" | wc -l)
txt_count=$("$scan" "$tree" txt | wc -l)
[[ $scan_count == "$find_count" ]] ||
  fail "the scan took $scan_count files where find found $find_count"
[[ $txt_count == $(( (files + 2) / 3 )) ]] ||
  fail "the scan for txt took $txt_count files instead of $(( (files + 2) / 3 ))"

now() { date +%s%N; }

# Runs one tool on the tree; prints its wall time in milliseconds.
run_tool() {
  local start
  start=$(now)
  case $1 in
    find) find "$tree" -type f >/dev/null ;;
    scan) "$scan" "$tree" >/dev/null ;;
    scan-txt) "$scan" "$tree" txt >/dev/null ;;
  esac
  echo $(( ($(now) - start) / 1000000 ))
}

tools=(find scan scan-txt)
echo "Warming up ..." >&2
for tool in "${tools[@]}"; do run_tool "$tool" >/dev/null; done
results=$work/results
: >"$results"
for (( round = 1; round <= rounds; round++ )); do
  for tool in "${tools[@]}"; do echo "$tool $(run_tool "$tool")" >>"$results"; done
done

# The median (the lower middle one for an even count), best and worst of
# a tool's times.
figures() {
  local sorted
  mapfile -t sorted < <(awk -v tool="$1" '$1 == tool { print $2 }' "$results" | sort -n)
  echo "${sorted[(${#sorted[@]} - 1) / 2]} ${sorted[0]} ${sorted[-1]}"
}

ratio() { awk -v over="$1" -v under="$2" 'BEGIN { printf "%.2f", (under > 0 ? over / under : 0) }'; }

echo "Folder scan against find, $(date '+%Y-%m-%d %H:%M:%S %z')"
echo "Machine: $(nproc) processors, $(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- |
  sed 's/^ *//'), $(uname -sr), tree on $(df -T "$work" | awk 'NR == 2 { print $2 }')"
echo "Tree: $files files in $folders folders, depths up to $depth; $rounds rounds, page cache warm"
echo
printf '%-22s %10s %10s %10s %8s\n' tool "median ms" "best ms" "worst ms" "x find"
read -r find_median _ < <(figures find)
declare -A labels=([find]="find DIR -type f" [scan]="scan, every file"
                   [scan-txt]="scan, extension txt")
for tool in "${tools[@]}"; do
  read -r median best worst < <(figures "$tool")
  printf '%-22s %10d %10d %10d %8s\n' "${labels[$tool]}" "$median" "$best" "$worst" \
    "$(ratio "$median" "$find_median")"
  [[ $tool == scan ]] && scan_median=$median
done
echo
if (( scan_median <= 3 * find_median )); then verdict=PASS; else verdict=FAIL; fi
echo "$verdict  the scan of every file takes at most 3 times as long as find" \
  "($(ratio "$scan_median" "$find_median"))"
[[ $verdict == PASS ]]
