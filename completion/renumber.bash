# bash completion of renumber: its options. --undo goes with -n and -v, not
# with -a; help and version go with anything. Installed as
# share/bash-completion/completions/renumber, or sourced as it is.
_renumber() {
  local current=${COMP_WORDS[COMP_CWORD]} word undo=false auto=false
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case $word in
      --undo | --und | --un | --u) undo=true ;;
      --auto | --aut | --au | --a) auto=true ;;
      -[!-]*) [[ $word == *a* ]] && auto=true ;;  # -a, alone or bundled (-na)
    esac
  done
  local options='--dry-run -n --verbose -v --help -h --version'
  $undo || options+=' --auto -a'
  $auto || options+=' --undo'
  # renumber takes no file names: nothing else is offered.
  COMPREPLY=($(compgen -W "$options" -- "$current"))
}
complete -F _renumber renumber
