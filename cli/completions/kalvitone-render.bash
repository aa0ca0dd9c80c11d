# Completion of kalvitone-render's options and their values for bash. The categories and the
# library sounds are asked of the tool itself, so they are the ones it would find.

_kalvitone_render()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local tool=${COMP_WORDS[0]} IFS=$'\n'
    COMPREPLY=()
    case $prev in
    -o | --output | --save)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    --out-dir)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur"))
        return
        ;;
    --wave | --envelope | --fm)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -X '!*.tbl' -- "$cur") $(compgen -f -X '!*.kvt' -- "$cur")
            $(compgen -d -- "$cur"))
        return
        ;;
    --format)
        COMPREPLY=($(compgen -W $'wav\nflac\nogg' -- "$cur"))
        return
        ;;
    --generate)
        COMPREPLY=($(compgen -W "$("$tool" --list-categories 2>/dev/null | cut -d ' ' -f 1)" -- "$cur"))
        return
        ;;
    --sound)
        COMPREPLY=($(compgen -W "$("$tool" --list-sounds 2>/dev/null | cut -d ' ' -f 1)" -- "$cur"))
        return
        ;;
    --bits)
        COMPREPLY=($(compgen -W $'8\n16\n24\n32f' -- "$cur"))
        return
        ;;
    -j | --jobs | --threads | --seed | --mutate | --variations | --lock | --set | --loudness | --true-peak | --peak | --rate)
        return
        ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(printf '%s\n' -h --help -v --version -o --output --out-dir --format \
            -j --jobs --threads --wave --envelope --fm --set --print --print-text --analyze --save --play --loop \
            --generate --sound --seed --mutate --variations --lock --loudness --true-peak --peak --same-gain \
            --trim --rate --bits --sync --seamless --loop-points --vary-pitch --vary-level -q --quiet \
            --list-categories \
            --list-sounds)" -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -X '!*.kvt' -- "$cur") $(compgen -d -- "$cur"))
}

complete -F _kalvitone_render kalvitone-render
