#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that each shell's
# completion script lies where that shell looks, and that bash-completion's
# own loader finds the bash one there and completes a partial option with it.
# Skipped, saying why, where bash-completion is not installed.
# usage: completion_install_test.sh BUILD_DIR CMAKE
set -euo pipefail
build_dir=$1 cmake=$2
if [ ! -f /usr/share/bash-completion/bash_completion ]; then
  echo "SKIPPED: bash-completion is not installed; on Debian or Ubuntu: sudo apt-get install bash-completion"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null
# zsh's folder is Debian's or the others' (see CMakeLists.txt).
zsh_files=$(cd "$prefix" && ls share/zsh/vendor-completions/_renumber share/zsh/site-functions/_renumber \
  2>/dev/null || true)
[ "$(wc -w <<<"$zsh_files")" = 1 ] || { echo "zsh's completion is installed as: ${zsh_files:-nothing}"; exit 1; }
for file in share/bash-completion/completions/renumber share/fish/vendor_completions.d/renumber.fish; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

# As an interactive shell finds it: by the command's name, among the data
# folders, none of the user's own.
cat >"$work/complete.sh" <<'SCRIPT'
source /usr/share/bash-completion/bash_completion
__load_completion renumber || { echo "bash-completion found no completion of renumber" >&2; exit 1; }
COMP_WORDS=(renumber --undo --d) COMP_CWORD=2 COMP_LINE="renumber --undo --d" COMP_POINT=19
function=$(complete -p renumber | sed -n 's/.*-F \([^ ]*\).*/\1/p')
"$function" renumber --d --undo
printf '%s\n' "${COMPREPLY[@]}"
SCRIPT
offered=$(HOME=$work XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$prefix/share bash "$work/complete.sh")
[ "$offered" = --dry-run ] || { echo "renumber --undo --d<Tab> offers: $offered"; exit 1; }
echo "bash-completion completes renumber --undo --d to --dry-run from $prefix"
