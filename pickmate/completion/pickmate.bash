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

# The options in a command's help, one a line: the long name, the short
# one ("-" when there is none) and the name of the value the option takes
# ("-" when it takes none), as "--output -o FILE".
_pickmate_options() {
    "$1" help "$2" 2>/dev/null | awk '/^  (    |-[A-Za-z], )--[a-z]/ {
        short = substr($0, 3, 1) == "-" ? substr($0, 3, 2) : "-"
        sub(/^  (    |-[A-Za-z], )/, "")
        print $1, short, ($2 ~ /^[A-Z][A-Z:]*$/ ? $2 : "-")
    }'
}

# The name of the value that the option takes, as "FILE"; nothing when it takes none.
_pickmate_value_of() {
    printf '%s\n' "$2" | awk -v option="$1" '($1 == option || $2 == option) && $3 != "-" { print $3 }'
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

    # The value of an option that takes one: a file where the value is one, else nothing to offer.
    if [ "$COMP_CWORD" -gt 2 ]; then
        local value=$(_pickmate_value_of "${COMP_WORDS[COMP_CWORD - 1]}" "$options")
        if [ -n "$value" ]; then
            [[ $value == FILE || $value == DIR ]] && COMPREPLY=($(compgen -f -- "$current"))
            return 0
        fi
    fi

    local ended=""
    for ((i = 2; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [ -z "$ended" ] && [ "$word" = "--" ]; then
            ended=yes
        elif [ -n "$ended" ] || [[ $word != -* ]]; then
            operands=$((operands + 1))
        elif [ -n "$(_pickmate_value_of "$word" "$options")" ]; then
            i=$((i + 1))  # the option's value is no operand
        fi
    done

    if [ -z "$ended" ] && [[ $current == -* ]]; then
        COMPREPLY=($(compgen -W "$(printf '%s\n' "$options" | awk '{ print $1 }')" -- "$current"))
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
