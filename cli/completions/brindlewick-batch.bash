# bash completion for brindlewick-batch                    -*- shell-script -*-
# Modes and their names, the rules of --encoding and --line-breaks, folders
# for -o, files and folders for the paths. Loaded by bash-completion.

_brindlewick_batch()
{
    local cur prev words cword split
    _init_completion -s || return

    # After "--" every argument is a path.
    local i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == -- ]]; then
            _filedir
            return
        fi
    done

    case $prev in
        -m | --mode)
            COMPREPLY=($(compgen -W '1 2 3 4 5 end start position after before' -- "$cur"))
            return
            ;;
        --encoding)
            COMPREPLY=($(compgen -W 'auto ansi utf-8' -- "$cur"))
            return
            ;;
        --line-breaks)
            COMPREPLY=($(compgen -W 'crlf any' -- "$cur"))
            return
            ;;
        -o | --output)
            _filedir -d
            return
            ;;
        -t | --text | -p | --position | -c | --chars | -e | --extension | -j | --jobs | \
            -h | --help | --version)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-m --mode -t --text -p --position -c --chars -o --output
            -e --extension --encoding --line-breaks -j --jobs -n --dry-run -h --help
            --version' -- "$cur"))
        return
    fi
    _filedir
} &&
    complete -F _brindlewick_batch brindlewick-batch

# ex: filetype=sh
