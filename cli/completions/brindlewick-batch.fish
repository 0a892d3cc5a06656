# fish completion for brindlewick-batch: modes and their names, the rules of
# --encoding and --line-breaks, folders for -o, files and folders for the
# paths.

complete -c brindlewick-batch -s h -l help -d 'Print the help and exit'
complete -c brindlewick-batch -l version -d 'Print the version and exit'
complete -c brindlewick-batch -s m -l mode -x -d 'Where the text goes' -a "
    1\t'At the end of each line'
    end\t'At the end of each line'
    2\t'At the beginning of each line'
    start\t'At the beginning of each line'
    3\t'After --position characters of each line'
    position\t'After --position characters of each line'
    4\t'After every occurrence of --chars'
    after\t'After every occurrence of --chars'
    5\t'Before every occurrence of --chars'
    before\t'Before every occurrence of --chars'"
complete -c brindlewick-batch -s t -l text -x -d 'The text to insert'
complete -c brindlewick-batch -s p -l position -x -d 'Mode 3: characters of each line before the text'
complete -c brindlewick-batch -s c -l chars -x -d 'Modes 4 and 5: the characters the text follows or precedes'
complete -c brindlewick-batch -s o -l output -x -d 'The folder that receives the results' \
    -a '(__fish_complete_directories (commandline -ct))'
complete -c brindlewick-batch -s e -l extension -x -d 'Take the files of this extension from folders'
complete -c brindlewick-batch -l encoding -x -d 'How a source without a UTF-16 byte-order mark is read' -a "
    auto\t'UTF-8 when it is valid UTF-8, else Windows-1252'
    ansi\t'Always Windows-1252'
    utf-8\t'Always UTF-8'"
complete -c brindlewick-batch -l line-breaks -x -d 'What ends a line' -a "
    crlf\t'As each mode has it, outputs ending with CR LF'
    any\t'LF, CR LF and a lone CR, each line keeping its own'"
complete -c brindlewick-batch -s j -l jobs -x -d 'How many threads edit at once'
complete -c brindlewick-batch -s n -l dry-run -d 'Write nothing; say what a run would do'
