#!/usr/bin/env bash
# Installs the build into a prefix with a blank in its name, then runs the
# README's uninstall block as it stands, in a folder laid out as a clone:
# every installed file, and every folder that only the install filled, must
# be gone, and nothing else.
# usage: uninstall_test.sh SOURCE_DIR BUILD_DIR CMAKE
set -euo pipefail
source_dir=$1 build_dir=$2 cmake=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

block=$(awk '/^<!-- uninstall:/ { found = 1; next }
             found && /^```$/ { if (++fences == 2) exit; next }
             found' "$source_dir/README.md")
[ -n "$block" ] || { echo "README.md holds no uninstall block"; exit 1; }

owner="$work/my prefix"
prefix="$owner/local tools"
mkdir -p "$work/clone/build/release" "$owner"
echo "the user's own" >"$owner/kept"
"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null
manifest=$work/clone/build/release/install_manifest.txt
cp "$build_dir/install_manifest.txt" "$manifest"
# Its last line has no line end.
[ "$(grep -c '' "$manifest")" -ge 2 ] || { echo "installed less than expected:"; cat "$manifest"; exit 1; }
while IFS= read -r file || [ -n "$file" ]; do
  [ -f "$file" ] || { echo "not installed: $file"; exit 1; }
done <"$manifest"

(cd "$work/clone" && bash -euo pipefail -c "$block")

if [ -e "$prefix" ]; then
  echo "the uninstall left:"
  find "$prefix"
  exit 1
fi
[ "$(cat "$owner/kept")" = "the user's own" ] || { echo "the uninstall removed the user's file"; exit 1; }
echo "uninstalled $(grep -c '' "$manifest") files and their folders from '$prefix'"
