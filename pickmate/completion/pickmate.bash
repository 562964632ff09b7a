# bash completion of pickmate: its commands, the options of each command
# and, where a command takes a LETTER, the prefix letters of the definitions
# (@?MENU.PCL) in the folder the command works on. The commands and options
# are read from pickmate's own help, so they are always those of the
# pickmate run.
#
# A menu folder may come from anyone, so no name read from it is ever
# expanded: every expansion is quoted, no word goes through eval or
# compgen -W (which expands $(...) and backquotes in its words), and the
# words offered are put into COMPREPLY one by one. A letter is offered only
# from a name that is exactly "@", a letter A-Z and "MENU.PCL" (in any case).

# Adds each word that starts with the word being completed ($1) to COMPREPLY.
_pickmate_offer() {
    local current=$1 word
    shift
    for word in "$@"; do
        [[ $word == "$current"* ]] && COMPREPLY+=("$word")
    done
}

# The files (or, with -d, the folders) whose names start with $2, as bash's
# own file completion gives them: each name whole, whatever it holds (a
# blank, a newline, a "*"), never expanded again, and quoted by bash when
# it puts one on the command line. The names come from a glob in a
# subshell, NUL after each, so the caller's shell options stay as they are.
_pickmate_files() {
    local kind=$1 current=$2 name
    # shellcheck disable=SC2088 # the "~/" typed, which bash left as it is
    [[ $current == "~/"* ]] && current=$HOME/${current#"~/"}
    compopt -o filenames 2>/dev/null
    while IFS= read -r -d '' name; do
        COMPREPLY+=("$name")
    done < <(
        shopt -s nullglob
        shopt -u failglob
        for name in "$current"*; do
            [ "$kind" = -d ] && [ ! -d "$name" ] && continue
            printf '%s\0' "$name"
        done
    )
}

# The words of "Commands:" in pickmate's help, one a line.
_pickmate_commands() {
    "$1" --help 2>/dev/null | awk '/^Commands:/ { listed = 1; next }
        listed && /^$/ { exit }
        listed && /^  [a-z]/ { print $1 }'
}

# The options in a command's help, one a line: the long name, the short
# one ("-" when there is none) and the name of the value the option takes
# ("-" when it takes none), as "--output -o FILE"; an option with a short
# name only is given by it twice, as "-C -C DIR".
_pickmate_options() {
    "$1" help "$2" 2>/dev/null | awk '/^  (    |-[A-Za-z], )--[a-z]/ {
        short = substr($0, 3, 1) == "-" ? substr($0, 3, 2) : "-"
        sub(/^  (    |-[A-Za-z], )/, "")
        print $1, short, ($2 ~ /^[A-Z][A-Z:]*$/ ? $2 : "-")
        next
    }
    /^  -[A-Za-z] / && $1 != "-h" {
        print $1, $1, ($2 ~ /^[A-Z][A-Z:]*$/ ? $2 : "-")
    }'
}

# The name of the value that the option takes, as "FILE"; nothing when it takes none.
_pickmate_value_of() {
    printf '%s\n' "$2" | awk -v option="$1" '($1 == option || $2 == option) && $3 != "-" { print $3 }'
}

# The prefix letters of the definitions in the folder, upper case, one a
# line, sorted: only from names of the form @xMENU.PCL with x a letter A-Z,
# in either case. It runs in a subshell of its caller, so its shell options
# stay its own.
_pickmate_letters() {
    local path name letter
    shopt -s nullglob
    shopt -u failglob
    for path in "$1"/@?[Mm][Ee][Nn][Uu].[Pp][Cc][Ll]; do
        name=${path##*/}
        letter=${name:1:1}
        case $letter in
        [ABCDEFGHIJKLMNOPQRSTUVWXYZ]) ;;
        [abcdefghijklmnopqrstuvwxyz]) letter=${letter^^} ;;
        *) continue ;;
        esac
        printf '%s\n' "$letter"
    done | LC_ALL=C sort -u
}

# Whether the option names the folder a command works on: its short form is -C.
_pickmate_is_folder_option() {
    printf '%s\n' "$2" | awk -v option="$1" '($1 == option || $2 == option) && $2 == "-C" && $3 == "DIR" { found = 1 }
        END { exit !found }'
}

_pickmate() {
    local program=${COMP_WORDS[0]} current=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    local -a words
    if [ "$COMP_CWORD" -eq 1 ]; then
        if [[ $current == -* ]]; then
            _pickmate_offer "$current" --help --version
        else
            mapfile -t words < <(_pickmate_commands "$program")
            _pickmate_offer "$current" "${words[@]}"
        fi
        return 0
    fi

    local command=${COMP_WORDS[1]} help usage word value operands=0 i folder=.
    help=$("$program" help "$command" 2>/dev/null) || return 0
    usage=${help%%$'\n'*}
    local options
    options=$(_pickmate_options "$program" "$command")

    # The value of an option that takes one: a file or a folder where the
    # value is one, else nothing to offer.
    if [ "$COMP_CWORD" -gt 2 ]; then
        value=$(_pickmate_value_of "${COMP_WORDS[COMP_CWORD - 1]}" "$options")
        if [ -n "$value" ]; then
            case $value in
            FILE | PATH) _pickmate_files -f "$current" ;;
            DIR) _pickmate_files -d "$current" ;;
            esac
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
            # The folder a command works on (-C DIR) is where its letters are.
            if _pickmate_is_folder_option "$word" "$options"; then
                folder=${COMP_WORDS[i + 1]}
                # shellcheck disable=SC2088 # the "~/" typed, which bash left as it is
                [[ $folder == "~/"* ]] && folder=$HOME/${folder#"~/"}
            fi
            i=$((i + 1)) # the option's value is no operand
        fi
    done

    if [ -z "$ended" ] && [[ $current == -* ]]; then
        mapfile -t words < <(printf '%s\n' "$options" | awk '{ print $1 }')
        _pickmate_offer "$current" "${words[@]}"
        return 0
    fi
    [ "$operands" -eq 0 ] || return 0
    case $usage in
    *LETTER*)
        # Where the command takes a definition's path in the letter's place,
        # a word that begins as a path does (or as a definition's name) is one.
        if [[ $help == *"definition's path"* && ($current == */* || $current == [.~@]*) ]]; then
            _pickmate_files -f "$current"
            return 0
        fi
        mapfile -t words < <(_pickmate_letters "$folder")
        # A letter typed in lower case is completed in lower case.
        [[ $current == [a-z] ]] && words=("${words[@],,}")
        _pickmate_offer "$current" "${words[@]}"
        ;;
    *"[COMMAND]"*)
        mapfile -t words < <(_pickmate_commands "$program")
        _pickmate_offer "$current" "${words[@]}"
        ;;
    *DIR*)
        _pickmate_files -d "$current"
        ;;
    esac
    return 0
}

complete -F _pickmate pickmate
