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

# The files (or, with -d, the folders; with -m, the definitions and the
# folders that may hold one) whose names start with $2, as bash's own file
# completion gives them: each name whole, whatever it holds (a
# blank, a newline, a "*"), never expanded again, and quoted by bash when
# it puts one on the command line. A name that is no absolute path is
# looked for in the folder the command works in ($3, the current one when
# it is not given), as pickmate takes it. The names come from a glob in a
# subshell, NUL after each, so the caller's shell options stay as they are.
_pickmate_files() {
    local kind=$1 current=$2 within="" name
    # shellcheck disable=SC2088 # the "~/" typed, which bash left as it is
    [[ $current == "~/"* ]] && current=$HOME/${current#"~/"}
    [[ ${3:-.} != . && $current != /* ]] && within=${3%/}/
    compopt -o filenames 2>/dev/null
    while IFS= read -r -d '' name; do
        COMPREPLY+=("$name")
    done < <(
        shopt -s nullglob
        shopt -u failglob
        for name in "$within$current"*; do
            case $kind in
            -d) [ -d "$name" ] || continue ;;
            -m) [ -d "$name" ] || _pickmate_is_definition "${name##*/}" || continue ;;
            esac
            # bash marks a folder it sees from here itself; one in the other folder is marked here.
            [ -n "$within" ] && [ -d "$name" ] && name+=/
            printf '%s\0' "${name#"$within"}"
        done
    )
    if [ -n "$within" ] && [ ${#COMPREPLY[@]} -eq 1 ] && [[ ${COMPREPLY[0]} == */ ]]; then
        compopt -o nospace 2>/dev/null
    fi
}

# Whether the name is that of a definition: "@", a letter A-Z and
# "MENU.PCL", in any case (the letters spelt out, as a range may hold others
# in some locales).
_pickmate_is_definition() {
    [[ $1 == @[ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz][Mm][Ee][Nn][Uu].[Pp][Cc][Ll] ]]
}

# The folder that -C $2 names when the command works in $1: from there, or
# afresh when it is an absolute path (or one from the home folder).
_pickmate_folder() {
    local folder=$2
    # shellcheck disable=SC2088 # the "~/" typed, which bash left as it is
    [[ $folder == "~/"* ]] && folder=$HOME/${folder#"~/"}
    if [[ $folder == /* || $1 == . ]]; then
        printf '%s\n' "$folder"
    else
        printf '%s\n' "${1%/}/$folder"
    fi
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

# The words of the line up to the cursor as the shell will pass them to
# pickmate, into typed (and cword, the one being completed): bash breaks a
# word at each character of COMP_WORDBREAKS too (":", "=" and, unless
# bash-completion took it out, "@"), so "sub/@CMENU.PCL" or "--time 12:00"
# reach a completion function in pieces. head is what of the word being
# completed stands before the text that readline replaces: its last piece,
# with the "@" before it (readline keeps an "@" that breaks a word in that
# text, as the start of a host name).
_pickmate_line_words() {
    typed=() cword=0 head=""
    if [ -z "${COMP_LINE+set}" ]; then
        typed=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
        return
    fi
    local line=${COMP_LINE:0:COMP_POINT} i piece blank joined=""
    for ((i = 0; i <= COMP_CWORD; i++)); do
        piece=${COMP_WORDS[i]}
        blank=${line%%[![:space:]]*}
        line=${line#"$blank"}
        if [ "$i" -gt 0 ] && [ -z "$blank" ] && [[ $piece == [@:=]* || ${typed[-1]} == *[@:=] ]]; then
            typed[-1]+=$piece
            joined=yes
        else
            typed+=("$piece")
            joined=""
        fi
        line=${line#"$piece"}
    done
    cword=$((${#typed[@]} - 1))
    local replaced=${COMP_WORDS[COMP_CWORD]}
    if [ -n "$joined" ] && [ "$replaced" != @ ] && [ "${COMP_WORDS[COMP_CWORD - 1]}" = @ ]; then
        replaced=@$replaced
    fi
    head=${typed[cword]%"$replaced"}
}

_pickmate() {
    local -a typed
    local cword head word
    _pickmate_line_words
    COMPREPLY=()
    _pickmate_complete
    if [ -n "$head" ]; then
        local -a whole=("${COMPREPLY[@]}")
        COMPREPLY=()
        for word in "${whole[@]}"; do COMPREPLY+=("${word#"$head"}"); done
    fi
    return 0
}

# What to offer for the word typed[cword] of the line in typed.
_pickmate_complete() {
    local program=${typed[0]} current=${typed[cword]}
    local -a words
    # -C DIR before the command, as in git (each from the one before it): the
    # folder the command works in, its letters and the names it takes.
    local at=1 folder=.
    while [ "$at" -lt "$cword" ] && [ "${typed[at]}" = -C ]; do
        if [ $((at + 1)) -eq "$cword" ]; then
            _pickmate_files -d "$current" "$folder"
            return 0
        fi
        folder=$(_pickmate_folder "$folder" "${typed[at + 1]}")
        at=$((at + 2))
    done
    if [ "$cword" -eq "$at" ]; then
        if [[ $current == -* ]]; then
            _pickmate_offer "$current" -C --help --version
        else
            mapfile -t words < <(_pickmate_commands "$program")
            _pickmate_offer "$current" "${words[@]}"
        fi
        return 0
    fi

    local command=${typed[at]} help usage word value operands=0 i
    help=$("$program" help "$command" 2>/dev/null) || return 0
    usage=${help%%$'\n'*}
    local options
    options=$(_pickmate_options "$program" "$command")

    local ended=""
    for ((i = at + 1; i < cword; i++)); do
        word=${typed[i]}
        if [ -z "$ended" ] && [ "$word" = "--" ]; then
            ended=yes
        elif [ -n "$ended" ] || [[ $word != -* ]]; then
            operands=$((operands + 1))
        elif value=$(_pickmate_value_of "$word" "$options") && [ -n "$value" ]; then
            # The value of an option that takes one: a file or a folder where
            # the value is one, else nothing to offer.
            if [ $((i + 1)) -eq "$cword" ]; then
                case $value in
                FILE | PATH) _pickmate_files -f "$current" "$folder" ;;
                DIR) _pickmate_files -d "$current" "$folder" ;;
                esac
                return 0
            fi
            # The folder a command works on (-C DIR) is where its letters are.
            if _pickmate_is_folder_option "$word" "$options"; then
                folder=$(_pickmate_folder "$folder" "${typed[i + 1]}")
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
        # a word that begins as a path does (or as a definition's name) is
        # one: the definitions on that path, and the folders on the way.
        if [[ $help == *"definition's path"* && ($current == */* || $current == [.~@]*) ]]; then
            _pickmate_files -m "$current" "$folder"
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
        _pickmate_files -d "$current" "$folder"
        ;;
    esac
    return 0
}

complete -F _pickmate pickmate
