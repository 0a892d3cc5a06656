# Helpers of the comparison scripts, sourced by them. They expect $timing
# to name a scratch file.

fail() {
  echo "$(basename "$0"): $*" >&2
  exit 2
}

# Reads the options of a comparison on sources of one size: -b BIN_DIR,
# -w WORK_DIR, -s SIZE, -r ROUNDS and -h, as the calling script's usage
# tells them, from the arguments after name. Takes the defaults from
# size_text and rounds; sets batch, size and rounds, and work, a fresh
# folder named after name that is removed at exit.
read_comparison_options() {
  local name=$1
  shift
  local bin_dir=$repository/build-bench/bin work_parent=${TMPDIR:-/tmp} option
  OPTIND=1
  while getopts 'b:w:s:r:h' option; do
    case $option in
      b) bin_dir=$OPTARG ;;
      w) work_parent=$OPTARG ;;
      s) size_text=$OPTARG ;;
      r) rounds=$OPTARG ;;
      h) usage; exit 0 ;;
      *) usage >&2; exit 2 ;;
    esac
  done
  (( OPTIND > $# )) || { usage >&2; exit 2; }
  size=$(numfmt --from=iec "$size_text" 2>/dev/null) || fail "not a size: $size_text"
  (( size >= 1024 )) || fail "the size must be at least 1K"
  [[ $rounds =~ ^[1-9][0-9]*$ ]] || fail "not a round count: $rounds"
  batch=$bin_dir/brindlewick-batch
  [[ -x $batch ]] || fail "no brindlewick-batch in $bin_dir (build first, or pass -b)"
  work=$(mktemp -d "$work_parent/brindlewick-$name.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  trap 'exit 2' INT TERM
}

# Runs a command and writes "seconds peak-KiB user-seconds system-seconds"
# to $timing, the wall time to the microsecond. (Written, not printed: the
# command's output may be redirected.)
timed() {
  local start=${EPOCHREALTIME/./}
  /usr/bin/time -f '%M %U %S' -o "$timing" "$@" || fail "failed: $*"
  local elapsed=$(( ${EPOCHREALTIME/./} - start ))
  local figures
  figures=$(cat "$timing")
  printf '%d.%06d %s\n' $(( elapsed / 1000000 )) $(( elapsed % 1000000 )) "$figures" >"$timing"
}

# Flushes what earlier runs wrote and gives the file system a moment to
# release deleted outputs' blocks (online discard), so that no timed run
# pays for another's write-back.
settle() {
  sync
  sleep 1
}

# About 4 MiB of random CR LF lines of 60 to 100 characters drawn from the
# UTF-8 text $1, from a fixed seed, in UTF-8; repeating it makes a source
# of any size in seconds.
write_block() {
  perl -CAO -e '
    srand(1187);
    my @chars = split //, $ARGV[0];
    my ($text, $length) = ("", 0);
    while ($length < 4 << 20) {
      my $line = join("", map { $chars[rand @chars] } 1 .. 60 + int(rand(41))) . "\r\n";
      $text .= $line;
      $length += length($line);
    }
    print $text;' "$1"
}

# Writes the sources of the comparisons: CR LF lines of 60 to 100
# characters from a fixed seed, size bytes of them as ANSI to the file
# ansi, and as UTF-16LE with byte-order mark, size bytes rounded down to
# an even number, to the file utf16.
write_sources() {
  local size=$1 ansi=$2 utf16=$3
  write_block "abcdefghijklmnopqrstuvwxyzABCDEF0123456789      ,.;" >"$ansi.block"
  iconv -f ASCII -t UTF-16LE "$ansi.block" >"$utf16.block"
  : >"$ansi"
  append_repeated "$ansi.block" "$size" "$ansi"
  printf '\xff\xfe' >"$utf16"
  append_repeated "$utf16.block" $(( (size - 2) / 2 * 2 )) "$utf16"
  rm "$ansi.block" "$utf16.block"
}

# Cuts a file after its last LF.
end_at_last_line_break() {
  local file=$1 tail_bytes
  tail_bytes=$(tail -c 4096 "$file" | perl -0777 -ne 'print length($_) - 1 - rindex($_, "\n")')
  truncate -s "-$tail_bytes" "$file"
}

# Appends copies of a block to a file, the last one cut, adding count bytes.
append_repeated() {
  local block=$1 count=$2 file=$3
  local block_size
  block_size=$(stat -c %s "$block")
  local copy
  {
    for (( copy = 0; copy < count / block_size; copy++ )); do cat "$block"; done
    head -c $(( count % block_size )) "$block"
  } >>"$file"
}

# One line naming the processors, the kernel and the file system of a folder.
describe_machine() {
  local cpu
  cpu=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
  echo "Machine: $(nproc) processors, $cpu, $(uname -sr)," \
       "work folder on $(df -T "$1" | awk 'NR == 2 { print $2 }')"
}

# The awk functions of the reports: median(list) of a space-separated
# list, and ratio(over, under) as text.
report_functions='
  function median(list,   values, count, i, j, swap) {
    count = split(list, values, " ")
    for (i = 2; i <= count; i++)
      for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        swap = values[j]; values[j] = values[j - 1]; values[j - 1] = swap
      }
    return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  function shown(value, format) { return value > 0 ? sprintf(format, value) : "n/a" }
  function ratio(over, under) { return shown(under > 0 ? over / under : 0, "%.2f") }
'
