# bash completion of renumber: its options. --undo goes with -n and -v, not
# with -a; --history goes with none of them; help and version go with
# anything. Installed as share/bash-completion/completions/renumber, or
# sourced as it is.
_renumber() {
  local current=${COMP_WORDS[COMP_CWORD]} word undo=false auto=false run=false history=false
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case $word in
      --undo | --und | --un | --u) undo=true ;;
      --auto | --aut | --au | --a) auto=true ;;
      --dry-run | --dry-ru | --dry-r | --dry- | --dry | --dr | --d) run=true ;;
      --verbose | --verbos | --verbo | --verb) run=true ;;
      --history | --histor | --histo | --hist | --his | --hi) history=true ;;
      -[!-]*)  # short options, alone or bundled (-na)
        [[ $word == *a* ]] && auto=true
        [[ $word == *[nv]* ]] && run=true ;;
    esac
  done
  local options='--help -h --version'
  $history || options+=' --dry-run -n --verbose -v'
  $undo || $history || options+=' --auto -a'
  $auto || $history || options+=' --undo'
  $undo || $auto || $run || options+=' --history'
  # renumber takes no file names: nothing else is offered.
  COMPREPLY=($(compgen -W "$options" -- "$current"))
}
complete -F _renumber renumber
