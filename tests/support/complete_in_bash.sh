#!/usr/bin/env bash
# Prints, one a line, what the bash completion SCRIPT offers for the last of
# WORDS, a command line being typed whose first word is the command.
# usage: complete_in_bash.sh SCRIPT WORD...
set -uo pipefail
script=$1
shift
source "$script" || exit 1
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
function=$(complete -p "$1" | sed -n 's/.*-F \([^ ]*\).*/\1/p')
[ -n "$function" ] || { echo "$script completes no $1" >&2; exit 1; }
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
