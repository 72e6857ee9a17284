#!/usr/bin/env bash
# Installs one download's tree from this build, as CPack packs it, and checks
# the README it carries for its users: it says how to install, undo and
# uninstall, and every relative link in it (a path, a path#heading or a
# #heading) names a file, and a heading of it, inside that tree.
# usage: download_readme_test.sh CMAKE BUILD_DIR COMPONENT README
#   COMPONENT: the install component of the tree, or - for the default one;
#   README: its path inside the tree.
set -euo pipefail
cmake=$1 build_dir=$2 component=$3 readme_path=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
if [ "$component" = - ]; then
  "$cmake" --install "$build_dir" --prefix "$tree" >/dev/null
else
  "$cmake" --install "$build_dir" --component "$component" --prefix "$tree" >/dev/null
fi
tree=$(realpath "$tree")
readme=$tree/$readme_path
[ -f "$readme" ] || { echo "the tree holds no $readme_path:"; (cd "$tree" && find .); exit 1; }

failed=0
fail() {
  echo "$readme_path: $*"
  failed=1
}

for word in install --undo uninstall; do
  grep -qiw -e "$word" "$readme" || fail "says nothing of $word"
done

# The anchors of a Markdown file's headings, as they are linked to.
anchors() { # FILE
  sed -n 's/^#\{1,6\} \{1,\}//p' "$1" | tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

# Inline links and images, [text](target "title"), and reference definitions.
mapfile -t targets < <(
  { grep -o '\](<\{0,1\}[^)<> ]*' "$readme" | sed 's/^](<\{0,1\}//'
    sed -n 's/^ \{0,3\}\[[^]]*\]: *<\{0,1\}\([^ >]*\).*/\1/p' "$readme"; } | sort -u)
for target in "${targets[@]}"; do
  case $target in
    "") fail "has a link to nothing"; continue ;;
    [a-zA-Z]*:*) continue ;;  # a URL, not a file of the tree
    /*) fail "links to '$target', a path outside any unpacked download"; continue ;;
  esac
  path=${target%%#*} anchor=
  [ "$path" = "$target" ] || anchor=${target#*#}
  if [ -z "$path" ]; then
    file=$readme
  else
    file=$(realpath -m "$(dirname "$readme")/$path")
    case $file in
      "$tree"/*) ;;
      *) fail "links to '$target', outside the download"; continue ;;
    esac
    [ -e "$file" ] || { fail "links to '$target', which the download does not hold"; continue; }
  fi
  if [ -n "$anchor" ] && ! anchors "$file" | grep -qx -e "$anchor"; then
    fail "links to '$target', a heading that ${path:-it} does not have"
  fi
done

[ "$failed" -eq 0 ] || exit 1
echo "$readme_path: ${#targets[@]} links, each inside the download; install, undo and uninstall told"
