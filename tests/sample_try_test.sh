#!/usr/bin/env bash
# Runs sample/try.sh as the README's quick start does, on TOOL (a .exe is run
# under wine), with a home, a state folder and a TMPDIR of the test's own:
# the try must rename the sample task, leave the user's state folder (under
# wine, the prefix's %LOCALAPPDATA%\renumber) as it was, and its own two
# commands must take the run back and then remove all it made.
# usage: sample_try_test.sh SOURCE_DIR TOOL
set -euo pipefail
source_dir=$1 tool=$2
work=$(mktemp -d)
task=
trap 'rm -rf "$work" "${task%/task}"' EXIT
mkdir "$work/home" "$work/tmp"
export HOME=$work/home XDG_STATE_HOME=$work/state
# Wine keeps its server's socket in TMPDIR: one of the try's own would start
# a second server on the tests' prefix.
case $tool in *.exe) ;; *) export TMPDIR=$work/tmp ;; esac

# The records the user has: under wine, those of the prefix's LOCALAPPDATA.
users_records=$XDG_STATE_HOME/renumber
case $tool in *.exe)
  local_app_data=$("${WINE:-wine}" cmd /c 'echo %LOCALAPPDATA%' </dev/null 2>/dev/null | tr -d '\r')
  users_records=$(winepath -u "$local_app_data" 2>/dev/null)/renumber ;;
esac
before=$(ls -A "$users_records" 2>/dev/null || true)

status=0
RENUMBER=$tool "$source_dir/sample/try.sh" </dev/null >"$work/out" 2>&1 || status=$?
cat "$work/out"
[ "$status" -eq 0 ] || { echo "sample/try.sh exited $status"; exit 1; }

[ "$(ls -A "$users_records" 2>/dev/null || true)" = "$before" ] ||
  { echo "the try left a record in the user's $users_records"; exit 1; }
[ -z "$(find "$HOME" -name 'renumber*')" ] ||
  { echo "the try left in the home folder:"; find "$HOME" -name 'renumber*'; exit 1; }

task=$(sed -n 's/^The sample task, in \(.*\/task\): .*/\1/p' "$work/out")
[ -d "$task" ] || { echo "the try names no task folder"; exit 1; }
[ "$(cd "$task" && ls -A | tr '\n' ' ')" = ".1.in .2.in .3.in .4.in .5.in .6.in .7.in .8.in " ] ||
  { echo "the try left in $task: $(ls -A "$task")"; exit 1; }

undo=$(sed -n 's/^Take the run back with: //p' "$work/out")
remove=$(sed -n 's/^Remove the task and its record with: //p' "$work/out")
[ -n "$undo" ] && [ -n "$remove" ] || { echo "the try does not say how to undo and remove it"; exit 1; }
bash -euo pipefail -c "$undo" >/dev/null
[ "$(ls -A "$task" | tr '\n' ' ')" = "$(cd "$source_dir/sample" && ls ./*.txt | sed 's|^\./||' | tr '\n' ' ')" ] ||
  { echo "its undo left in $task: $(ls -A "$task")"; exit 1; }
bash -euo pipefail -c "$remove"
[ ! -e "${task%/task}" ] || { echo "its removal left:"; find "${task%/task}"; exit 1; }
[ -z "$(ls -A "$work/tmp")" ] || { echo "the try left in TMPDIR:"; find "$work/tmp"; exit 1; }

# A Ctrl-C at the terminal reaches the try's shell as well as the tool: the
# try still says how to remove what it made. A tool that waits stands in for
# one waiting for an answer; the try runs as a job of its own, as a
# terminal's foreground job is, and the Ctrl-C is sent to the whole job.
case $tool in *.exe) ;; *)
  waiting=$work/waiting-tool
  printf '#!/bin/sh\ntouch "%s.started"\nexec sleep 30\n' "$waiting" >"$waiting"
  chmod +x "$waiting"
  set -m
  RENUMBER=$waiting "$source_dir/sample/try.sh" </dev/null >"$work/out" 2>&1 &
  job=$!
  set +m
  for _ in $(seq 100); do [ -e "$waiting.started" ] && break; sleep 0.1; done
  kill -INT -- "-$job"
  status=0
  wait "$job" || status=$?
  cat "$work/out"
  [ "$status" -eq 130 ] || { echo "the try interrupted exited $status, not 130"; exit 1; }
  remove=$(sed -n 's/^Remove the task and its record with: //p' "$work/out")
  task=$(sed -n 's/^The sample task, in \(.*\/task\): .*/\1/p' "$work/out")
  [ -n "$remove" ] || { echo "the try interrupted does not say how to remove what it made"; exit 1; }
  bash -euo pipefail -c "$remove"
  [ ! -e "${task%/task}" ] || { echo "its removal left:"; find "${task%/task}"; exit 1; }
  [ -z "$(ls -A "$work/tmp")" ] || { echo "the try interrupted left in TMPDIR:"; find "$work/tmp"; exit 1; }
  ;;
esac
echo "the try renamed and undid the sample task in a folder of its own, and removed it, interrupted too"
