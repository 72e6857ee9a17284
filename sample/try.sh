#!/usr/bin/env bash
# Tries renumber on the sample task in this folder: copies its data files to
# a fresh temporary folder, runs the built tool there and lists what it left,
# so that the clone stays as it was. The run's record goes to a state folder
# beside the task in that temporary folder (XDG_STATE_HOME; LOCALAPPDATA for
# a Windows build, run under wine), so your own state folder stays as it was
# too and removing the temporary folder removes everything the try made. At a
# terminal you answer the questions; otherwise the answers below are piped
# in. Ends with the tool's exit status.
# usage: sample/try.sh    (RENUMBER=path/to/renumber tries another build;
#                          RENUMBER=path/to/renumber.exe runs one under wine)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${RENUMBER:-$(dirname "$here")/build/release/renumber}
case $tool in /*) ;; *) tool=$PWD/$tool ;; esac  # it runs in another folder
# A flat set first, as .in files, of 3; then 2 subtasks, as .in files, of 2 and 3.
answers='0 0 3 0 2 2 3'

case $tool in *.exe) preset=windows ;; *) preset=release ;; esac
if [ ! -f "$tool" ] || { [ "$preset" = release ] && [ ! -x "$tool" ]; }; then
  echo "sample/try.sh: $tool is not built yet; build it with: cmake --workflow --preset $preset" >&2
  exit 1
fi
wine=${WINE:-wine}
if [ "$preset" = windows ] && ! command -v "$wine" >/dev/null; then
  echo "sample/try.sh: $tool needs wine; on Debian: apt-get install wine wine64" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/renumber-sample.XXXXXX")
folder=$scratch/task
state=$scratch/state
mkdir "$folder" "$state"
cp "$here"/*.txt "$folder"

# How renumber is run here, and how the user can run it again on this task.
if [ "$preset" = windows ]; then
  # Wine sets LOCALAPPDATA itself, over the one it is given; cmd sets it
  # for renumber.exe.
  runner=$scratch/renumber.bat
  printf '@set LOCALAPPDATA=%s\r\n@"%s" %%*\r\n' \
    "$(winepath -w "$state")" "$(winepath -w "$tool")" >"$runner"
  run() { "$wine" cmd /c "$(winepath -w "$runner")" "$@"; }
  again="$wine cmd /c '$(winepath -w "$runner")'"
else
  run() { XDG_STATE_HOME=$state "$tool" "$@"; }
  again="XDG_STATE_HOME='$state' '$tool'"
fi

cd "$folder"
echo "The sample task, in $folder:" $(ls)
echo "The run's record goes to $state, not to your own state folder."

# A Ctrl-C typed at the terminal reaches this shell too: it lets the run end
# and goes on, on a line of its own after the terminal's ^C, so the try still
# says what the folder holds and how to take the run back and remove it all.
trap echo INT
status=0
if [ -t 0 ]; then
  echo "Try the answers $answers: a flat set first (0), of .in files (0), 3 of them;"
  echo "then .in files (0) for 2 subtasks, of 2 and 3 files."
  run || status=$?
else
  echo "renumber, with the answers $answers piped in:"
  printf '%s\n' "$answers" | run || status=$?
  echo
fi

echo "renumber ended with exit status $status; $folder now holds:"
for file in .[!.]* *; do
  [ -f "$file" ] && printf '  %-16s %s\n' "$file" "$(head -n 1 "$file")"
done
echo "Take the run back with: cd '$folder' && $again --undo"
echo "Remove the task and its record with: rm -r '$scratch'"
exit "$status"
