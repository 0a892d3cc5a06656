#!/usr/bin/env bash
# The layer check on small trees of its own: it passes a tree whose arrows
# point down and names each include that points up, or into a testing/
# folder from a program's source, with the rule it breaks.
#
# Usage: check_layers_test.sh CHECK_LAYERS_SCRIPT
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/{engine/testing,settings,samples,app,bench}
printf '#include <string>\n' >"$tree/engine/line_edit.h"
printf '#include "engine/line_edit.h"\n' >"$tree/engine/testing/test_files.h"
printf '#include "engine/testing/test_files.h"\n' >"$tree/engine/line_edit_test.cpp"
printf '#include "settings/settings_store.h"\n#include "engine/line_edit.h"\n' \
  >"$tree/samples/sample_files.h"
printf '#include "samples/sample_files.h"\n' >"$tree/app/main_window.h"
printf '#include "app/main_window.h"\n#include "engine/testing/test_files.h"\n' \
  >"$tree/bench/window_bench.cpp"
if ! output=$("$check" "$tree"); then
  echo "a tree whose arrows point down failed:"
  echo "$output"
  exit 1
fi

printf '#include <string>\n\n#include "app/main_window.h"\n' >"$tree/engine/line_edit.h"
printf '#include "engine/testing/test_files.h"\n' >"$tree/app/main_window.h"
mkdir "$tree/tools"
printf 'int main() {}\n' >"$tree/tools/tool.cpp"
status=0
output=$("$check" "$tree") || status=$?
expected="app/main_window.h:1: includes engine/testing/test_files.h, but only tests, test doubles, benchmarks and the fuzzer may include a testing/ folder
engine/line_edit.h:3: includes app/main_window.h, but engine/ may include only: engine
tools/: a folder of sources that no layer names; give it its place in $check
3 include(s) break the layers of the libraries"
if [[ $status != 1 || $output != "$expected" ]]; then
  echo "planted faults: exit status $status (expected 1), output:"
  echo "$output"
  echo "expected:"
  echo "$expected"
  exit 1
fi
