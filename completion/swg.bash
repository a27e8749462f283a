# bash completion for swg, the command-line tool of Snibox.
# Installed as share/bash-completion/completions/swg; bash-completion loads it on demand.

# Offers archive names (*.SWG, *.swg) and directories to descend into.
_swg_archives() {
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY+=($(compgen -f -X '!*.[Ss][Ww][Gg]' -- "$1"))
    COMPREPLY+=($(compgen -d -- "$1"))
}

_swg_files() {
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY+=($(compgen -f -- "$1"))
}

_swg_directories() {
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY+=($(compgen -d -- "$1"))
}

_swg() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    if [ "$COMP_CWORD" -eq 1 ]; then
        COMPREPLY=($(compgen -W 'list show verify create copy add codec crc bench extract search export import help --help --version' -- "$cur"))
        return 0
    fi

    local command=${COMP_WORDS[1]}
    # The words after the command that are not options: the place of the current one
    # among them decides between an archive and another argument.
    local -i position=0 i
    for ((i = 2; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --subject | --author | --keys | --to | --dir | --out | -C) ((i++)) ;;
            -*) ;;
            *) ((position++)) ;;
        esac
    done

    case $prev in
        --subject | --author | --keys | -C) return 0 ;;
        --to | --out) _swg_archives "$cur"; return 0 ;;
        --dir) _swg_directories "$cur"; return 0 ;;
    esac

    local options=--help
    case $command in
        list) options='--json --help' ;;
        show) options='--raw --help' ;;
        verify) options='--json --help' ;;
        export | import) options='--force --help' ;;
        create) options='--subject --force --help' ;;
        copy) options='--to --marked --force --help' ;;
        add) options='--subject --author --keys --auto-header --force --help' ;;
        extract) options='--marked --all --dir --no-header --utf8 --force --help' ;;
        search) options='--keys-only --author --subject -w -r -c -n -C --json --out --force --help' ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return 0
    fi

    case $command in
        list | show | copy | extract)
            [ "$position" -eq 0 ] && _swg_archives "$cur" ;;
        verify)
            _swg_archives "$cur" ;;
        create | add)
            if [ "$position" -eq 0 ]; then _swg_archives "$cur"; else _swg_files "$cur"; fi ;;
        search)
            [ "$position" -ge 1 ] && _swg_archives "$cur" ;;
        codec)
            if [ "$position" -eq 0 ]; then
                COMPREPLY=($(compgen -W 'encode decode' -- "$cur"))
            elif [ "$position" -le 2 ]; then
                _swg_files "$cur"
            fi ;;
        crc | bench)
            _swg_files "$cur" ;;
        export)
            if [ "$position" -eq 0 ]; then _swg_archives "$cur"; elif [ "$position" -eq 1 ]; then _swg_directories "$cur"; fi ;;
        import)
            if [ "$position" -eq 0 ]; then _swg_directories "$cur"; elif [ "$position" -eq 1 ]; then _swg_archives "$cur"; fi ;;
        help)
            [ "$position" -eq 0 ] && COMPREPLY=($(compgen -W 'list show verify create copy add codec crc bench extract search export import' -- "$cur")) ;;
    esac
    return 0
}

complete -F _swg swg
