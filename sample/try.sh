#!/usr/bin/env bash
# Tries renumber on the sample task in this folder: copies its data files to
# a fresh temporary folder, runs the built tool there and lists what it left,
# so that the clone stays as it was. At a terminal you answer the questions;
# otherwise the answers below are piped in. Ends with the tool's exit status.
# usage: sample/try.sh    (RENUMBER=path/to/renumber tries another build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${RENUMBER:-$(dirname "$here")/build/release/renumber}
case $tool in /*) ;; *) tool=$PWD/$tool ;; esac  # it runs in another folder
# A flat set first, as .in files, of 3; then 2 subtasks, as .in files, of 2 and 3.
answers='0 0 3 0 2 2 3'

if [ ! -x "$tool" ]; then
  echo "sample/try.sh: $tool is not built yet; build it with: cmake --workflow --preset release" >&2
  exit 1
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/renumber-sample.XXXXXX")
cp "$here"/*.txt "$folder"
cd "$folder"
echo "The sample task, in $folder:" $(ls)

status=0
if [ -t 0 ]; then
  echo "Try the answers $answers: a flat set first (0), of .in files (0), 3 of them;"
  echo "then .in files (0) for 2 subtasks, of 2 and 3 files."
  "$tool" || status=$?
else
  echo "renumber, with the answers $answers piped in:"
  printf '%s\n' "$answers" | "$tool" || status=$?
  echo
fi

echo "renumber ended with exit status $status; $folder now holds:"
for file in .[!.]* *; do
  [ -f "$file" ] && printf '  %-16s %s\n' "$file" "$(head -n 1 "$file")"
done
echo "Remove it with: rm -r $folder"
exit "$status"
