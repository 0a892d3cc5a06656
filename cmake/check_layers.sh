#!/usr/bin/env bash
# Checks that the libraries' arrows point one way: every `#include "folder/..."`
# of a source (*.cpp, *.h) under the given source root names a folder that the
# source's own top folder may include, and only tests, test doubles,
# benchmarks and the fuzzer include a `testing/` folder. Prints each include
# that breaks a rule as "file:line: ..." with the rule it breaks, and exits
# with 1 when there is one, 0 when there is none.
#
# Usage: check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-.}

# What the sources of each top folder may include, themselves included.
declare -A may_include=(
  [engine]="engine"
  [filelist]="filelist engine"
  [batch]="batch filelist engine"
  [cli]="cli batch filelist engine"
  [settings]="settings"
  [samples]="samples settings filelist engine"
  [app]="app samples settings batch filelist engine"
  # Benchmarks and the fuzzer include what they measure.
  [bench]="bench app samples settings cli batch filelist engine"
  [fuzz]="fuzz app samples settings cli batch filelist engine"
)

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# True when the word is one of the following words.
is_one_of() {
  local word=$1
  shift
  local each
  for each in "$@"; do
    [[ $each == "$word" ]] && return 0
  done
  return 1
}

for folder_path in "$root"/*/; do
  folder=$(basename "$folder_path")
  # A build folder inside the source tree holds generated sources.
  [[ -f $folder_path/CMakeCache.txt ]] && continue
  sources=$(find "$folder_path" \( -name '*.cpp' -o -name '*.h' \) -print -quit)
  [[ -z $sources ]] && continue
  if [[ -z ${may_include[$folder]+known} ]]; then
    fail "$folder/: a folder of sources that no layer names; give it its place in $0"
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ include[[:space:]]*[\"\<]([^\">]*) ]] || continue
    included=${BASH_REMATCH[1]}
    included_folder=${included%%/*}
    shown=${file#"$root"/}
    [[ -z ${may_include[$included_folder]+known} ]] && continue
    # shellcheck disable=SC2086 # the allowed folders are words
    if ! is_one_of "$included_folder" ${may_include[$folder]}; then
      fail "$shown:$line: includes $included, but $folder/ may include only: ${may_include[$folder]}"
    fi
    if [[ $included == */testing/* && $shown != *_test.cpp && $shown != */testing/* \
          && $folder != bench && $folder != fuzz ]]; then
      fail "$shown:$line: includes $included, but only tests, test doubles, benchmarks and the fuzzer may include a testing/ folder"
    fi
  done < <(grep -rnE --include='*.cpp' --include='*.h' \
                '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][A-Za-z0-9_]+/' "$folder_path" |
           sort -t: -k1,1 -k2,2n)
done

if ((failures > 0)); then
  echo "$failures include(s) break the layers of the libraries"
  exit 1
fi
