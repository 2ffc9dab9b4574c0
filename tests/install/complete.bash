# bash complete.bash SCRIPT WORD...: what bash's completion from SCRIPT offers for the command line
# WORD..., one a line and sorted. The last word is the one completed ("" for a new word); words
# are given as bash splits them ("--by" "=" "n" for --by=n). A last line "(nospace)" says the
# completion asked bash not to add a blank after the word.
source /usr/share/bash-completion/bash_completion
source "$1"
shift
# compopt works only while bash itself completes; record what it was asked.
nospace=
compopt() {
    [[ " $* " == *" -o nospace "* ]] && nospace=1
    return 0
}
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE=
for word in "$@"; do
    if [[ -z $COMP_LINE || $word == "=" || $COMP_LINE == *= ]]; then
        COMP_LINE+=$word
    else
        COMP_LINE+=" $word"
    fi
done
COMP_POINT=${#COMP_LINE}
function=$(complete -p "${1##*/}" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
[ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
[ -z "$nospace" ] || echo "(nospace)"
