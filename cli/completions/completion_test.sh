#!/usr/bin/env bash
# Loads brindlewick-batch's completions into bash (with bash-completion),
# zsh and fish, asks each shell for the candidates of a few command lines,
# and checks that each of them knows every long option that --help lists.
# Usage: completion_test.sh COMPLETIONS_FOLDER PROGRAM
set -uo pipefail
completions=$(realpath "$1")
program=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-completion-XXXXXX")
trap 'rm -rf "$work"' EXIT
# zsh finds a completion in a folder of its fpath, by the file's name.
mkdir "$work/zsh" "$work/here" "$work/here/folder"
cp "$completions/_brindlewick-batch" "$work/zsh/"
touch "$work/here/file.csv"
cd "$work/here" || exit 1

# The candidates each shell gives for a command line, sorted, one line, a
# folder's final "/" left out.
bash_candidates() {
  bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    COMP_LINE=$2 COMP_POINT=${#2}
    read -ra COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    spec=$(complete -p brindlewick-batch) || exit 1
    function=${spec#*-F }
    "${function%% *}" brindlewick-batch "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"
  ' bash "$completions/brindlewick-batch.bash" "$1"
}
# zsh completes only in an interactive shell at a terminal: one runs in a
# pseudo-terminal, where compadd prints what it is given.
zsh_candidates() {
  timeout 20 zsh -f -c '
    zmodload zsh/zpty
    zpty shell zsh -f -i
    zpty -w shell "PROMPT=; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -D"
    zpty -w shell "compadd() { local -a hits; builtin compadd -O hits \"\$@\";" \
      "print -rl -- \"<can\"\"didate>\"\${^hits}; builtin compadd \"\$@\"; }"
    zpty -w shell "zstyle \":completion:*\" list-prompt \"\"; zstyle \":completion:*\" menu no"
    zpty -w shell "$2"$'\''\t'\''
    zpty -w shell $'\''\C-u'\''"print \"<fin\"\"ished>\""
    while zpty -r shell line; do
      [[ $line == *"<finished>"* ]] && break
      [[ $line == *"<candidate>"* ]] && print -r -- ${line#*<candidate>}
    done
    zpty -d shell
  ' zsh "$work/zsh" "$1" | tr -d '\r'
}
fish_candidates() {
  fish --no-config -c 'source $argv[1]; complete -C $argv[2] | string replace -r "\t.*" ""' \
    "$completions/brindlewick-batch.fish" "$1"
}

passed=0 failed=0
check() {
  local shell=$1 line=$2 expected=$3 candidates
  candidates=$("${shell}_candidates" "$line" | sed 's|/$||' | sort -u | xargs)
  if [ "$candidates" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED $shell, \"$line\": got \"$candidates\", expected \"$expected\""
  fi
}

for shell in bash zsh fish; do
  check $shell "brindlewick-batch -m " "1 2 3 4 5 after before end position start"
  check $shell "brindlewick-batch --line-breaks " "any crlf"
  check $shell "brindlewick-batch -m end --encoding " "ansi auto utf-8"
  check $shell "brindlewick-batch -m end -t x -o " "folder"
  check $shell "brindlewick-batch -m end -t x -o folder " "file.csv folder"
  check $shell "brindlewick-batch --line-b" "--line-breaks"
done

# Every long option of the help, as each completion names it.
options=$("$program" --help | grep -oE '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+')
[ -n "$options" ] || { echo "FAILED: no options in $program --help"; failed=$((failed + 1)); }
for option in $options; do
  for shell in bash zsh fish; do
    case $shell in
      bash) file=brindlewick-batch.bash pattern="$option\b" ;;
      zsh) file=_brindlewick-batch pattern="$option\b" ;;
      fish) file=brindlewick-batch.fish pattern="-l ${option#--}\b" ;;
    esac
    if grep -qe "$pattern" "$completions/$file"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAILED: the $shell completion does not know $option"
    fi
  done
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
