# bash completion of pickmate: its commands, the options of each command
# and, where a command takes a LETTER, the prefix letters of the definitions
# (@?MENU.PCL) in the current directory. The commands and options are read
# from pickmate's own help, so they are always those of the pickmate run.

# The words of "Commands:" in pickmate's help, one a line.
_pickmate_commands() {
    "$1" --help 2>/dev/null | awk '/^Commands:/ { listed = 1; next }
        listed && /^$/ { exit }
        listed && /^  [a-z]/ { print $1 }'
}

# The options in a command's help, one a line; an option that takes a
# value is followed by "=", as "--out=".
_pickmate_options() {
    "$1" help "$2" 2>/dev/null | awk '/^  (    |-[A-Za-z], )--[a-z]/ {
        sub(/^  (    |-[A-Za-z], )/, "")
        if ($2 ~ /^[A-Z]+$/) print $1 "="; else print $1
    }'
}

# The prefix letters of the definitions here, upper case.
_pickmate_letters() {
    local definition letters=""
    for definition in @?[Mm][Ee][Nn][Uu].[Pp][Cc][Ll]; do
        [ -e "$definition" ] || continue
        letters="$letters ${definition:1:1}"
    done
    printf '%s\n' $letters | tr '[:lower:]' '[:upper:]' | sort -u
}

_pickmate() {
    local program=${COMP_WORDS[0]} current=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        if [[ $current == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version" -- "$current"))
        else
            COMPREPLY=($(compgen -W "$(_pickmate_commands "$program")" -- "$current"))
        fi
        return
    fi

    local command=${COMP_WORDS[1]} usage word operands=0 i
    usage=$("$program" help "$command" 2>/dev/null | head -n 1) || return 0
    local options=$(_pickmate_options "$program" "$command")

    # The value of an option that takes one: any file.
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    if [ "$COMP_CWORD" -gt 2 ] && printf '%s\n' $options | grep -qx -- "$previous="; then
        COMPREPLY=($(compgen -f -- "$current"))
        return
    fi

    local ended=""
    for ((i = 2; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [ -z "$ended" ] && [ "$word" = "--" ]; then
            ended=yes
        elif [ -n "$ended" ] || [[ $word != -* ]]; then
            operands=$((operands + 1))
        fi
    done

    if [ -z "$ended" ] && [[ $current == -* ]]; then
        COMPREPLY=($(compgen -W "${options//=/}" -- "$current"))
        return
    fi
    [ "$operands" -eq 0 ] || return 0
    case $usage in
    *"[LETTER]"* | *" LETTER"*)
        local letters=$(_pickmate_letters)
        # A letter typed in lower case is completed in lower case.
        [[ $current == [a-z] ]] && letters=$(printf '%s\n' $letters | tr '[:upper:]' '[:lower:]')
        COMPREPLY=($(compgen -W "$letters" -- "$current"))
        ;;
    *"[COMMAND]"*)
        COMPREPLY=($(compgen -W "$(_pickmate_commands "$program")" -- "$current"))
        ;;
    *DIR*)
        COMPREPLY=($(compgen -d -- "$current"))
        ;;
    esac
}

complete -F _pickmate pickmate
